#include <gtest/gtest.h>

#include <map>

#include "base/settingsTable.h"
#include "model/primitiveDefaults.h"
#include "services/settingsStore.h"

namespace {

// Settings kept in memory. A value of none stands for one that is not a text (a list, say).
struct memorySettings {
  std::map<std::string, std::optional<std::u16string>> values;
  std::vector<std::string> writes;
  bool available = true;
};

class memoryKey : public settingsKey {
public:
  explicit memoryKey(memorySettings& settings) : settings_(settings) {}
  std::optional<std::u16string> value(const std::string& name) const override {
    const auto found = settings_.values.find(name);
    return found == settings_.values.end() ? std::nullopt : found->second;
  }
  void setValue(const std::string& name, const std::u16string& text) override {
    settings_.values[name] = text;
    settings_.writes.push_back(name);
  }

private:
  memorySettings& settings_;
};

class memoryBackend : public settingsBackend {
public:
  explicit memoryBackend(memorySettings& settings) : settings_(settings) {}
  std::unique_ptr<settingsKey> openKey() override {
    return settings_.available ? std::make_unique<memoryKey>(settings_) : nullptr;
  }

private:
  memorySettings& settings_;
};

class settingsStoreTest : public testing::Test {
protected:
  void open() {
    openSettingsStore(std::make_unique<memoryBackend>(settings), [this] {
      ++registrations;
      return false;
    });
  }
  static std::int32_t number(std::uint32_t id) { return getNumber(openSetting(id)); }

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
  EXPECT_EQ(currentPrimitiveDefaults().selectionColor, 0x005858FFu);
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
  EXPECT_EQ(currentPrimitiveDefaults().linksColor, 65280u);
}

INSTANTIATE_TEST_SUITE_P(markers, staleZoomStep,
                         testing::Values(u"100", u"-5", u"zoom", u"", std::nullopt));

// The command-line tool reads the settings but never writes them: before the editor's first run it
// reads the first-run values (and the stored ones of settings without), afterwards what is stored.
TEST_F(settingsStoreTest, aReadOnlyStoreReadsFirstRunValuesUntilTheEditorHasWrittenSome) {
  settings.values = {{"01ff", u"65280"}, {"08ff", u"40"}};
  openSettingsStoreReadOnly(std::make_unique<memoryBackend>(settings));
  EXPECT_EQ(number(0x0CFF), 150);
  EXPECT_EQ(number(0x08FF), 12);
  EXPECT_EQ(number(0x01FF), 65280);
  EXPECT_EQ(currentPrimitiveDefaults().linksColor, 65280u);
  EXPECT_EQ(setNumber(openSetting(0x08FF), 30), 30);
  EXPECT_TRUE(settings.writes.empty());

  settings.values = {{"0cff", u"200"}, {"08ff", u"40"}};
  openSettingsStoreReadOnly(std::make_unique<memoryBackend>(settings));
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
  const primitiveDefaults& cache = currentPrimitiveDefaults();
  EXPECT_EQ(cache.selectionColor, 255u);
  EXPECT_EQ(cache.defaultLineWidth, 7);
  EXPECT_EQ(cache.defaultColor, 0xFFFFFFFFu);
  EXPECT_EQ(cache.linksColor, 0x00FF0000u);
  EXPECT_EQ(visionInterval(), 3);
}

// A settings file from before the autosave setting lacks it: it reads its first-run value, as it
// does for a new user, while a stored value, 0 included, is what it says. A first run restores
// only the settings it always wrote and leaves the user's interval alone.
TEST_F(settingsStoreTest, aLaterSettingReadsItsFirstRunValueWhileMissing) {
  settings.values = {{"0cff", u"150"}};
  open();
  EXPECT_EQ(number(0x14FF), 60);
  EXPECT_EQ(number(0x0BFF), 0);
  setNumber(openSetting(0x14FF), 0);
  EXPECT_EQ(number(0x14FF), 0);
  settings.values["14ff"] = u"soon";
  EXPECT_EQ(number(0x14FF), 0);

  settings.values = {{"0cff", u"100"}, {"14ff", u"5"}};
  open();
  EXPECT_EQ(number(0x0CFF), 150);
  EXPECT_EQ(number(0x14FF), 5);
  settings.available = false;
  EXPECT_EQ(number(0x14FF), 60);
  EXPECT_EQ(number(0x0BFF), 0);
}

TEST_F(settingsStoreTest, theCacheFollowsEveryStoreOfACachedSetting) {
  open();
  EXPECT_EQ(setNumber(openSetting(0x02FF), 0x00123456), 0x00123456);
  EXPECT_EQ(currentPrimitiveDefaults().selectionColor, 0x00123456u);
  setNumber(openSetting(0x0DFF), 5);
  setNumber(openSetting(0x01FF), 0x00FF00);
  setNumber(openSetting(0x05FF), 0x0000FF);
  setNumber(openSetting(0x12FF), 2);
  const primitiveDefaults before = currentPrimitiveDefaults();
  EXPECT_EQ(before.defaultLineWidth, 5);
  EXPECT_EQ(before.linksColor, 0x00FF00u);
  EXPECT_EQ(before.defaultColor, 0x0000FFu);
  EXPECT_EQ(visionInterval(), 2);

  setNumber(openSetting(0x03FF), 0x000000);
  const primitiveDefaults after = currentPrimitiveDefaults();
  EXPECT_EQ(after.selectionColor, before.selectionColor);
  EXPECT_EQ(after.linksColor, before.linksColor);
  EXPECT_EQ(after.defaultColor, before.defaultColor);
  EXPECT_EQ(after.defaultLineWidth, before.defaultLineWidth);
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
  open();
  settings.values["0bff"] = GetParam().stored;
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
  const std::u16string longest(maxSettingText, u'я');
  EXPECT_TRUE(setText(openSetting(0x20FF), longest));
  EXPECT_EQ(getText(openSetting(0x20FF)), longest);
  EXPECT_TRUE(setText(openSetting(0x20FF), longest + u'!'));
  EXPECT_EQ(getText(openSetting(0x20FF)), u"");
  settings.values["21ff"] = std::nullopt;
  EXPECT_EQ(getText(openSetting(0x21FF)), u"");
  EXPECT_EQ(getText(openSetting(0x22FF)), u"");
}

TEST_F(settingsStoreTest, withoutKeyNothingIsStoredAndTheCacheKeepsItsValues) {
  settings.available = false;
  open();
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_EQ(currentPrimitiveDefaults().selectionColor, 0x005858FFu);
  EXPECT_EQ(currentPrimitiveDefaults().defaultLineWidth, 1);
  EXPECT_EQ(number(0x0CFF), 0);
  EXPECT_EQ(getText(openSetting(0x0CFF)), std::nullopt);
  EXPECT_EQ(setNumber(openSetting(0x02FF), 255), 0);
  EXPECT_EQ(currentPrimitiveDefaults().selectionColor, 0x005858FFu);
  EXPECT_FALSE(setText(openSetting(0x20FF), u"text"));
  EXPECT_TRUE(settings.values.empty());
}

} // namespace
