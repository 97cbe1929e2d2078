// The program's own English resources and the Russian pack as built: the same ids, the same
// placeholders and choice lines, and menus that differ only where the Russian ones add or reorder.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <regex>

#include "base/settingsTable.h"
#include "platform/resourceTableReader.h"
#include "services/application.h"
#include "services/languagePack.h"
#include "services/resources.h"

namespace {

// Key of the main menu in a table's menus, the same in both languages.
constexpr std::uint32_t mainMenu = 102;
// Zero-based places in the main menu, handed to popup() and used for both languages, so a popup
// inserted before one of these shifts every later number.
constexpr std::size_t editPopup = 2, viewPopup = 3, toolsPopup = 4, helpPopup = 5;

// Turns UTF-16 text into bytes that std::regex can search. In UTF-8 no byte of a non-ASCII
// character equals '%' or a Latin letter, so Cyrillic text yields no false match.
std::string utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toStdString();
}

// Keeps repeats and order, so comparing two results also catches swapped placeholders: string 132
// gives {"%s"} and string 131 gives seven "%u". Only a lowercase letter directly after the percent
// sign counts; a form with a width, such as "%5u", would go unnoticed.
std::vector<std::string> placeholders(const std::u16string& text) {
  const std::string bytes = utf8(text);
  static const std::regex placeholder("%[a-z]");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// Counts breaks plus one: "4\n8\n16\n32" has three breaks and four lines. Empty text counts as one
// line, and a trailing break adds another.
std::size_t lineCount(const std::u16string& text) {
  return std::count(text.begin(), text.end(), u'\n') + 1;
}

// The command ids of a menu in order, popups flattened.
void collectCommands(const menuResource& items, std::vector<int>& commands) {
  for (const menuItem& item : items) {
    if (item.type == menuItem::kind::command)
      commands.push_back(item.command);
    // Runs for every item, as one without children ends the loop at once. Separators and popup
    // titles add nothing to the list, so tests that care about them check positions separately.
    collectCommands(item.items, commands);
  }
}

std::vector<int> commandsOf(const menuResource& items) {
  std::vector<int> commands;
  collectCommands(items, commands);
  return commands;
}

const resourceTable& englishTable() {
  static const resourceTable table = programResources();
  return table;
}

// An unreadable pack becomes an empty table, so the failure shows in the tests that look up its
// entries rather than here.
const resourceTable& russianTable() {
  static const resourceTable table =
      readResourceFile(QStringLiteral(KORVEL_PACK_FILE)).value_or(resourceTable{});
  return table;
}

// Both lookups use at(), so a missing menu or place throws instead of reading past the end. The
// result refers into the table, which has to outlive it.
const menuResource& popup(const resourceTable& table, std::size_t position) {
  return table.menus.at(mainMenu).at(position).items;
}

// The fixture is built anew for each test, but its pointers lead to tables read once per process
// and kept const, so no test can alter what the next one sees.
class languageResources : public testing::Test {
protected:
  const resourceTable* english = &englishTable();
  const resourceTable* russian = &russianTable();
};

TEST_F(languageResources, bothCarryEveryStringWithTheSamePlaceholders) {
  ASSERT_EQ(english->strings.size(), 219u);
  for (const auto& [id, text] : english->strings) {
    // Stops the test before at() below would throw for an absent id.
    ASSERT_TRUE(russian->strings.count(id)) << id;
    EXPECT_EQ(placeholders(russian->strings.at(id)), placeholders(text)) << id;
  }
  // The loop shows that each English id exists in Russian; equal sizes then rule out extra Russian
  // ones.
  EXPECT_EQ(russian->strings.size(), english->strings.size());
  EXPECT_EQ(english->strings.at(131),
            u"Total on the schematic: %u objects,\r\nlines:\t%u\tpins:\t%u\twires:\t%u\tcircles:"
            u"\t%u\tareas:\t%u\ttexts:\t%u");
  EXPECT_EQ(english->strings.at(132), u"Error opening file:\n\"%s\"");
  EXPECT_EQ(english->strings.at(200), u"");
  EXPECT_EQ(russian->strings.at(142), u"Завершить работу программы?");
  EXPECT_EQ(russian->strings.at(181), u"4\n8\n16 (стандартная)\n32");
}

TEST_F(languageResources, choiceSettingsFindTheirLinesInBothLanguages) {
  for (const settingDescriptor& setting : settingsTable) {
    EXPECT_TRUE(english->strings.count(setting.label) && russian->strings.count(setting.label));
    if (setting.kind != settingKind::choice)
      continue;
    const std::size_t lines = lineCount(english->strings.at(setting.choices));
    EXPECT_EQ(lineCount(russian->strings.at(setting.choices)), lines) << setting.choices;
    // The first-run choice is a zero-based line index: four lines allow 0 to 3. An unset one
    // counts as 0, which fits any text.
    EXPECT_LT(static_cast<std::size_t>(setting.firstRun.value_or(0)), lines) << setting.choices;
    // A nonzero maximum is the last line's index, so 3 goes with four lines; zero skips the
    // comparison.
    if (setting.maximum != 0) {
      EXPECT_EQ(static_cast<std::size_t>(setting.maximum) + 1, lines) << setting.choices;
    }
  }
}

// Both View menus offer Previous View right after the scale item and keep the Grid popup at 13.
TEST_F(languageResources, bothViewsReturnToThePreviousViewAndKeepTheGridAt13) {
  const menuResource& englishView = popup(*english, viewPopup);
  const menuResource& russianView = popup(*russian, viewPopup);
  EXPECT_EQ(englishView.at(2).command, 32829);
  EXPECT_EQ(englishView.at(2).text, u"Previous View");
  EXPECT_EQ(russianView.at(2).command, 32829);
  EXPECT_EQ(russianView.at(2).text, u"Вернуть предыдущий");
  EXPECT_EQ(commandsOf(englishView), commandsOf(russianView));
  EXPECT_EQ(englishView.at(8).command, 32867);
  EXPECT_EQ(englishView.at(9).command, 32823);
  EXPECT_EQ(russianView.at(8).command, 32867);
  EXPECT_EQ(russianView.at(9).command, 32823);
  for (const menuResource* view : {&englishView, &russianView}) {
    // Makes index 13 the last item, and stops before at(13) if the menu is shorter.
    ASSERT_EQ(view->size(), 14u);
    const menuItem& grid = view->at(13);
    ASSERT_EQ(grid.type, menuItem::kind::popup);
    // The flattened list ends with the four commands of the nested popup at index 5, which is
    // checked on its own below.
    EXPECT_EQ(commandsOf(grid.items),
              (std::vector<int>{40014, 40012, 40013, 40011, 40017, 40018, 40019, 40020}));
    EXPECT_EQ(grid.items.at(5).type, menuItem::kind::popup);
    EXPECT_EQ(commandsOf(grid.items.at(5).items), (std::vector<int>{40017, 40018, 40019, 40020}));
  }
}

TEST_F(languageResources, theRussianEditTurnsLeftFirstAndHelpOpensTheHelpFile) {
  // Commands 32800 and 32801 trade places between the languages, which is why the whole main menu
  // can't be compared in order.
  EXPECT_EQ(popup(*english, editPopup).at(4).command, 32801);
  EXPECT_EQ(popup(*english, editPopup).at(5).command, 32800);
  EXPECT_EQ(popup(*russian, editPopup).at(4).command, 32800);
  EXPECT_EQ(popup(*russian, editPopup).at(5).command, 32801);
  EXPECT_EQ(commandsOf(popup(*english, helpPopup)), (std::vector<int>{104, 40002}));
  EXPECT_EQ(commandsOf(popup(*russian, helpPopup)), (std::vector<int>{104, 40002}));
  EXPECT_EQ(english->menus.at(mainMenu).at(helpPopup).text, u"Help");
  EXPECT_EQ(russian->menus.at(mainMenu).at(helpPopup).text, u" ?");
  // Tools: Check, then the Simulate popup with Clear after a separator.
  const std::vector<int> tools{41023, 41040, 41041, 41042, 41043};
  EXPECT_EQ(commandsOf(popup(*english, toolsPopup)), tools);
  EXPECT_EQ(commandsOf(popup(*russian, toolsPopup)), tools);
  // commandsOf() drops separators, so the list comparison above can't see this one.
  EXPECT_EQ(popup(*russian, toolsPopup).at(1).items.at(3).type, menuItem::kind::separator);
}

TEST_F(languageResources, everyOtherCommandHasTheSameIdAndPlace) {
  const menuResource& newPopup = popup(*russian, 1);
  EXPECT_EQ(commandsOf(newPopup), commandsOf(popup(*english, 1)));
  EXPECT_EQ(newPopup.at(7).type, menuItem::kind::separator);
  EXPECT_EQ(newPopup.size(), 10u);
  for (std::uint32_t id : {40007, 40009, 40022, 40023, 40025, 40026})
    EXPECT_EQ(commandsOf(russian->menus.at(id)), commandsOf(english->menus.at(id))) << id;
  // Sorting hides the differing order in Edit but keeps repeats, so a command lost, added or
  // doubled in one language still fails.
  std::vector<int> englishCommands = commandsOf(english->menus.at(mainMenu));
  std::vector<int> russianCommands = commandsOf(russian->menus.at(mainMenu));
  std::sort(englishCommands.begin(), englishCommands.end());
  std::sort(russianCommands.begin(), russianCommands.end());
  EXPECT_EQ(russianCommands, englishCommands);
}

// The pack as shipped, alone beside the program.
TEST(languagePackChoice, ukrainianUsersReadTheRussianPackAndEnglishUsersTheProgramsTable) {
  QTemporaryDir folder;
  ASSERT_TRUE(QFile::copy(QStringLiteral(KORVEL_PACK_FILE), folder.filePath("lexi0419.json")));
  // Folder and built-in table are set before any pack is loaded or string read. The path is
  // encoded here and decoded in the reader below with the matching QFile functions, so non-ASCII
  // folders survive the round trip.
  application().programFolderPath = QFile::encodeName(folder.path()).toStdString();
  application().instance = programResources();
  const auto read = [](const std::filesystem::path& path) {
    return readResourceFile(QFile::decodeName(path.c_str()));
  };

  application().languagePack = loadLanguagePack(0x0422, read);
  EXPECT_EQ(loadString(142), u"Завершить работу программы?");
  // Replaces the pack chosen above. The folder holds no other pack, so the English text has to
  // come from the program's own table.
  application().languagePack = loadLanguagePack(0x0409, read);
  EXPECT_EQ(loadString(142), u"Do you want to close the program?");
}

} // namespace
