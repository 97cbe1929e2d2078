#include <gtest/gtest.h>

#include <string>

#include "calculator/colorCode.h"

namespace {

enum color { black, brown, red, orange, yellow, green, blue, violet, gray, white, silver, gold };
constexpr int none = -1;

std::string utf8(const std::u16string& text) {
  std::string bytes;
  for (const char16_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

TEST(colorCode, TheBandsDecodeAsResistanceToleranceAndCoefficient) {
  struct decodeCase {
    std::array<int, bandCount> colors;
    int count;
    std::u16string text;
  };
  const decodeCase cases[] = {
      {{yellow, violet, red, gold, none, none}, 4, u"4.7 k\u03A9  5%"},
      {{brown, black, black, red, brown, none}, 5, u"10.0 k\u03A9  1%"},
      {{brown, black, black, silver, brown, none}, 5, u"1.00 \u03A9  1%"},
      {{red, red, red, black, brown, brown}, 6, u"222 \u03A9  1% 100 ppm/\u00B0\u0421"},
      {{brown, black, white, none, none, none}, 3, u"10 G\u03A9"},
      {{brown, black, green, none, none, none}, 3, u"1.0 M\u03A9"},
      {{brown, black, orange, none, none, none}, 3, u"10 k\u03A9"},
      {{brown, black, red, gold, green, blue}, 4, u"1.0 k\u03A9  5%"}, // bands beyond the count
      {{red, red, black, black, none, none}, 4, u"22 \u03A9  ?%"},
      {{red, red, red, black, brown, green}, 6, u"222 \u03A9  1% ? ppm/\u00B0\u0421"},
      {{green, blue, black, gold, silver, none}, 5, u"56.0 \u03A9  10%"},
  };
  for (const decodeCase& c : cases)
    EXPECT_EQ(utf8(decodeBands(c.colors, c.count)), utf8(c.text));
}

TEST(colorCode, TheCoefficientEndsInTheCyrillicEs) {
  const std::u16string text = decodeBands({red, red, red, black, brown, blue}, 6);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), u'\u0421');
}

TEST(colorCode, AFreshPageShowsTenOhms) {
  const bandChoices fresh = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(bandColorsOf(fresh),
            (std::array<int, bandCount>{brown, black, black, none, none, none}));
  EXPECT_EQ(decodeBands(bandColorsOf(fresh), 3), u"10 \u03A9");
}

TEST(colorCode, TheChoosersListsMapToColours) {
  // Band 1 starts at brown, bands 2 and 3 at black, bands 4 to 6 at "none" then black.
  const bandChoices last = {8, 9, 9, 12, 12, 12};
  EXPECT_EQ(bandColorsOf(last),
            (std::array<int, bandCount>{white, white, white, gold, gold, gold}));
}

TEST(colorCode, OptionalBandsAfterTheFirstNoneAreReset) {
  struct normalizeCase {
    bandChoices before;
    bandChoices after;
    int count;
  };
  const normalizeCase cases[] = {
      {{1, 2, 3, 0, 0, 0}, {1, 2, 3, 0, 0, 0}, 3},
      {{1, 2, 3, 0, 5, 0}, {1, 2, 3, 0, 0, 0}, 3}, // band 5 set while band 4 is none
      {{1, 2, 3, 0, 5, 6}, {1, 2, 3, 0, 0, 0}, 3},
      {{1, 2, 3, 4, 0, 6}, {1, 2, 3, 4, 0, 0}, 4},
      {{1, 2, 3, 4, 5, 0}, {1, 2, 3, 4, 5, 0}, 5},
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 6},
  };
  for (const normalizeCase& c : cases) {
    bandChoices choices = c.before;
    EXPECT_EQ(normalizeBands(choices), c.count);
    EXPECT_EQ(choices, c.after);
  }
}

TEST(colorCode, AMissingBandDecodesAsNothing) {
  EXPECT_EQ(decodeBands({brown, black, none, none, none, none}, 3), u"");
  EXPECT_EQ(decodeBands({brown, black, black, red, none, none}, 5), u"");
}

} // namespace
