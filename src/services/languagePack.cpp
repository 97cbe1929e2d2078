#include "languagePack.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "application.h"

namespace {

// The languages whose users are given the Russian pack when there is none of their own.
constexpr std::array<std::uint16_t, 11> russianReaders = {
    0x0419, // Russian
    0x0422, // Ukrainian
    0x0423, // Belarusian
    0x0428, // Tajik
    0x043F, // Kazakh
    0x0440, // Kyrgyz
    0x0444, // Tatar
    0x046D, // Bashkir
    0x0485, // Yakut
    0x082C, // Azerbaijani, Cyrillic script
    0x0843, // Uzbek, Cyrillic script
};

using localeBuffer = std::array<char, ULOC_FULLNAME_CAPACITY>;

bool succeeded(UErrorCode status) {
  return U_SUCCESS(status) && status != U_STRING_NOT_TERMINATED_WARNING;
}

// ICU's form of a POSIX locale name: the code set is dropped and glibc's script modifiers become
// scripts ("uz_UZ.UTF-8@cyrillic" is "uz_Cyrl_UZ").
std::string icuLocaleName(std::string_view posix) {
  std::string_view modifier;
  if (const auto at = posix.find('@'); at != std::string_view::npos) {
    modifier = posix.substr(at + 1);
    posix = posix.substr(0, at);
  }
  std::string name(posix.substr(0, posix.find('.')));
  std::replace(name.begin(), name.end(), '-', '_');
  if (modifier == "cyrillic" || modifier == "latin")
    name.insert(std::min(name.find('_'), name.size()), modifier == "cyrillic" ? "_Cyrl" : "_Latn");
  return name;
}

// The locale with its likely script and region filled in ("ru" is "ru_Cyrl_RU").
std::string withLikelySubtags(const std::string& name) {
  localeBuffer full{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_addLikelySubtags(name.c_str(), full.data(), full.size(), &status);
  return succeeded(status) ? full.data() : name;
}

// Language and region alone ("ru_Cyrl_UA" is "ru_UA").
std::string withoutScript(const std::string& name) {
  localeBuffer language{}, region{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(name.c_str(), language.data(), language.size(), &status);
  uloc_getCountry(name.c_str(), region.data(), region.size(), &status);
  if (!succeeded(status))
    return {};
  return region[0] ? std::string(language.data()) + '_' + region.data() : language.data();
}

std::string languageOnly(const std::string& name) {
  localeBuffer language{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(name.c_str(), language.data(), language.size(), &status);
  return succeeded(status) ? language.data() : std::string{};
}

// The identifier of one exact locale, or 0 when it has none of a particular region: ICU answers
// bare languages with neutral identifiers (sub-language 0) and some scripts with sub-languages
// from 0x1D up, which no user's locale has.
std::uint16_t regionalId(const std::string& name) {
  if (name.empty())
    return 0;
  const auto id = static_cast<std::uint16_t>(uloc_getLCID(name.c_str()) & 0xFFFF);
  const unsigned subLanguage = id >> 10;
  return subLanguage >= 1 && subLanguage <= 0x1C ? id : 0;
}

bool isCLocale(std::string_view name) {
  const std::string icu = icuLocaleName(name);
  return icu.empty() || icu == "C" || icu == "POSIX";
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Four hexadecimal digits name an identifier directly.
std::optional<std::uint16_t> hexLanguageId(std::string_view text) {
  std::uint16_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
  if (text.size() != 4 || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return id;
}

std::optional<resourceTable> readPack(std::uint16_t languageId, const packReader& read) {
  const auto path = programFilePath(languagePackName(languageId));
  return path ? read(*path) : std::nullopt;
}

} // namespace

std::uint16_t languageIdForLocale(std::string_view localeName) {
  if (isCLocale(localeName))
    return englishLanguage;
  const std::string given = icuLocaleName(localeName);
  const std::string full = withLikelySubtags(given);
  // The likely script decides first ("uz_UZ" is written in Latin today), then the locale as given
  // ("de_AT"), then the region without its script, then the language's home region ("ru_UA" has
  // no identifier of its own; its readers get Russian).
  const std::string candidates[] = {full, given, withoutScript(full),
                                    withoutScript(withLikelySubtags(languageOnly(given)))};
  for (const std::string& candidate : candidates)
    if (const std::uint16_t id = regionalId(candidate))
      return id;
  return englishLanguage;
}

std::uint16_t userLanguageId() {
  if (const std::string_view chosen = environment(languageOverrideVariable); !chosen.empty())
    return hexLanguageId(chosen).value_or(languageIdForLocale(chosen));
  std::string_view locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale.empty())
      locale = environment(variable);
  if (isCLocale(locale))
    return englishLanguage;
  // LANGUAGE lists the user's languages by preference; like gettext, the first one counts.
  const std::string_view preferred = environment("LANGUAGE");
  return languageIdForLocale(preferred.empty() ? locale : preferred.substr(0, preferred.find(':')));
}

std::string languagePackName(std::uint16_t languageId) {
  char name[16];
  std::snprintf(name, sizeof name, "lexi%04x.json", static_cast<unsigned>(languageId));
  return name;
}

bool readsRussian(std::uint16_t languageId) {
  return std::find(russianReaders.begin(), russianReaders.end(), languageId) !=
         russianReaders.end();
}

std::optional<resourceTable> loadLanguagePack(std::uint16_t languageId, const packReader& read) {
  auto pack = readPack(languageId, read);
  if (!pack && readsRussian(languageId))
    pack = readPack(russianLanguage, read);
  return pack;
}
