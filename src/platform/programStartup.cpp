#include "programStartup.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "fileTypeRegistration.h"
#include "files/nativeFile.h"
#include "qtSettingsBackend.h"
#include "resourceTableReader.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/languagePack.h"
#include "services/settingsStore.h"

namespace {

void openSettings(programRole role) {
  auto backend = std::make_unique<qtSettingsBackend>();
  if (role == programRole::commandLine) {
    openSettingsStoreReadOnly(std::move(backend));
    return;
  }
  openSettingsStore(std::move(backend),
                    [] { return registerFileType(QCoreApplication::applicationFilePath()); });
}

} // namespace

void startProgram(programRole role) {
  openSettings(role);
  application().instance = programResources();
  application().languagePack =
      loadLanguagePack(userLanguageId(), [](const std::filesystem::path& path) {
        return readResourceFile(QFile::decodeName(path.c_str()));
      });
  provideModelServices(
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdU16String());
  setDocumentSaver([](schematic& document, const std::optional<std::u16string>& path) {
    return saveDocument(document, path);
  });
}
