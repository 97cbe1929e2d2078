#include "fileTypeRegistration.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString desktopFileName = QStringLiteral("morlen-dravik.desktop");
const QString mimePackageName = QStringLiteral("morlen-dravik.xml");
constexpr int toolTimeoutMs = 30000;

QString mimePackage() {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"%1\">\n"
             "    <comment>Dravik schematic</comment>\n"
             "    <sub-class-of type=\"text/plain\"/>\n"
             "    <glob pattern=\"*.sch\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n")
      .arg(schematicMimeType);
}

QString desktopEntry(const QString& programPath) {
  return QStringLiteral("[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Dravik\n"
                        "GenericName=Schematic Editor\n"
                        "Comment=Draw and edit electronic schematics\n"
                        "Exec=%1\n"
                        "Terminal=false\n"
                        "MimeType=%2;\n"
                        "Categories=Development;Electronics;\n")
      .arg(desktopExecValue(programPath), schematicMimeType);
}

// Written through a temporary file, so a reader never sees half a file.
bool writeFile(const QString& folder, const QString& name, const QString& text) {
  if (!QDir().mkpath(folder))
    return false;
  QSaveFile file(QDir(folder).filePath(name));
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

// Runs an installed tool on folder; without the tool there is nothing to refresh.
void refresh(const QString& tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty())
    return;
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, {folder});
  process.waitForFinished(toolTimeoutMs);
}

// Whether the MIME database whose glob list is at globs maps *.sch to the schematic type: a
// package's trigger refreshed it, while files merely copied under a prefix were not taken in yet.
bool mimeDatabaseKnows(const QString& globs) {
  constexpr qint64 largestGlobList = 16 * 1024 * 1024;
  QFile file(globs);
  if (!file.open(QIODevice::ReadOnly) || file.size() > largestGlobList)
    return false;
  const QByteArray entry = ':' + schematicMimeType.toLatin1() + ":*.sch";
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.endsWith(entry))
      return true;
  }
  return false;
}

} // namespace

QString desktopExecValue(const QString& programPath) {
  // Inside double quotes the Exec grammar escapes '"', '`', '$' and '\' with a backslash, and a
  // percent sign is a field code anywhere unless doubled.
  QString argument;
  for (const QChar c : programPath) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
      argument += u'\\';
    argument += c == u'%' ? QStringLiteral("%%") : QString(c);
  }
  const QString exec = u'"' + argument + QStringLiteral("\" %f");
  // The key file's own escapes come on top of the Exec grammar's.
  QString value;
  for (const QChar c : exec) {
    if (c == u'\\')
      value += QStringLiteral("\\\\");
    else if (c == u'\n')
      value += QStringLiteral("\\n");
    else if (c == u'\r')
      value += QStringLiteral("\\r");
    else if (c == u'\t')
      value += QStringLiteral("\\t");
    else
      value += c;
  }
  return value;
}

bool registerFileType(const QString& programPath) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty())
    return false;
  const QString mime = data + QStringLiteral("/mime");
  const QString applications = data + QStringLiteral("/applications");
  const bool written =
      writeFile(mime + QStringLiteral("/packages"), mimePackageName, mimePackage()) &&
      writeFile(applications, desktopFileName, desktopEntry(programPath));
  if (written) {
    refresh(QStringLiteral("update-mime-database"), mime);
    refresh(QStringLiteral("update-desktop-database"), applications);
  }
  return written;
}

bool fileTypeInstalledSystemWide() {
  const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (folder == own)
      continue;
    const QDir data(folder);
    if (QFileInfo(data.filePath(installedMimePackage)).isFile() &&
        QFileInfo(data.filePath(installedDesktopEntry)).isFile() &&
        mimeDatabaseKnows(data.filePath(QStringLiteral("mime/globs2"))))
      return true;
  }
  return false;
}

bool registerFileTypeUnlessInstalled(const QString& programPath) {
  return fileTypeInstalledSystemWide() || registerFileType(programPath);
}
