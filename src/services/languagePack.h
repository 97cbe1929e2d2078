#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "resourceTable.h"

// Languages are told apart by 16-bit language identifiers: the primary language in the low ten
// bits, the region or script variant above them (Russian 0x0419, English in the USA 0x0409).
constexpr std::uint16_t englishLanguage = 0x0409;
constexpr std::uint16_t russianLanguage = 0x0419;

// The environment variable through which a user picks the language: four hexadecimal digits of a
// language identifier ("0419") or a locale name ("uk_UA", "ru").
constexpr const char* languageOverrideVariable = "DRAVIK_LANGUAGE";

// The identifier of a POSIX or BCP 47 locale name ("uz_UZ.UTF-8@cyrillic", "tt-RU", "ru");
// English for the C locale and for languages without an identifier.
std::uint16_t languageIdForLocale(std::string_view localeName);

// The user's language: the override when set, else the language of the user's messages locale.
std::uint16_t userLanguageId();

// The pack's file name beside the program: "lexi" and four lower-case hexadecimal digits.
std::string languagePackName(std::uint16_t languageId);

// Whether users of this language read the Russian pack when there is none of their own.
bool readsRussian(std::uint16_t languageId);

// Reads a pack file; none when it is missing or cannot be read at all.
using packReader = std::function<std::optional<resourceTable>(const std::filesystem::path&)>;

// The pack for the language from the program's folder, else the Russian pack for the languages
// that read Russian; none when neither is there, and the program runs in English.
std::optional<resourceTable> loadLanguagePack(std::uint16_t languageId, const packReader& read);
