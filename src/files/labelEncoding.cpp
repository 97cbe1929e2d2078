/*
 * Converts labels between UTF-16 and Windows-1251 one unit to one byte, and collects the units
 * that have no byte.
 */
#include "labelEncoding.h"

#include "model/windows1251.h"

std::string encodeLabel(std::u16string_view text) {
  std::string bytes;
  appendEncodedLabel(bytes, text);
  return bytes;
}

void appendEncodedLabel(std::string& out, std::u16string_view text) {
  const std::size_t start = out.size();
  // One byte per unit makes this size exact, so the loop overwrites each added byte and leaves
  // earlier content alone.
  out.resize(start + text.size());
  char* bytes = out.data() + start;
  for (char16_t c : text)
    *bytes++ = static_cast<char>(utf16ToWindows1251(c).value_or('?'));
}

std::u16string decodeLabel(std::string_view bytes) { return decodeWindows1251(bytes); }

std::u16string unstorableCharacters(std::u16string_view text) {
  std::u16string lost;
  for (char16_t c : text)
    if (!utf16ToWindows1251(c) && lost.find(c) == std::u16string::npos)
      lost.push_back(c);
  return lost;
}
