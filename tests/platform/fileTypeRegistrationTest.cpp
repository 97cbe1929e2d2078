#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A package installed the file type for every user: the first run leaves the user's data folder
// alone. A system folder with only one of the two files, or whose MIME database lacks the type,
// still gets the user's own.
TEST(registerFileType, leavesAFileTypeInstalledSystemWideAlone) {
  const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
  const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
  const QString root = dataFolder() + QStringLiteral("/systemWide");
  const QString system = root + QStringLiteral("/usr/share");
  const QString user = root + QStringLiteral("/home");
  qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/empty:") + system).toUtf8());
  qputenv("XDG_DATA_HOME", user.toUtf8());
  const auto place = [&](const QString& name) {
    const QString path = system + u'/' + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  const QString userEntry = user + QStringLiteral("/applications/morlen-dravik.desktop");

  place(installedMimePackage);
  EXPECT_FALSE(fileTypeInstalledSystemWide());
  place(installedDesktopEntry);
  // Copied but not taken into the MIME database: the user's own registration still counts.
  EXPECT_FALSE(fileTypeInstalledSystemWide());
  {
    QFile globs(system + QStringLiteral("/mime/globs2"));
    ASSERT_TRUE(globs.open(QIODevice::WriteOnly));
    globs.write("# generated\n50:text/plain:*.txt\n50:application/x-dravik-schematic:*.sch\n");
  }
  EXPECT_TRUE(fileTypeInstalledSystemWide());
  EXPECT_TRUE(registerFileTypeUnlessInstalled(QStringLiteral("/usr/bin/Dravik")));
  EXPECT_FALSE(QFileInfo::exists(user));

  // The user's own data folder is never taken for a system one.
  qputenv("XDG_DATA_HOME", system.toUtf8());
  EXPECT_FALSE(fileTypeInstalledSystemWide());

  qputenv("XDG_DATA_HOME", user.toUtf8());
  ASSERT_TRUE(QFile::remove(system + u'/' + installedMimePackage));
  EXPECT_TRUE(registerFileTypeUnlessInstalled(QStringLiteral("/usr/bin/Dravik")));
  EXPECT_TRUE(QFileInfo::exists(userEntry));

  qputenv("XDG_DATA_DIRS", savedDirs);
  qputenv("XDG_DATA_HOME", savedHome);
  QDir(root).removeRecursively();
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
