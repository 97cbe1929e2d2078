#include "windows1251.h"

#include <algorithm>
#include <array>

namespace {

// 0x80 to 0xBF: the letters of the other Cyrillic alphabets, Ё and ё, and punctuation.
constexpr std::array<char16_t, 64> upperHalfStart{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

constexpr unsigned char russianFirstByte = 0xC0; // А; 0xC0 to 0xFF are А to я in order
constexpr char16_t russianFirstLetter = 0x0410;

// The character of every byte, so that decoding a text takes one look-up per byte.
constexpr std::array<char16_t, 256> characterOfByte = [] {
  std::array<char16_t, 256> characters{};
  for (unsigned byte = 0; byte < 256; ++byte)
    characters[byte] = byte < 0x80 ? static_cast<char16_t>(byte)
                       : byte >= russianFirstByte
                           ? static_cast<char16_t>(russianFirstLetter + (byte - russianFirstByte))
                           : upperHalfStart[byte - 0x80];
  return characters;
}();

} // namespace

char16_t windows1251ToUtf16(unsigned char byte) { return characterOfByte[byte]; }

std::u16string decodeWindows1251(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text[i] = characterOfByte[static_cast<unsigned char>(bytes[i])];
  return text;
}

std::optional<unsigned char> utf16ToWindows1251(char16_t character) {
  if (character < 0x80)
    return static_cast<unsigned char>(character);
  if (character >= russianFirstLetter && character < russianFirstLetter + 64)
    return static_cast<unsigned char>(russianFirstByte + (character - russianFirstLetter));
  const auto found = std::find(upperHalfStart.begin(), upperHalfStart.end(), character);
  if (found == upperHalfStart.end())
    return std::nullopt;
  return static_cast<unsigned char>(0x80 + (found - upperHalfStart.begin()));
}
