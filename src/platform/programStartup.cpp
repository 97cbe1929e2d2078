#include "programStartup.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>

#include "base/stringIds.h"
#include "fileTypeRegistration.h"
#include "files/nativeFile.h"
#include "qtSettingsBackend.h"
#include "resourceTableReader.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/languagePack.h"
#include "services/resources.h"
#include "services/settingsStore.h"

namespace {

void openSettings(programRole role) {
  auto backend = std::make_unique<qtSettingsBackend>();
  if (role == programRole::commandLine) {
    openSettingsStoreReadOnly(std::move(backend));
    return;
  }
  openSettingsStore(std::move(backend), [] {
    return registerFileTypeUnlessInstalled(QCoreApplication::applicationFilePath());
  });
}

} // namespace

void installQtTranslations() {
  static QPointer<QTranslator> installed;
  delete installed.data(); // a translator leaves the application's list as it is destroyed
  // A language without Qt's translations (English among them) keeps Qt's own English texts.
  const QString language = QString::fromStdU16String(loadString(stringLanguageCode));
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_") + language,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}

void startProgram(programRole role) {
  openSettings(role);
  application().instance = programResources();
  application().languagePack =
      loadLanguagePack(userLanguageId(), [](const std::filesystem::path& path) {
        return readResourceFile(QFile::decodeName(path.c_str()));
      });
  installQtTranslations();
  setDocumentsFolder(
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdU16String());
  setDocumentSaver([](schematic& document, const std::optional<std::u16string>& path) {
    return saveDocument(document, path, application().documentsFolder);
  });
}
