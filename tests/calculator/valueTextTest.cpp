/*
 * Checks how a row's text and prefix become a number, how a result gets its prefix and text, and
 * which results are shown at all. A prefix is an index whose factor falls by 1000 per step, from
 * 1e12 at 0 to 1e-12 at 8, while noPrefix leaves the number as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calculator/calculatorFailure.h"
#include "calculator/valueText.h"

namespace {

TEST(valueText, ReadsADecimalNumberWithPointOrCommaTimesThePrefix) {
  struct readCase {
    std::string text;
    int prefix;
    double value;
  };
  // Reading stops at the first character that cannot continue the number, so 12abc gives 12 and
  // 1,5,2 gives 1.5.
  const readCase cases[] = {
      {"1", 3, 1000},
      {"2,5", noPrefix, 2.5},
      {"2.5", 6, 2.5e-6},
      {"  +3", noPrefix, 3},
      {"1e3", noPrefix, 1000},
      {"12abc", 0, 12e12},
      {"7", -1, 7},
      {"7", prefixCount, 7}, // no chooser selection: as read
      {"1,5,2", noPrefix, 1.5},
      // Only the first 31 characters count: the 5 in the 32nd place is never read.
      {std::string(31, '0') + "5", noPrefix, 0},
  };
  for (const readCase& c : cases)
    EXPECT_DOUBLE_EQ(readValue(c.text, c.prefix), c.value) << c.text;
}

TEST(valueText, ARowWithoutANumberFails) {
  // The number has to come first: the 5 in k5 is not searched for.
  for (const char* text : {"", "   ", "abc", ",", "-", "k5"})
    EXPECT_THROW(readValue(text, noPrefix), calculatorFailure) << text;
}

TEST(valueText, AResultTakesTheLargestPrefixNotAboveIt) {
  struct showCase {
    double value;
    int prefix;
    std::string text;
  };
  // 0.02 is at least 1e-3 but below 1, so it takes prefix 5 and shows 20.
  const showCase cases[] = {
      {500, noPrefix, "500.000000"},
      {5032.9212, 3, "5.032921"},
      {1e12, 0, "1.000000"},
      {2.5e13, 0, "25.000000"},
      {0.02, 5, "20.000000"},
      {3.3e-13, 8, "0.330000"},
      {0, 8, "0.000000"},               // nothing fits: p
      {-5, 8, "-5000000000000.000000"}, // nor for a negative value
  };
  for (const showCase& c : cases) {
    const shownValue shown = showValue(c.value);
    EXPECT_EQ(shown.prefix, c.prefix) << c.value;
    EXPECT_EQ(shown.text, c.text) << c.value;
  }
}

TEST(valueText, OnlyResultsWithinTheShownRangeAreShown) {
  for (const double shown : {1e23, -1e23, 1e-23, -1e-23, 250.0, -3.0})
    EXPECT_TRUE(isShowable(shown)) << shown;
  // The limits themselves are shown, whatever the sign; zero lies below the lower one.
  for (const double hidden :
       {1.1e23, -1.1e23, 0.9e-23, 0.0, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(isShowable(hidden)) << hidden;
}

} // namespace
