/*
 * Checks how JSON resource tables become strings and menus, and what happens when they are
 * damaged. The first tests hand bytes straight to parseResourceTable, where bad JSON gives no
 * table but a bad entry costs only that string or menu. The later ones put pack files into a
 * program folder and go through loadLanguagePack, then loadString and loadMenu, which read the
 * shared application state. That state must therefore be set before each lookup.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/resourceTableReader.h"
#include "services/application.h"
#include "services/languagePack.h"
#include "services/resources.h"

namespace {

QByteArray realPack() {
  QFile file(QStringLiteral(KORVEL_PACK_FILE));
  // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a function
  // that returns one.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Has the signature loadLanguagePack expects of its reader; decodeName turns the path's native
// bytes into the QString that Qt needs.
std::optional<resourceTable> readPackFile(const std::filesystem::path& path) {
  return readResourceFile(QFile::decodeName(path.c_str()));
}

TEST(resourceTableReader, bytesThatAreNoJsonObjectAreNoTable) {
  const QByteArray pack = realPack();
  // The bytes with embedded zeros carry their length, 6, because they would otherwise end at the
  // first zero. Cutting two bytes off the real pack takes its closing brace even when a line break
  // follows it.
  for (const QByteArray& bytes :
       {QByteArray(), QByteArray("{"), QByteArray("[]"), QByteArray("null"), QByteArray("\"x\""),
        QByteArray("\xff\xfe{\0\"\0", 6), QByteArray("{\"strings\": {\"101\": \"a\"}} trailing"),
        pack.left(pack.size() / 2), pack.left(pack.size() - 2)})
    EXPECT_FALSE(parseResourceTable(bytes)) << bytes.left(40).toStdString();
}

TEST(resourceTableReader, stringsOfTheWrongFormAreLeftOut) {
  // An id counts only as plain decimal digits without sign, leading zero or exponent, and up to
  // 65535, so 65536 is dropped. The value must be a string, and an empty one is kept.
  const auto table = parseResourceTable(R"({"strings": {
      "101": "Schematic", "0102": "leading zero", "-1": "negative", "65536": "too big",
      "1e2": "exponent", "abc": "no number", "103": 5, "104": null, "65535": "",
      "105": "\u0000inside"}})");
  ASSERT_TRUE(table);
  // Text 105 is spelled out as characters because a string literal would end at its leading zero.
  EXPECT_EQ(
      table->strings,
      (std::map<std::uint32_t, std::u16string>{
          {101, u"Schematic"}, {65535, u""}, {105, {u'\0', u'i', u'n', u's', u'i', u'd', u'e'}}}));
  EXPECT_TRUE(table->menus.empty());
}

// A menu with any malformed item is left out whole: keeping the rest would shift the positions
// by which the program finds popups and check marks.
TEST(resourceTableReader, aMenuWithAMalformedItemIsLeftOutWhole) {
  // Menus 1 and 5 survive. The others fail on an id above 65535, a nested item without an id, a
  // value that is no list, an item that is no object, a fractional id and a missing text. The
  // strings member of the wrong type does not spoil the menus.
  const auto table = parseResourceTable(R"({"menus": {
      "1": [{"text": "OK", "id": 32780}],
      "2": [{"text": "OK", "id": 70000}],
      "3": [{"text": "Grid", "items": [{"separator": true}, {"text": "On"}]}],
      "4": {"text": "not a list"},
      "5": [{"text": "Grid", "items": [{"text": "On", "id": 40014}]}, {"separator": true}],
      "6": [1],
      "7": [{"text": "OK", "id": 1.5}],
      "8": [{"id": 32780}]}, "strings": []})");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->menus.size(), 2u);
  EXPECT_EQ(table->menus.at(1).front().command, 32780);
  const menuResource& grid = table->menus.at(5);
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0].type, menuItem::kind::popup);
  EXPECT_EQ(grid[0].items.front().command, 40014);
  EXPECT_EQ(grid[1].type, menuItem::kind::separator);
}

TEST(resourceTableReader, popupsNestNoDeeperThanAMenuNeeds) {
  // The depth counts the popups wrapped around the leaf. Eight are accepted; with nine the menu is
  // dropped, but the table itself is still returned.
  const auto nested = [](int depth) {
    QByteArray items = R"([{"text": "leaf", "id": 1}])";
    for (int i = 0; i < depth; ++i)
      items = R"([{"text": "popup", "items": )" + items + "}]";
    return parseResourceTable(R"({"menus": {"1": )" + items + "}}");
  };
  EXPECT_EQ(nested(8)->menus.size(), 1u);
  EXPECT_EQ(nested(9)->menus.size(), 0u);
  EXPECT_EQ(nested(500)->menus.size(), 0u);
}

// Packs beside the program, written into a folder of the test's own.
class packFiles : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // loadLanguagePack looks for packs in this folder, so each test sees only the files it wrote
    // itself.
    application().programFolderPath = QFile::encodeName(folder_.path()).toStdString();
    application().instance.strings = {{101, u"Schematic"},
                                      {142, u"Do you want close the program?"}};
  }
  void writePack(const char* name, const QByteArray& bytes) {
    QFile file(QDir(folder_.path()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir folder_;
};

TEST_F(packFiles, aBrokenPackCountsAsNoneAndTheProgramRunsInEnglish) {
  const QByteArray pack = realPack();
  // The last entry is valid JSON and fails by size alone: maxResourceFileSize - 1 blanks and two
  // braces are one byte over the limit. The ELF literal is split because E would otherwise be read
  // as another digit of the \x7f escape.
  for (const QByteArray& bytes : {QByteArray(), pack.left(pack.size() / 3),
                                  QByteArray("\x7f"
                                             "ELF\x02\x01\x01",
                                             7),
                                  QByteArray(maxResourceFileSize - 1, ' ') + "{}"}) {
    writePack("lexi0419.json", bytes);
    application().languagePack = loadLanguagePack(0x0422, readPackFile);
    EXPECT_FALSE(application().languagePack);
    // With no pack loaded, texts come from the program's own strings.
    EXPECT_EQ(loadString(101), u"Schematic");
  }
}

TEST_F(packFiles, aPackAtTheSizeLimitIsRead) {
  // Two blanks fewer than the limit plus the two braces make exactly the limit, which is still
  // accepted.
  writePack("lexi0419.json", QByteArray(maxResourceFileSize - 2, ' ') + "{}");
  EXPECT_TRUE(loadLanguagePack(0x0419, readPackFile));
}

TEST_F(packFiles, aFolderInPlaceOfThePackCountsAsNone) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("lexi0419.json")));
  EXPECT_FALSE(loadLanguagePack(0x0419, readPackFile));
}

TEST(packFixture, idsThePackLacksReadAsQuestionMarks) {
  application().programFolderPath = KORVEL_TEST_DATA "/packs";
  application().instance.strings = {{142, u"Do you want close the program?"}};
  application().languagePack = loadLanguagePack(0x0422, readPackFile);
  ASSERT_TRUE(application().languagePack);
  EXPECT_EQ(loadString(130), u"Помилка збереження файлу!");
  // Once a pack is loaded there is no falling back to the program's own strings: 142 exists there
  // in English and still reads as question marks, just like 143, which neither has.
  EXPECT_EQ(loadString(142), u"???");
  EXPECT_EQ(loadString(143), u"???");
  EXPECT_EQ(loadMenu(102), nullptr);
}

} // namespace
