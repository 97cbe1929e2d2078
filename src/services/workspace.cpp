/*
 * Names new documents, finds the current one among those open and makes empty ones, drawing on the
 * string table and the program's settings.
 */
#include "workspace.h"

#include <algorithm>

#include "application.h"
#include "base/stringIds.h"
#include "resources.h"
#include "settingsStore.h"

void workspace::nameNewDocument(schematic& document) {
  // The counter is raised before use, so the first name gets 1.
  document.nameAsNewDocument(application().documentsFolder,
                             loadString(stringNewDocumentName), ++newDocuments_);
}

std::vector<std::unique_ptr<schematic>>::iterator workspace::currentEntry() {
  return std::find_if(documents.begin(), documents.end(),
                      [this](const auto& d) { return d.get() == document; });
}

std::unique_ptr<schematic> makeDocument() {
  return std::make_unique<schematic>(gridSizeSetting(programSettings()));
}
