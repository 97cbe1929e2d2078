/*
 * Runs the program's settings store on an INI file in a temporary folder and checks both sides:
 * the bytes on disk and the values read back. The store is shared by the whole process, so tests
 * close and reopen it to imitate a second start. Opening takes a backend and a callback that
 * registers the file type, and the callback runs when no settings file exists yet. The remaining
 * tests feed it damaged, awkward or unreadable files and check the fallbacks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/drawingStyle.h"
#include "platform/fileTypeRegistration.h"
#include "platform/qtSettingsBackend.h"
#include "services/settingsStore.h"

namespace {

class iniSettings : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  void open() {
    // The callback only counts, so that tests can tell a first run from a later one without
    // touching the desktop's file associations.
    programSettings().open(std::make_unique<qtSettingsBackend>(file()), [this] {
      ++registrations;
      return true;
    });
  }
  QString file() const { return folder_.filePath(QStringLiteral("Dravik.ini")); }
  void writeFile(const QByteArray& content) {
    QFile ini(file());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(content);
  }
  QByteArray readFile() const {
    QFile ini(file());
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
  }

  int registrations = 0;

private:
  QTemporaryDir folder_;
};

TEST(iniSettingsFile, theUsersFileIsDravikIniInTheMorlenFolder) {
  EXPECT_EQ(qtSettingsBackend::userSettingsFileName(),
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Morlen/Dravik.ini"));
}

TEST_F(iniSettings, aFirstRunWritesHexadecimalKeysInGeneralAndALaterStartReadsThem) {
  open();
  const QByteArray written = readFile();
  EXPECT_TRUE(written.startsWith("[General]\n")) << written.toStdString();
  // The line breaks around each entry force a match of the whole line. Ids become four hexadecimal
  // digits but values stay decimal: 5789951 is 0x5858FF, the default selection colour.
  for (const char* line : {"\n0cff=150\n", "\n0eff=2\n", "\n02ff=5789951\n", "\n03ff=16777215\n"})
    EXPECT_TRUE(written.contains(line)) << line;
  EXPECT_FALSE(written.contains("01ff"));
  EXPECT_EQ(registrations, 1);

  programSettings().close();
  // The file now exists, so this start neither registers again nor rewrites a byte.
  open();
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(readFile(), written);
}

TEST_F(iniSettings, aFirstRunAssociatesSchematicFilesWithTheProgram) {
  const QString entry =
      qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/morlen-dravik.desktop");
  // An entry left by an earlier run would let the check below pass without any registration.
  QFile::remove(entry);
  programSettings().open(std::make_unique<qtSettingsBackend>(file()),
                    [] { return registerFileType(QStringLiteral("/usr/bin/Dravik")); });
  EXPECT_TRUE(QFile::exists(entry));
}

TEST_F(iniSettings, garbageLinesAreSkippedAndWrongTypesReadAsTheRulesSay) {
  writeFile("garbage without an equals sign\n"
            "[General\n"
            "[General]\n"
            "0cff=300\n"
            "02ff=255\n"
            "\x01\x02\xff\xfe\n"
            "0dff=wide\n"
            "05ff=1,2\n"
            "12ff=@ByteArray(3)\n"
            "0bff=\"quoted, text\"\n"
            "0aff=99999999999\n"
            "[Other]\n"
            "03ff=1\n");
  open();
  // A file full of garbage is still a file, so this is not a first run.
  EXPECT_EQ(registrations, 0);
  const drawingStyle cache = drawingStyleOf(programSettings());
  EXPECT_EQ(cache.selectionColor, 255u);
  EXPECT_EQ(cache.lineWidth, 0);
  EXPECT_EQ(cache.drawingColor, 0u);
  EXPECT_EQ(visionInterval(), 0);
  EXPECT_EQ(programSettings().text(0x0BFF), u"quoted, text");
  // The unquoted comma makes 1,2 a list, which reads as an empty text and not as a missing value.
  EXPECT_EQ(programSettings().text(0x05FF), u"");
  // 99999999999 does not fit in 32 bits and reads as 0 instead of being cut down to its low bits.
  EXPECT_EQ(programSettings().number(0x0AFF), 0);
  // The key stands only under [Other], and entries outside [General] are not seen.
  EXPECT_EQ(programSettings().number(0x03FF), 0);
}

TEST_F(iniSettings, textsComeBackAsWritten) {
  open();
  // Each text collides with something in the INI format: list commas, the @ of typed values,
  // trimmed blanks, non-Latin letters, separators and quotes, or digits that look like a number.
  const std::u16string texts[] = {u"a,b",   u"@Variant(x)",        u" leading blank",
                                  u"Схема", u"x=y;z \"q\" \\ end", u"150"};
  std::uint32_t id = 0x20FF;
  for (const std::u16string& text : texts)
    EXPECT_TRUE(programSettings().setText(id += 0x100, text));
  programSettings().close();
  open();
  // Reset so that reading walks the same ids as writing, 0x21FF to 0x26FF.
  id = 0x20FF;
  for (const std::u16string& text : texts)
    EXPECT_EQ(programSettings().text(id += 0x100), text);
}

TEST_F(iniSettings, aFileThatCannotBeReadIsNoKey) {
  // A folder under the file's name cannot be read as a file whatever the user's rights, which
  // removing permissions would not ensure.
  ASSERT_TRUE(QDir().mkpath(file()));
  open();
  EXPECT_EQ(programSettings().text(0x0CFF), std::nullopt);
  EXPECT_EQ(programSettings().setNumber(0x0CFF, 150), 0);
  EXPECT_EQ(drawingStyleOf(programSettings()).selectionColor, 0x005858FFu);
}

} // namespace
