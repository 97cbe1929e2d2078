/*
 * Checks the conversions between resistor colour bands, the chooser positions that select them and
 * resistance text. Tables of cases drive most tests: colours and a band count go through
 * decodeBands, while values go through encodeBands and back. Chooser positions become colours in
 * bandColorsOf, and normalizeBands clears positions that cannot count. Colours are plain ints
 * throughout, so the enum and none below are the vocabulary the tables share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "calculator/colorCode.h"

namespace {

// The order matters, as the enumerators are the colour numbers passed to the calculator: black to
// white are the digits 0 to 9, followed by silver as 10 and gold as 11.
enum color { black, brown, red, orange, yellow, green, blue, violet, gray, white, silver, gold };
constexpr int none = -1;

// Makes failure messages readable. It covers code units below 0x800, enough for the symbols used
// here: the ohm sign 0x3A9 becomes the bytes CE A9. Anything higher would need three bytes.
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
  // Three or four bands hold two digits and a multiplier, five or six hold three digits: yellow,
  // violet, red is 47 x 100, shown as 4.7 k, and brown, black, black, silver is 100 x 0.01, shown
  // as 1.00. A colour with no meaning as tolerance or coefficient shows as a question mark.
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
  // The Latin C looks the same on screen, so the last code unit is compared by itself.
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
  // Position 8 of band 1 is 8 + 1 = 9, white; position 12 of an optional band is 12 - 1 = 11,
  // gold, because position 0 there gives none, which is -1.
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
    // normalizeBands changes its argument in place and returns the count, so it works on a copy of
    // the constant case.
    bandChoices choices = c.before;
    EXPECT_EQ(normalizeBands(choices), c.count);
    EXPECT_EQ(choices, c.after);
  }
}

TEST(colorCode, AMissingBandDecodesAsNothing) {
  // A none within the count, here band 3 of 3 and then band 5 of 5, empties the whole text.
  EXPECT_EQ(decodeBands({brown, black, none, none, none, none}, 3), u"");
  EXPECT_EQ(decodeBands({brown, black, black, red, none, none}, 5), u"");
}

TEST(colorCode, ATypedResistanceIsReadWithItsPrefix) {
  struct readCase {
    std::u16string typed;
    std::optional<double> ohms;
  };
  // A prefix letter or R may stand in for the decimal point, so 4k7 is 4700, but not beside a real
  // one, as in 4.7k7. Zero and negative values give no result.
  const readCase cases[] = {
      {u"470", 470},
      {u"4.7k", 4700},
      {u"4,7 k", 4700},
      {u"4k7", 4700},
      {u"1M5", 1.5e6},
      {u"0R22", 0.22},
      {u"R47", 0.47},
      {u"2.2 G", 2.2e9},
      {u" 10 \u03A9", 10},
      {u"100ohm", 100},
      {u"4.7 k\u03A9", 4700},
      {u"", {}},
      {u"abc", {}},
      {u"0", {}},
      {u"-5", {}},
      {u"4.7.1", {}},
      {u"4.7k7", {}},
      {u"4x7", {}},
      {u"k", {}},
      {u"1e3", {}},
  };
  for (const readCase& c : cases) {
    const auto read = readResistance(c.typed);
    // Ends the test on a mismatch, so that c.ohms is not dereferenced below while empty.
    ASSERT_EQ(read.has_value(), c.ohms.has_value()) << utf8(c.typed);
    if (read)
      EXPECT_NEAR(*read, *c.ohms, *c.ohms * 1e-12) << utf8(c.typed);
  }
}

// Two digits for the wide tolerances, three for 2% and tighter or where the value needs them or
// a multiplier below one; each marking decodes to the value it was made from.
TEST(colorCode, AValueAndToleranceBecomeTheBandsThatDecodeToThem) {
  struct encodeCase {
    double ohms;
    int tolerance;
    std::array<int, bandCount> colors;
    int count;
    std::u16string decoded;
  };
  // 4700 with gold is 47 x 100, but with brown it is 470 x 10. For 4.7, two digits would need a
  // multiplier of 0.1, so it becomes 470 x 0.01 in five bands.
  const encodeCase cases[] = {
      {4700, gold, {yellow, violet, red, gold, none, none}, 4, u"4.7 k\u03A9  5%"},
      {4700, brown, {yellow, violet, black, brown, brown, none}, 5, u"4.70 k\u03A9  1%"},
      {4750, gold, {yellow, violet, green, brown, gold, none}, 5, u"4.75 k\u03A9  5%"},
      {10, silver, {brown, black, black, silver, none, none}, 4, u"10 \u03A9  10%"},
      {1e6, none, {brown, black, green, none, none, none}, 3, u"1.0 M\u03A9"},
      {4.7, gold, {yellow, violet, black, silver, gold, none}, 5, u"4.70 \u03A9  5%"},
      {1, gray, {brown, black, black, silver, gray, none}, 5, u"1.00 \u03A9  0.05%"},
      {99e9, gold, {white, white, white, gold, none, none}, 4, u"99 G\u03A9  5%"},
      {1000, gold, {brown, black, red, gold, none, none}, 4, u"1.0 k\u03A9  5%"},
  };
  for (const encodeCase& c : cases) {
    const auto marking = encodeBands(c.ohms, c.tolerance);
    ASSERT_TRUE(marking) << c.ohms;
    EXPECT_EQ(marking->colors, c.colors) << c.ohms;
    EXPECT_EQ(marking->count, c.count) << c.ohms;
    EXPECT_EQ(utf8(decodeBands(marking->colors, marking->count)), utf8(c.decoded));
    // The choosers that show the marking give the same colours back.
    bandChoices choices = choicesOf(*marking);
    // An equal count here, and equal colours next, show that normalizing had nothing to reset.
    EXPECT_EQ(normalizeBands(choices), c.count) << c.ohms;
    EXPECT_EQ(bandColorsOf(choices), c.colors) << c.ohms;
  }
}

TEST(colorCode, AValueTheBandsCannotGiveHasNoMarking) {
  using unmarkable = std::pair<double, int>;
  // 4711 needs four digits, 0.47 lies below 100 x 0.01 and 1e12 above 999 x 10^9. Without a
  // tolerance only three bands remain, too few for 4.7 or 4750.
  for (const auto& [ohms, tolerance] :
       {unmarkable{4711, gold}, unmarkable{0.47, gold}, unmarkable{1e12, gold},
        unmarkable{4.7, none}, unmarkable{4750, none}, unmarkable{0, gold}, unmarkable{-10, gold}})
    EXPECT_FALSE(encodeBands(ohms, tolerance)) << ohms;
}

// Every E96 value in every decade a marking reaches is marked exactly.
TEST(colorCode, EveryPreciseStandardValueIsMarkedExactly) {
  // The exponents run over the multipliers from silver, 0.01, to white, 10^9.
  for (int exponent = -2; exponent <= 9; ++exponent)
    for (const unsigned digits : {100u, 102u, 105u, 187u, 499u, 953u, 976u}) {
      // Powers such as 0.01 are not exact in binary, so encodeBands has to recover the digits
      // despite rounding.
      const double ohms = digits * std::pow(10.0, exponent);
      const auto marking = encodeBands(ohms, brown);
      ASSERT_TRUE(marking) << ohms;
      EXPECT_EQ(utf8(decodeBands(marking->colors, marking->count)),
                utf8(resistanceText(digits, exponent) + u"  1%"));
    }
}

TEST(colorCode, AShortResistanceDropsTheZerosThatEndItsDigits) {
  // 510 x 10 is 5100, shown as 5.1 k. Zeros before the decimal point stay, as in 120, and values
  // below one ohm get no smaller prefix.
  EXPECT_EQ(utf8(shortResistanceText(510, 1)), utf8(u"5.1 k\u03A9"));
  EXPECT_EQ(utf8(shortResistanceText(100, -2)), utf8(u"1 \u03A9"));
  EXPECT_EQ(utf8(shortResistanceText(470, 4)), utf8(u"4.7 M\u03A9"));
  EXPECT_EQ(utf8(shortResistanceText(330, -4)), utf8(u"0.033 \u03A9"));
  EXPECT_EQ(utf8(shortResistanceText(120, 0)), utf8(u"120 \u03A9"));
}

} // namespace
