/*
 * Converts labels between UTF-16 and single bytes, shifting the contiguous Cyrillic letters by a
 * fixed offset and treating the two letters outside that run separately. What has no counterpart
 * becomes '?', so such characters are lost in a round trip.
 */
#include "labelEncoding.h"

namespace {

constexpr char16_t cyrillicFirst = 0x0410; // А
constexpr char16_t cyrillicLast = 0x044F;  // я
constexpr char16_t cyrillicOffset = 0x0350;
constexpr char16_t capitalYo = 0x0401;
constexpr char16_t smallYo = 0x0451;
constexpr unsigned char capitalYoByte = 0xA8;
constexpr unsigned char smallYoByte = 0xB8;

char encodeChar(char16_t c) {
  if (c < 0x80)
    return static_cast<char>(c);
  // The run lands on 0xC0..0xFF: 0x0410 - 0x0350 = 0xC0 and 0x044F - 0x0350 = 0xFF.
  if (c >= cyrillicFirst && c <= cyrillicLast)
    return static_cast<char>(c - cyrillicOffset);
  if (c == capitalYo)
    return static_cast<char>(capitalYoByte);
  if (c == smallYo)
    return static_cast<char>(smallYoByte);
  return '?';
}

char16_t decodeByte(unsigned char b) {
  if (b < 0x80)
    return b;
  if (b >= 0xC0)
    return static_cast<char16_t>(b + cyrillicOffset);
  if (b == capitalYoByte)
    return capitalYo;
  if (b == smallYoByte)
    return smallYo;
  return u'?';
}

} // namespace

std::string encodeLabel(std::u16string_view text) {
  std::string bytes;
  appendEncodedLabel(bytes, text);
  return bytes;
}

void appendEncodedLabel(std::string& out, std::u16string_view text) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  // Taken after the resize, which may move the string's storage.
  char* bytes = out.data() + start;
  for (char16_t c : text)
    *bytes++ = encodeChar(c);
}

std::u16string decodeLabel(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char b : bytes)
    text.push_back(decodeByte(static_cast<unsigned char>(b)));
  return text;
}
