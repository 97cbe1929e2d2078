#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/fileTypeRegistration.h"

namespace {

QString dataFolder() { return qEnvironmentVariable("XDG_DATA_HOME"); }

QString readText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(registerFileType, writesTheDesktopEntryAndMimePackageIntoTheUsersDataFolder) {
  ASSERT_TRUE(dataFolder().startsWith(QDir::tempPath()));
  ASSERT_TRUE(registerFileType(QStringLiteral("/opt/Korvel Suite/Dravik")));

  const QString entryPath = dataFolder() + QStringLiteral("/applications/morlen-dravik.desktop");
  const QString entry = readText(entryPath);
  EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
  EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/Korvel Suite/Dravik\" %f\n")));
  EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-dravik-schematic;\n")));
  const QString package =
      readText(dataFolder() + QStringLiteral("/mime/packages/morlen-dravik.xml"));
  EXPECT_TRUE(
      package.contains(QStringLiteral("<mime-type type=\"application/x-dravik-schematic\">")));
  EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.sch\"/>")));

  // Where the freedesktop tools are installed, they accept both files.
  if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
    EXPECT_TRUE(readText(dataFolder() + QStringLiteral("/mime/globs2"))
                    .contains(QStringLiteral("application/x-dravik-schematic:*.sch")));
  }
  if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
    EXPECT_TRUE(
        readText(dataFolder() + QStringLiteral("/applications/mimeinfo.cache"))
            .contains(QStringLiteral("application/x-dravik-schematic=morlen-dravik.desktop")));
  }
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (!validator.isEmpty()) {
    QProcess validate;
    validate.start(validator, {entryPath});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
  }
}

TEST(registerFileType, reportsAFolderThatCannotBeMade) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  const QString blocker = dataFolder() + QStringLiteral("/not-a-folder");
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  qputenv("XDG_DATA_HOME", blocker.toUtf8());
  EXPECT_FALSE(registerFileType(QStringLiteral("/usr/bin/Dravik")));
  qputenv("XDG_DATA_HOME", saved);
}

struct execCase {
  const char* program;
  const char* exec;
};

void PrintTo(const execCase& c, std::ostream* out) { *out << c.program; }

class desktopExec : public testing::TestWithParam<execCase> {};

// The program path is one argument whatever it holds: no blank splits it, no quote ends it, no
// percent sign becomes a field code and no dollar or backquote reaches a shell.
TEST_P(desktopExec, quotesTheProgramPathAsOneArgument) {
  EXPECT_EQ(desktopExecValue(QString::fromUtf8(GetParam().program)),
            QString::fromUtf8(GetParam().exec));
}

INSTANTIATE_TEST_SUITE_P(
    paths, desktopExec,
    testing::Values(execCase{"/usr/bin/Dravik", R"("/usr/bin/Dravik" %f)"},
                    execCase{"/opt/a b/Dravik", R"("/opt/a b/Dravik" %f)"},
                    execCase{"/opt/100%/Dravik", R"("/opt/100%%/Dravik" %f)"},
                    execCase{"/opt/\"q\"/Dravik", R"("/opt/\\"q\\"/Dravik" %f)"},
                    execCase{"/opt/$HOME/`id`", R"("/opt/\\$HOME/\\`id\\`" %f)"},
                    execCase{"/opt/back\\slash", R"("/opt/back\\\\slash" %f)"},
                    execCase{"/opt/new\nline;rm", R"("/opt/new\nline;rm" %f)"},
                    execCase{"/opt/Схемы/Dravik", R"("/opt/Схемы/Dravik" %f)"}));

} // namespace
