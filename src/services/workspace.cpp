#include "workspace.h"

#include "base/stringIds.h"
#include "model/programServices.h"
#include "resources.h"
#include "settingsStore.h"

void workspace::nameNewDocument(schematic& document) {
  document.nameAsNewDocument(currentProgramServices().documentsFolder,
                             loadString(stringNewDocumentName), ++newDocuments_);
}

std::unique_ptr<schematic> makeDocument() {
  return std::make_unique<schematic>(gridSizeSetting(programSettings()));
}
