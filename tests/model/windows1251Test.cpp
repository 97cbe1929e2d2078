#include <gtest/gtest.h>

#include <iconv.h>

#include "model/labelEncoding.h"
#include "model/windows1251.h"

namespace {

// Checked against the C library's own converter for the code page.
TEST(windows1251, EveryByteMatchesTheSystemConverter) {
  const iconv_t converter = iconv_open("UTF-16LE", "CP1251");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 0x98)
      continue; // undefined in the code page; the C library refuses it
    char in = static_cast<char>(byte);
    char out[4] = {};
    char* inPointer = &in;
    char* outPointer = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), std::size_t(-1));
    const auto expected = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                static_cast<unsigned char>(out[1]) << 8);
    EXPECT_EQ(windows1251ToUtf16(static_cast<unsigned char>(byte)), expected) << byte;
  }
  iconv_close(converter);
  EXPECT_EQ(windows1251ToUtf16(0x98), char16_t{0x98});
  EXPECT_EQ(decodeWindows1251("A\xB8\xFF"), u"Aёя");
}

// Labels keep every character of the code page: each byte reads as its character and writes back
// as the same byte, so files written before read and write byte for byte as they did.
TEST(labelEncoding, EveryByteSurvivesARoundTrip) {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte)
    bytes.push_back(static_cast<char>(byte));
  EXPECT_EQ(encodeLabel(decodeLabel(bytes)), bytes);
}

TEST(labelEncoding, KeepsTheSignsOfElectronicsAndMarksWhatTheCodePageLacks) {
  const std::u16string text =
      u"4.7\u00B5F 25\u00B0C \u00B13 \u21163 \u00A7 \u00AB\u00BB \u2013\u2014 "
      u"\u20AC \u0410\u044F\u0401\u0451 \u03A9\u03B1\u4E2D\u03A9";
  const std::string bytes = encodeLabel(text);
  EXPECT_EQ(bytes, "4.7\xB5"
                   "F 25\xB0"
                   "C \xB1"
                   "3 \xB9"
                   "3 \xA7 \xAB\xBB \x96\x97 \x88 \xC0\xFF\xA8\xB8 ????");
  EXPECT_EQ(decodeLabel(bytes).substr(0, 30), text.substr(0, 30));
  EXPECT_EQ(unstorableCharacters(text), u"\u03A9\u03B1\u4E2D");
  EXPECT_EQ(unstorableCharacters(u"R1 \u00B5F"), u"");
}

} // namespace
