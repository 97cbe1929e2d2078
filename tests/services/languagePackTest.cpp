/*
 * Checks how a language identifier is picked from locale names and environment variables, and
 * which pack file is then loaded for an identifier. The localeMapping cases pass names straight to
 * languageIdForLocale, while the userLanguage cases change the process environment around a call
 * to userLanguageId. The packChoice tests replace file reading with a function over two sets of
 * names, so the file that loadLanguagePack settles on shows in the name recorded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "services/application.h"
#include "services/languagePack.h"

namespace {

struct localeCase {
  const char* locale;
  std::uint16_t expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it;
// without it the struct would appear as raw bytes, pointer included.
void PrintTo(const localeCase& c, std::ostream* out) { *out << '"' << c.locale << '"'; }

class localeMapping : public testing::TestWithParam<localeCase> {};

TEST_P(localeMapping, givesTheLanguageIdentifier) {
  EXPECT_EQ(languageIdForLocale(GetParam().locale), GetParam().expected) << GetParam().locale;
}

// The script decides between two identifiers of one language: az_AZ gives 0x042C, but both
// "@cyrillic" and "-Cyrl-" give 0x082C. For Russian the region changes nothing here, as ru_UA
// still gives 0x0419.
INSTANTIATE_TEST_SUITE_P(
    languagesOfThePack, localeMapping,
    testing::Values(localeCase{"ru_RU.UTF-8", 0x0419}, localeCase{"ru", 0x0419},
                    localeCase{"ru_UA.UTF-8", 0x0419}, localeCase{"uk_UA.UTF-8", 0x0422},
                    localeCase{"be_BY", 0x0423}, localeCase{"tg_TJ", 0x0428},
                    localeCase{"kk_KZ", 0x043F}, localeCase{"ky_KG", 0x0440},
                    localeCase{"tt_RU", 0x0444}, localeCase{"ba_RU", 0x046D},
                    localeCase{"sah_RU", 0x0485}, localeCase{"az_AZ.UTF-8@cyrillic", 0x082C},
                    localeCase{"az-Cyrl-AZ", 0x082C}, localeCase{"uz_UZ.UTF-8@cyrillic", 0x0843},
                    localeCase{"uz_UZ", 0x0443}, localeCase{"az_AZ", 0x042C}));

// The region counts for English, 0x0409 against 0x0809. Names that match no language, the empty
// one included, end at 0x0409 like C and POSIX.
INSTANTIATE_TEST_SUITE_P(otherLanguages, localeMapping,
                         testing::Values(localeCase{"en_US.UTF-8", 0x0409},
                                         localeCase{"en_GB", 0x0809},
                                         localeCase{"de_AT.UTF-8", 0x0C07},
                                         localeCase{"sr_RS@latin", 0x241A}, localeCase{"C", 0x0409},
                                         localeCase{"C.UTF-8", 0x0409}, localeCase{"POSIX", 0x0409},
                                         localeCase{"", 0x0409}, localeCase{"xx_YY", 0x0409},
                                         localeCase{"../../etc/passwd", 0x0409}));

// The user's choice and the locale variables, each set or unset for one case.
struct environmentCase {
  const char* chosen;
  const char* language;
  const char* all;
  const char* messages;
  const char* lang;
  std::uint16_t expected;
};

void PrintTo(const environmentCase& c, std::ostream* out) {
  for (const char* value : {c.chosen, c.language, c.all, c.messages, c.lang})
    *out << (value ? value : "-") << ' ';
}

class userLanguage : public testing::TestWithParam<environmentCase> {
protected:
  // The order must match the values array in SetUp, which is paired with this one by index.
  static constexpr const char* variables[] = {languageOverrideVariable, "LANGUAGE", "LC_ALL",
                                              "LC_MESSAGES", "LANG"};

  void SetUp() override {
    // The old values are copied into strings because a later setenv or unsetenv may invalidate the
    // pointer getenv returned. Variables that were unset are not recorded.
    for (const char* variable : variables)
      if (const char* value = std::getenv(variable))
        saved_.emplace_back(variable, value);
    const environmentCase& c = GetParam();
    const char* values[] = {c.chosen, c.language, c.all, c.messages, c.lang};
    for (std::size_t i = 0; i < std::size(variables); ++i)
      values[i] ? setenv(variables[i], values[i], 1) : unsetenv(variables[i]);
  }
  void TearDown() override {
    // Clearing all five first leaves those that were unset before the test unset again; the loop
    // below restores the rest.
    for (const char* variable : variables)
      unsetenv(variable);
    for (const auto& [variable, value] : saved_)
      setenv(variable.c_str(), value.c_str(), 1);
  }

private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(userLanguage, followsTheChoiceThenTheMessagesLocale) {
  EXPECT_EQ(userLanguageId(), GetParam().expected);
}

// An explicit choice wins even when it is unusable: "../lexi" gives 0x0409 although LANG is ru_RU.
// LC_ALL comes before LC_MESSAGES, and that before LANG. LANGUAGE goes ahead of LANG, with "be:ru"
// taking its first entry, but it is ignored when LC_ALL is C.UTF-8.
INSTANTIATE_TEST_SUITE_P(
    environments, userLanguage,
    testing::Values(environmentCase{"0422", nullptr, nullptr, nullptr, "en_US.UTF-8", 0x0422},
                    environmentCase{"tt_RU", nullptr, nullptr, nullptr, "en_US.UTF-8", 0x0444},
                    environmentCase{"../lexi", nullptr, nullptr, nullptr, "ru_RU", 0x0409},
                    environmentCase{nullptr, nullptr, "uk_UA", "de_DE", "ru_RU", 0x0422},
                    environmentCase{nullptr, nullptr, nullptr, "de_DE", "ru_RU", 0x0407},
                    environmentCase{nullptr, nullptr, nullptr, nullptr, "ru_RU.UTF-8", 0x0419},
                    environmentCase{nullptr, "be:ru", nullptr, nullptr, "en_US.UTF-8", 0x0423},
                    environmentCase{nullptr, "ru", "C.UTF-8", nullptr, "ru_RU", 0x0409},
                    environmentCase{nullptr, nullptr, nullptr, nullptr, nullptr, 0x0409}));

// A program folder holding some packs, some of which cannot be read. The result names the file
// the pack was read from.
class packChoice : public testing::Test {
protected:
  void SetUp() override { application().programFolderPath = "/opt/korvel"; }

  // Returns the name of the pack that was loaded, or nothing if loadLanguagePack found none it
  // could use.
  std::optional<std::string> loadedPack(std::uint16_t languageId) {
    std::string file;
    const auto read = [&](const std::filesystem::path& path) -> std::optional<resourceTable> {
      const std::string name = path.filename().string();
      // A path outside the program folder is refused as well, so a pack looked for elsewhere fails
      // the test.
      if (path.parent_path() != "/opt/korvel" || !present.count(name) || unreadable.count(name))
        return std::nullopt;
      // Set only on a successful read, so a pack that was tried and refused leaves no name behind.
      file = name;
      return resourceTable{};
    };
    return loadLanguagePack(languageId, read) ? std::optional(file) : std::nullopt;
  }

  std::set<std::string> present;
  std::set<std::string> unreadable;
};

TEST_F(packChoice, theUsersOwnPackComesFirst) {
  present = {"lexi0422.json", "lexi0419.json", "lexi082c.json"};
  EXPECT_EQ(loadedPack(0x0422), "lexi0422.json");
  EXPECT_EQ(loadedPack(0x082C), "lexi082c.json");
}

TEST_F(packChoice, readersOfRussianFallBackToTheRussianPack) {
  present = {"lexi0419.json"};
  // The Cyrillic forms 0x082C and 0x0843 are in this list; the identifiers that plain az_AZ and
  // uz_UZ map to are not.
  for (std::uint16_t id :
       {0x0419, 0x0422, 0x0423, 0x0428, 0x043F, 0x0440, 0x0444, 0x046D, 0x0485, 0x082C, 0x0843})
    EXPECT_EQ(loadedPack(id), "lexi0419.json") << std::hex << id;
}

TEST_F(packChoice, otherLanguagesRunInEnglish) {
  present = {"lexi0419.json"};
  EXPECT_EQ(loadedPack(0x0409), std::nullopt);
  EXPECT_EQ(loadedPack(0x0819), std::nullopt); // Russian in Moldova is not among the eleven
  // With no pack at all, even a language that may fall back to Russian gets none.
  present = {};
  EXPECT_EQ(loadedPack(0x0422), std::nullopt);
}

// An unreadable lexi0422.json sends 0x0422 on to the Russian pack. For 0x0419 its own pack and the
// fallback are the same file, so nothing is loaded, although lexi0422.json can be read by then.
TEST_F(packChoice, aPackThatCannotBeReadCountsAsNone) {
  present = {"lexi0422.json", "lexi0419.json"};
  unreadable = {"lexi0422.json"};
  EXPECT_EQ(loadedPack(0x0422), "lexi0419.json");
  unreadable = {"lexi0419.json"};
  EXPECT_EQ(loadedPack(0x0419), std::nullopt);
}

} // namespace
