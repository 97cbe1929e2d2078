#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

constexpr bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point of the well-formed UTF-8 sequence of two to four bytes at `at`, and its length;
// none when the bytes there are not one (ASCII, a stray continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF, or cut short).
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8At(std::string_view bytes,
                                                             std::size_t at);
