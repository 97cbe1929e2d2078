// The auxiliary screens entered from the window: the component library.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <fstream>

#include "app/mainWindow.h"
#include "editor/scrSchematic.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "screens/newComponent.h"
#include "services/application.h"
#include "services/workspace.h"
#include "support/scriptedMessages.h"
#include "ui/clientArea.h"

namespace fs = std::filesystem;

namespace {

// A window in English over one document and a library in a scratch folder; no message may
// appear.
class screenFlowsTest : public testing::Test {
protected:
  screenFlowsTest() {
    application().instance = programResources();
    work.documents.push_back(std::make_unique<schematic>());
    work.document = work.documents.back().get();
    window.replaceEditorScreen();
    fs::create_directories(library / "Passives");
    for (const char* name : {"Capacitor", "Resistor"})
      std::ofstream(library / "Passives" / (std::string(name) + ".sch"))
          << "KV5F v1.1.0\n"
          << name << "\nl;0;1;0;0;32;0;1;0:\n";
  }
  ~screenFlowsTest() override {
    EXPECT_TRUE(messages.shown.empty());
    fs::remove_all(library);
  }

  newComponent& openLibrary() {
    auto browser = std::make_unique<newComponent>(library, window.client());
    newComponent& shown = *browser;
    window.screens().openAuxiliaryScreen(menuComponentLibrary, std::move(browser));
    return shown;
  }

  const fs::path library = fs::path(std::getenv("HOME")) / "lib";
  scriptedMessages messages;
  workspace work;
  mainWindow window{work};
};

// In a wide window the library fills it, and Open places the first component, chosen at once,
// without any tap in the list.
TEST_F(screenFlowsTest, TheLibraryFillsAWideWindowAndOpenPlacesTheFirstComponent) {
  window.resize(1000, 640);
  newComponent& browser = openLibrary();
  window.client().renderNow();
  const int clientWidth = window.client().width();
  EXPECT_GE(browser.componentList().width(), clientWidth * 2 / 5);
  EXPECT_GE(browser.previewFrame().width(), clientWidth * 2 / 5);
  EXPECT_GT(browser.previewFrame().left(), browser.componentList().geometry().right());
  browser.watchSelections();
  EXPECT_EQ(browser.componentList().currentItem()->text(), "Capacitor");
  window.runCommand(commandOpenComponent);
  ASSERT_NE(window.editor(), nullptr);
  EXPECT_EQ(work.document->primitives.size(), 1u);
}

} // namespace
