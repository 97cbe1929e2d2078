#include "labelEncoding.h"

#include "windows1251.h"

std::string encodeLabel(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text)
    bytes.push_back(static_cast<char>(utf16ToWindows1251(c).value_or('?')));
  return bytes;
}

std::u16string decodeLabel(std::string_view bytes) { return decodeWindows1251(bytes); }

std::u16string unstorableCharacters(std::u16string_view text) {
  std::u16string lost;
  for (char16_t c : text)
    if (!utf16ToWindows1251(c) && lost.find(c) == std::u16string::npos)
      lost.push_back(c);
  return lost;
}
