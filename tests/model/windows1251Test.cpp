#include <gtest/gtest.h>

#include <iconv.h>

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

} // namespace
