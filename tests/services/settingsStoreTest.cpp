#include <gtest/gtest.h>

#include <map>

#include "base/settingsTable.h"
#include "model/drawingStyle.h"
#include "services/settingsStore.h"
#include "support/memorySettings.h"

namespace {

// The program's settings over settings in memory.
class settingsStoreTest : public testing::Test {
protected:
  ~settingsStoreTest() override { programSettings().close(); }
  void open() {
    programSettings().open(std::make_unique<memorySettingsBackend>(settings), [this] {
      ++registrations;
      return false;
    });
  }
  static std::int32_t number(std::uint32_t id) { return programSettings().number(id); }
  static std::optional<std::u16string> text(std::uint32_t id) { return programSettings().text(id); }

  memorySettings settings;
  int registrations = 0;
};

TEST_F(settingsStoreTest, aFirstRunWritesTheDefaultsInOrderAndRegistersTheFileType) {
  open();
  EXPECT_EQ(settings.writes,
            (std::vector<std::string>{"03ff", "05ff", "04ff", "02ff", "0dff", "08ff", "09ff",
                                      "0fff", "0eff", "0cff", "07ff", "0bff", "12ff", "13ff"}));
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(number(0x0CFF), 150);
  EXPECT_EQ(number(0x0EFF), 2);
  EXPECT_EQ(number(0x01FF), 0);
  EXPECT_EQ(number(0x0AFF), 0);
  for (const settingDescriptor& setting : settingsTable)
    EXPECT_EQ(number(setting.id), setting.firstRun.value_or(0)) << std::hex << setting.id;
  EXPECT_EQ(drawingStyleOf(programSettings()).selectionColor, 0x005858FFu);
  EXPECT_EQ(visionInterval(), 1);
}

// A zoom step below 101, or one that is no number, means the settings were lost: every setting
// with a first-run value returns to it, the others keep theirs.
class staleZoomStep : public settingsStoreTest,
                      public testing::WithParamInterface<std::optional<std::u16string>> {};

TEST_P(staleZoomStep, startsAFirstRunThatKeepsTheSettingsWithoutDefaults) {
  settings.values = {{"0cff", GetParam()}, {"03ff", u"255"}, {"01ff", u"65280"}, {"0aff", u"1"}};
  open();
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(number(0x0CFF), 150);
  EXPECT_EQ(number(0x03FF), 0x00FFFFFF);
  EXPECT_EQ(number(0x01FF), 65280);
  EXPECT_EQ(number(0x0AFF), 1);
  EXPECT_EQ(drawingStyleOf(programSettings()).linksColor, 65280u);
}

INSTANTIATE_TEST_SUITE_P(markers, staleZoomStep,
                         testing::Values(u"100", u"-5", u"zoom", u"", std::nullopt));

// The command-line tool reads the settings but never writes them: before the editor's first run it
// reads the first-run values (and the stored ones of settings without), afterwards what is stored.
TEST_F(settingsStoreTest, aReadOnlyStoreReadsFirstRunValuesUntilTheEditorHasWrittenSome) {
  settings.values = {{"01ff", u"65280"}, {"08ff", u"40"}};
  programSettings().openReadOnly(std::make_unique<memorySettingsBackend>(settings));
  EXPECT_EQ(number(0x0CFF), 150);
  EXPECT_EQ(number(0x08FF), 12);
  EXPECT_EQ(number(0x01FF), 65280);
  EXPECT_EQ(drawingStyleOf(programSettings()).linksColor, 65280u);
  EXPECT_EQ(programSettings().setNumber(0x08FF, 30), 30);
  EXPECT_TRUE(programSettings().setText(0x20FF, u"text"));
  EXPECT_EQ(number(0x08FF), 30);
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_EQ(settings.opens, 1);

  settings.values = {{"0cff", u"200"}, {"08ff", u"40"}};
  programSettings().openReadOnly(std::make_unique<memorySettingsBackend>(settings));
  EXPECT_EQ(number(0x0CFF), 200);
  EXPECT_EQ(number(0x08FF), 40);
  EXPECT_EQ(number(0x0DFF), 0);
  EXPECT_TRUE(settings.writes.empty());
}

TEST_F(settingsStoreTest, aLaterStartWritesNothingAndLoadsTheCache) {
  settings.values = {{"0cff", u"101"}, {"02ff", u"255"}, {"0dff", u"7"},
                     {"12ff", u"3"},   {"05ff", u"-1"},  {"01ff", u"16711680"}};
  open();
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_EQ(registrations, 0);
  const drawingStyle cache = drawingStyleOf(programSettings());
  EXPECT_EQ(cache.selectionColor, 255u);
  EXPECT_EQ(cache.lineWidth, 7);
  EXPECT_EQ(cache.drawingColor, 0xFFFFFFFFu);
  EXPECT_EQ(cache.linksColor, 0x00FF0000u);
  EXPECT_EQ(visionInterval(), 3);
}

// A settings file from before the autosave setting lacks it: it reads its first-run value, as it
// does for a new user, while a stored value, 0 included, is what it says. A first run restores
// only the settings it always wrote and leaves the user's interval alone.
TEST_F(settingsStoreTest, theGridChoiceGivesNewDocumentsTheirStepAndAFirstRunsOutOfRange) {
  EXPECT_EQ(gridSizeSetting(programSettings()), 16); // the settings cannot be read yet
  open();
  for (const auto& [choice, step] : {std::pair{0, 4}, {3, 32}, {7, 16}, {-1, 16}}) {
    programSettings().setNumber(0x0EFF, choice);
    EXPECT_EQ(gridSizeSetting(programSettings()), step) << choice;
  }
}

TEST_F(settingsStoreTest, aLaterSettingReadsItsFirstRunValueWhileMissing) {
  settings.values = {{"0cff", u"150"}};
  open();
  EXPECT_EQ(number(0x14FF), 60);
  EXPECT_EQ(number(0x0BFF), 0);
  programSettings().setNumber(0x14FF, 0);
  EXPECT_EQ(number(0x14FF), 0);

  settings.values = {{"0cff", u"150"}, {"14ff", u"soon"}};
  open();
  EXPECT_EQ(number(0x14FF), 0);

  settings.values = {{"0cff", u"100"}, {"14ff", u"5"}};
  open();
  EXPECT_EQ(number(0x0CFF), 150);
  EXPECT_EQ(number(0x14FF), 5);

  settings.available = false;
  open();
  EXPECT_EQ(number(0x14FF), 60);
  EXPECT_EQ(number(0x0BFF), 0);
}

TEST_F(settingsStoreTest, theDrawingStyleFollowsEveryStoreOfItsSettings) {
  open();
  EXPECT_EQ(programSettings().setNumber(0x02FF, 0x00123456), 0x00123456);
  EXPECT_EQ(drawingStyleOf(programSettings()).selectionColor, 0x00123456u);
  programSettings().setNumber(0x0DFF, 5);
  programSettings().setNumber(0x01FF, 0x00FF00);
  programSettings().setNumber(0x05FF, 0x0000FF);
  programSettings().setNumber(0x12FF, 2);
  const drawingStyle before = drawingStyleOf(programSettings());
  EXPECT_EQ(before.lineWidth, 5);
  EXPECT_EQ(before.linksColor, 0x00FF00u);
  EXPECT_EQ(before.drawingColor, 0x0000FFu);
  EXPECT_EQ(visionInterval(), 2);

  programSettings().setNumber(0x03FF, 0x000000);
  const drawingStyle after = drawingStyleOf(programSettings());
  EXPECT_EQ(after.selectionColor, before.selectionColor);
  EXPECT_EQ(after.linksColor, before.linksColor);
  EXPECT_EQ(after.drawingColor, before.drawingColor);
  EXPECT_EQ(after.lineWidth, before.lineWidth);
  EXPECT_EQ(visionInterval(), 2);
}

struct storedNumber {
  std::optional<std::u16string> stored;
  std::int32_t reads;
};

void PrintTo(const storedNumber& c, std::ostream* out) {
  *out << (c.stored ? std::string(c.stored->begin(), c.stored->end()) : "(not a text)");
}

class numberRule : public settingsStoreTest, public testing::WithParamInterface<storedNumber> {};

TEST_P(numberRule, aValueReadsAsANumberOnlyWhenItIsOne) {
  settings.values = {{"0cff", u"150"}, {"0bff", GetParam().stored}};
  open();
  EXPECT_EQ(number(0x0BFF), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(values, numberRule,
                         testing::Values(storedNumber{u"123", 123}, storedNumber{u"-7", -7},
                                         storedNumber{u"2147483647", 2147483647},
                                         storedNumber{u"-2147483648", -2147483647 - 1},
                                         storedNumber{u"2147483648", 0},
                                         storedNumber{u"4294967295", 0}, storedNumber{u"abc", 0},
                                         storedNumber{u"", 0}, storedNumber{u"12abc", 0},
                                         storedNumber{u"0x10", 0}, storedNumber{u"+5", 0},
                                         storedNumber{u"1.5", 0}, storedNumber{u"١٢", 0},
                                         storedNumber{std::nullopt, 0}));

TEST_F(settingsStoreTest, textsReadBackUpTo259Characters) {
  open();
  const std::u16string longest(settingsStore::maxText, u'я');
  EXPECT_TRUE(programSettings().setText(0x20FF, longest));
  EXPECT_EQ(text(0x20FF), longest);
  EXPECT_TRUE(programSettings().setText(0x20FF, longest + u'!'));
  EXPECT_EQ(text(0x20FF), u"");
  EXPECT_EQ(text(0x22FF), u"");
  settings.values = {{"0cff", u"150"}, {"21ff", std::nullopt}};
  open();
  EXPECT_EQ(text(0x21FF), u"");
}

TEST_F(settingsStoreTest, withoutKeyNothingIsStoredAndTheCacheKeepsItsValues) {
  settings.available = false;
  open();
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_EQ(drawingStyleOf(programSettings()).selectionColor, 0x005858FFu);
  EXPECT_EQ(drawingStyleOf(programSettings()).lineWidth, 1);
  EXPECT_EQ(number(0x0CFF), 0);
  EXPECT_EQ(text(0x0CFF), std::nullopt);
  EXPECT_EQ(programSettings().setNumber(0x02FF, 255), 0);
  EXPECT_EQ(drawingStyleOf(programSettings()).selectionColor, 0x005858FFu);
  EXPECT_FALSE(programSettings().setText(0x20FF, u"text"));
  EXPECT_TRUE(settings.values.empty());

  // A key that opens for a later change is read first, and the change written to it.
  settings.values = {{"0cff", u"200"}, {"0dff", u"4"}};
  settings.available = true;
  EXPECT_EQ(programSettings().setNumber(0x02FF, 255), 255);
  EXPECT_EQ(settings.values["02ff"], u"255");
  EXPECT_EQ(number(0x0CFF), 200);
  EXPECT_EQ(drawingStyleOf(programSettings()).selectionColor, 255u);
  EXPECT_EQ(drawingStyleOf(programSettings()).lineWidth, 4);
}

// A store of its own over settings in memory that were written before.
class ownStore : public testing::Test {
protected:
  void open() {
    store.open(std::make_unique<memorySettingsBackend>(settings), [] { return true; });
  }
  // A listener that records what it was told.
  settingsSubscription record(std::vector<std::vector<std::uint32_t>>& told) {
    return store.subscribe(
        [&told](const std::vector<std::uint32_t>& changed) { told.push_back(changed); });
  }

  memorySettings settings{{{"0cff", u"150"}, {"0eff", u"3"}, {"20ff", u"name"}}, {}, 0, true};
  settingsStore store;
};

// However often the settings are read, the key is opened once; values are read only under the
// names ids are stored under.
TEST_F(ownStore, readsTheKeyOnceAndAnswersFromMemory) {
  settings.values["0DFF"] = u"9";
  settings.values["dff"] = u"9";
  open();
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(store.number(settingGridSize), 3);
    EXPECT_EQ(store.text(0x20FF), u"name");
    EXPECT_EQ(store.number(settingLineWidth), 0);
  }
  EXPECT_EQ(settings.opens, 1);
  settings.values["0eff"] = u"1";
  EXPECT_EQ(store.number(settingGridSize), 3);
}

// Every change is written at once, through a key opened for it, and read back from memory.
TEST_F(ownStore, writesEveryChangeThrough) {
  open();
  EXPECT_EQ(store.setNumber(settingGridSize, 1), 1);
  EXPECT_EQ(settings.values["0eff"], u"1");
  EXPECT_TRUE(store.setText(0x21FF, u"Схема"));
  EXPECT_EQ(settings.values["21ff"], u"Схема");
  EXPECT_EQ(settings.writes, (std::vector<std::string>{"0eff", "21ff"}));
  EXPECT_EQ(settings.opens, 3);
  EXPECT_EQ(store.number(settingGridSize), 1);
  EXPECT_EQ(store.text(0x21FF), u"Схема");

  // A key that cannot be opened keeps the value in memory as it was.
  settings.available = false;
  EXPECT_EQ(store.setNumber(settingGridSize, 2), 0);
  EXPECT_FALSE(store.setText(0x21FF, u"other"));
  EXPECT_EQ(store.number(settingGridSize), 1);
  EXPECT_EQ(store.text(0x21FF), u"Схема");
}

TEST_F(ownStore, listenersAreToldWhatChangedUntilTheyUnsubscribe) {
  open();
  std::vector<std::vector<std::uint32_t>> first, second;
  settingsSubscription firstToken = record(first);
  {
    const settingsSubscription secondToken = record(second);
    store.setNumber(settingGridSize, 0);
    store.setText(0x20FF, u"other");
    store.setNumber(settingGridSize, 0); // no change
  }
  store.setNumber(settingLineWidth, 2);
  firstToken.reset();
  store.setNumber(settingLineWidth, 3);

  using told = std::vector<std::vector<std::uint32_t>>;
  EXPECT_EQ(first, (told{{settingGridSize}, {0x20FF}, {settingLineWidth}}));
  EXPECT_EQ(second, (told{{settingGridSize}, {0x20FF}}));
  EXPECT_EQ(store.number(settingLineWidth), 3);
}

// Opening tells every listener that any setting of the table may have changed; closing tells
// nobody, and a subscription may outlive its store.
TEST_F(ownStore, openingTellsEverySettingAndASubscriptionMayOutliveItsStore) {
  std::vector<std::vector<std::uint32_t>> told;
  auto own = std::make_unique<settingsStore>();
  settingsSubscription token = own->subscribe(
      [&told](const std::vector<std::uint32_t>& changed) { told.push_back(changed); });
  own->open(std::make_unique<memorySettingsBackend>(settings), [] { return true; });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].size(), settingsTable.size());
  own->close();
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(own->text(0x20FF), std::nullopt);
  own.reset();
  token.reset();
}

// A listener that drops another while being told: the other is not called any more.
TEST_F(ownStore, aListenerDroppedWhileOthersAreToldIsNotCalled) {
  open();
  int calls = 0;
  settingsSubscription later;
  settingsSubscription earlier = store.subscribe([&](const std::vector<std::uint32_t>&) {
    ++calls;
    later.reset();
  });
  later = store.subscribe([&](const std::vector<std::uint32_t>&) { calls += 100; });
  store.setNumber(settingGridSize, 1);
  EXPECT_EQ(calls, 1);
}

} // namespace
