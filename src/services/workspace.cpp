#include "workspace.h"

#include "application.h"
#include "base/stringIds.h"
#include "resources.h"
#include "settingsStore.h"

void workspace::nameNewDocument(schematic& document) {
  document.nameAsNewDocument(application().documentsFolder,
                             loadString(stringNewDocumentName), ++newDocuments_);
}

std::unique_ptr<schematic> makeDocument() {
  return std::make_unique<schematic>(gridSizeSetting(programSettings()));
}
