/*
 * Fills the program's shared state in one pass: settings first, then texts, model services and the
 * document saver.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "application.h"
#include "documentServices.h"
#include "files/nativeFile.h"
#include "languagePack.h"
#include "platform/fileTypeRegistration.h"
#include "platform/qtSettingsBackend.h"
#include "platform/resourceTableReader.h"
#include "settingsStore.h"

void startShell() {
  openSettingsStore(std::make_unique<qtSettingsBackend>(),
                    [] { return registerFileType(QCoreApplication::applicationFilePath()); });
  application().instance = programResources();
  // While this pointer is null, text and menu lookups use the instance table assigned just above.
  application().languagePack =
      loadLanguagePack(userLanguageId(), [](const std::filesystem::path& path) {
        // decodeName turns the path's native bytes into the QString that Qt works with.
        return readResourceFile(QFile::decodeName(path.c_str()));
      });
  provideModelServices(
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdU16String());
  setDocumentSaver([](schematic& document) { return saveDocument(document); });
}
