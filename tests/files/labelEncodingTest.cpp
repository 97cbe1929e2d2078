#include <gtest/gtest.h>

#include "files/labelEncoding.h"

namespace {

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
