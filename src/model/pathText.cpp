/*
 * Converts path bytes to UTF-16 text and back, and to a form for display. A byte that starts no
 * valid UTF-8 sequence is shifted into the low surrogate range on the way in and shifted back on
 * the way out. The second half of a real surrogate pair can lie in the same range, so the
 * functions that read text step over a pair as one unit.
 */
#include "pathText.h"

#include "utf8.h"

#include <cstdint>

namespace {

constexpr char16_t escapedByteBase = 0xDC00; // a byte b >= 0x80 is kept as U+DC00 + b
constexpr char16_t replacementCharacter = 0xFFFD;

bool isEscapedByte(char16_t c) {
  return c >= escapedByteBase + 0x80 && c <= escapedByteBase + 0xFF;
}

// Splits a character above U+FFFF into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
// upper bits 0x3D give U+D83D and lower ten bits 0x200 give U+DE00.
void appendUtf16(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
    return;
  }
  c -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void appendUtf8(std::string& bytes, char32_t c) {
  const auto byte = [&](char32_t b) { bytes.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

} // namespace

std::u16string pathText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c < 0x80) {
      text.push_back(c);
      ++at;
    } else if (const auto decoded = decodeUtf8At(bytes, at)) {
      appendUtf16(text, decoded->first);
      at += decoded->second;
    } else {
      // Only this one byte is consumed, so decoding resumes at the next; byte 0xE9 becomes U+DCE9.
      text.push_back(static_cast<char16_t>(escapedByteBase + c));
      ++at;
    }
  }
  return text;
}

std::string pathBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t c = text[at];
    if (isEscapedByte(c)) {
      bytes.push_back(static_cast<char>(c - escapedByteBase));
    } else if (isHighSurrogate(c) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
      appendUtf8(bytes, 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00));
      // Skips the low half, which could otherwise be taken for an escaped byte on the next round.
      ++at;
    } else {
      // A surrogate without its partner names no character: it is written as U+FFFD.
      appendUtf8(bytes, isHighSurrogate(c) || isLowSurrogate(c) ? replacementCharacter : c);
    }
  }
  return bytes;
}

std::u16string displayedPathText(std::u16string_view text) {
  std::u16string shown(text);
  for (std::size_t at = 0; at < shown.size(); ++at) {
    if (isHighSurrogate(shown[at]) && at + 1 < shown.size() && isLowSurrogate(shown[at + 1]))
      ++at; // the second half of a pair is no escaped byte
    else if (isEscapedByte(shown[at]))
      shown[at] = replacementCharacter;
  }
  return shown;
}
