/*
 * Fills the program's session at the start: the settings, then the resources and language pack,
 * then Qt's own texts, the documents folder and the save function. The role decides whether the
 * settings are opened read-only. installQtTranslations can be called again later, since it first
 * removes the translator it installed before.
 */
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
#include "services/languagePack.h"
#include "services/programSession.h"
#include "services/resources.h"

namespace {

void openSettings(programRole role, settingsStore& settings) {
  auto backend = std::make_unique<qtSettingsBackend>();
  if (role == programRole::commandLine) {
    settings.openReadOnly(std::move(backend));
    return;
  }
  settings.open(std::move(backend), [] {
    return registerFileTypeUnlessInstalled(QCoreApplication::applicationFilePath());
  });
}

} // namespace

void installQtTranslations() {
  // Becomes null by itself when the application deletes its child translator, so the delete below
  // never meets a freed object.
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

void startProgram(programRole role, programSession& session) {
  openSettings(role, session.settings);
  applicationRecord& record = session.record;
  record.instance = programResources();
  record.languagePack = loadLanguagePack(userLanguageId(), [](const std::filesystem::path& path) {
    return readResourceFile(QFile::decodeName(path.c_str()));
  });
  // Comes after the language pack is loaded, because the language code is read from the loaded
  // strings.
  installQtTranslations();
  record.documentsFolder =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdU16String();
  // Holds a reference into the session, so the session must stay where it is while the saver is
  // used.
  session.saver = [&record](schematic& document, const std::optional<std::u16string>& path) {
    return saveDocument(document, path, record.documentsFolder);
  };
}
