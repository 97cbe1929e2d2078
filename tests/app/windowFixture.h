#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/mainWindow.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "services/workspace.h"

// A main window in English over a workspace of its own, whose saves and exports go to a scratch
// documents folder in the test's home, removed at the end.
class windowFixture : public testing::Test {
protected:
  void SetUp() override {
    application().instance = programResources();
    documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
    std::filesystem::create_directories(documents);
    setDocumentsFolder(documents.u16string());
    setDocumentSaver([](schematic& document, const std::optional<std::u16string>& path) {
      return saveDocument(document, path, application().documentsFolder);
    });
    window = std::make_unique<mainWindow>(work);
  }
  void TearDown() override {
    window.reset();
    std::filesystem::remove_all(documents);
  }

  // Reads the records into a new document named title, makes it the current one and shows it.
  schematic& openRecords(std::string_view records, const std::u16string& title) {
    auto document = std::make_unique<schematic>();
    EXPECT_TRUE(loadDocument(*document, records));
    document->nameAsNewDocument(documents.u16string(), title, 1);
    work.documents.push_back(std::move(document));
    work.document = work.documents.back().get();
    window->replaceEditorScreen();
    return *work.document;
  }

  std::filesystem::path documents;
  workspace work;
  std::unique_ptr<mainWindow> window;
};
