/*
 * Checks the table of preferred component values, the search for the nearest one and the two
 * readers of a typed value. Values are whole numbers from 100 to below 1000, one decade, so 4.7,
 * 470 and 4700 all become 470. The helpers find a series by its size and turn spans into vectors,
 * because spans have no equality operator for gtest to use. The nearest-value test looks up its
 * series in the same table whose shape the first tests check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculator/standardSeries.h"

namespace {

// The span copies nothing. A size that is not in the list gives an empty span.
std::span<const std::uint16_t> series(unsigned size) {
  for (const standardSeries& s : standardSeriesList)
    if (s.size == size)
      return s.values;
  return {};
}

// Starts at index 0, so the leading 100 stays: 100, 150, 220, 330, 470, 680 thins to 100, 220,
// 470.
std::vector<std::uint16_t> everyOther(std::span<const std::uint16_t> values) {
  std::vector<std::uint16_t> kept;
  for (std::size_t k = 0; k < values.size(); k += 2)
    kept.push_back(values[k]);
  return kept;
}

std::vector<std::uint16_t> asVector(std::span<const std::uint16_t> values) {
  return {values.begin(), values.end()};
}

TEST(standardSeries, SevenSeriesFromE192ToE3EachAscendingThroughOneDecade) {
  // A wrong count stops the test here, because the loop below relies on the order of the list,
  // from 192 down to 3.
  ASSERT_EQ(standardSeriesList.size(), 7u);
  unsigned expected = 192;
  for (const standardSeries& s : standardSeriesList) {
    EXPECT_EQ(s.size, expected);
    EXPECT_EQ(s.values.size(), expected);
    EXPECT_TRUE(std::is_sorted(s.values.begin(), s.values.end())) << s.size;
    // is_sorted lets equal neighbours pass, so this line is what makes the order strict.
    EXPECT_EQ(std::adjacent_find(s.values.begin(), s.values.end()), s.values.end()) << s.size;
    EXPECT_EQ(s.values.front(), 100) << s.size;
    EXPECT_LT(s.values.back(), 1000) << s.size;
    expected /= 2;
  }
}

// Within each family, a series is every other value of the next finer one.
TEST(standardSeries, EachSeriesIsEveryOtherValueOfTheFinerOne) {
  // E24 starts the second family and is not compared with E48: it has 120 where E48 has 121.
  EXPECT_EQ(asVector(series(96)), everyOther(series(192)));
  EXPECT_EQ(asVector(series(48)), everyOther(series(96)));
  EXPECT_EQ(asVector(series(12)), everyOther(series(24)));
  EXPECT_EQ(asVector(series(6)), everyOther(series(12)));
  EXPECT_EQ(asVector(series(3)), everyOther(series(6)));
}

TEST(standardSeries, SpotChecksAgainstTheStandard) {
  EXPECT_EQ(asVector(series(24)), (std::vector<std::uint16_t>{
                                      100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                      330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910}));
  EXPECT_EQ(asVector(series(3)), (std::vector<std::uint16_t>{100, 220, 470}));
  const auto e192 = series(192);
  EXPECT_EQ(e192.back(), 988);
  // Values that the rounding of the series' formula does not give, kept as the standard has them.
  for (const std::uint16_t value : {920, 328, 101, 604, 612})
    EXPECT_TRUE(std::binary_search(e192.begin(), e192.end(), value)) << value;
  // Place 185 of the formula, 100 * 10^(185/192), is about 919.48 and rounds to 919. The table
  // must hold 920 there instead.
  EXPECT_FALSE(std::binary_search(e192.begin(), e192.end(), 919));
  const auto e48 = series(48);
  for (const std::uint16_t value : {121, 316, 464, 619, 953})
    EXPECT_TRUE(std::binary_search(e48.begin(), e48.end(), value)) << value;
  const auto e96 = series(96);
  // Index 48 of 96 is half a decade up: 100 times the square root of 10 is about 316.2.
  EXPECT_EQ(e96[48], 316);
  EXPECT_EQ(e96.back(), 976);
}

// For 470, E96 offers 464 and 475, which are 6 and 5 away, so 475 wins. The search stays inside
// the decade: 999 in E3 gives 470, not the 1000 that would begin the next one.
TEST(standardSeries, TheNearestValueAndOnATieTheSmallerOne) {
  struct nearestCase {
    unsigned value, size, nearest;
  };
  const nearestCase cases[] = {
      {470, 192, 470},
      {470, 96, 475},
      {470, 24, 470},
      {470, 12, 470},
      {470, 6, 470},
      {470, 3, 470},
      {328, 192, 328},
      {328, 96, 324},
      {328, 24, 330}, // 324 and 332 are as close:
                      // the smaller
      {400, 24, 390},
      {999, 3, 470},
      {100, 48, 100},
  };
  for (const nearestCase& c : cases)
    EXPECT_EQ(nearestStandard(c.value, series(c.size)), c.nearest) << c.value << " E" << c.size;
  // An empty series has no nearest value and gives 0, which lies below every series.
  EXPECT_EQ(nearestStandard(470, {}), 0u);
}

TEST(standardSeries, ATypedValueBecomesThreeSignificantDigits) {
  struct digitsCase {
    std::string text;
    std::optional<unsigned> value;
  };
  // Point and comma both mark the decimals; leading zeros and outer spaces do not count. A sign, a
  // letter, a second point or a text without a digit other than zero gives no value.
  const digitsCase cases[] = {
      {"4.7", 470},   {"4,7", 470},  {"0.33", 330}, {"4700", 470},   {"328", 328},
      {"12345", 123}, {" 47 ", 470}, {"1000", 100}, {"0,0047", 470}, {"5.", 500},
      {"1e3", {}},    {"abc", {}},   {"", {}},      {"0", {}},       {"0.000", {}},
      {"-5", {}},     {"4.7.1", {}}, {"4.7k", {}},  {".", {}},
  };
  for (const digitsCase& c : cases)
    EXPECT_EQ(threeDigitValue(c.text), c.value) << c.text;
}

TEST(standardSeries, ATypedValueKeepsItsPowerOfTen) {
  struct decadeCase {
    std::string text;
    decadeValue value;
  };
  // The typed number is the digits times ten to the power: 0.33 is 330 * 10^-3 and 5100 is 510 *
  // 10^1. Further digits are cut, not rounded, so 999999 keeps 999 with power 3 and the digits
  // never reach 1000.
  const decadeCase cases[] = {
      {"5100", {510, 1}},   {"4.7", {470, -2}},    {"0.33", {330, -3}}, {"0,033", {330, -4}},
      {"1000", {100, 1}},   {"12345", {123, 2}},   {"1.05", {105, -2}}, {"5.", {500, -2}},
      {"999999", {999, 3}}, {"0.0047", {470, -5}}, {" 47 ", {470, -1}},
  };
  for (const decadeCase& c : cases)
    EXPECT_EQ(typedDecadeValue(c.text), c.value) << c.text;
  EXPECT_EQ(typedDecadeValue("abc"), std::nullopt);
}

} // namespace
