/*
 * Checks how readComponentValue turns values as people write them on drawings into the text SPICE
 * reads and a number in base units, and which texts it refuses.
 */
#include <gtest/gtest.h>

#include "circuit/spiceValue.h"

namespace {

TEST(spiceValue, DrawingNotationsBecomeWhatSpiceReads) {
  struct valueCase {
    std::u16string text;
    bool resistor;
    const char* spice; // nullptr: not a value
    double number;
  };
  // A unit letter between digits stands for the decimal point, so 4k7 is 4.7k. M is mega for
  // resistors and milli otherwise. A line break is refused, since it would start a new line in the
  // deck.
  const valueCase cases[] = {
      {u"4k7", true, "4.7k", 4700},       {u"1M", true, "1Meg", 1e6},
      {u"1M5", true, "1.5Meg", 1.5e6},    {u"1M", false, "1m", 1e-3},
      {u"4.7\u00B5F", false, "4.7u", 4.7e-6}, {u"4.7\u03BCF", false, "4.7u", 4.7e-6},
      {u"100nF", false, "100n", 1e-7},    {u"2200u", false, "2200u", 2.2e-3},
      {u"470", true, "470", 470},         {u"4R7", true, "4.7", 4.7},
      {u"10\u03A9", true, "10", 10},      {u"1,5k", true, "1.5k", 1500},
      {u".5", false, "0.5", 0.5},         {u"1meg", true, "1Meg", 1e6},
      {u"9V", false, "9", 9},             {u"3V3", false, "3.3", 3.3},
      {u"1mA", false, "1m", 1e-3},        {u" 10k ", true, "10k", 1e4},
      {u"10 k", true, nullptr, 0},        {u"k", true, nullptr, 0},
      {u"", true, nullptr, 0},            {u"1k\n.control", true, nullptr, 0},
      {u"230V/9V", false, nullptr, 0},    {u"BC547", false, nullptr, 0},
      {u"-5V", false, nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto read = readComponentValue(c.text, c.resistor);
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    ASSERT_EQ(read.has_value(), c.spice != nullptr);
    if (read) {
      EXPECT_EQ(read->text, c.spice);
      EXPECT_NEAR(read->number, c.number, c.number * 1e-9);
    }
  }
  // The third argument allows a sign, which the table's -5V shows is refused without it; a plus is
  // dropped.
  EXPECT_EQ(readComponentValue(u"-12V", false, true)->text, "-12");
  EXPECT_EQ(readComponentValue(u"+5V", false, true)->text, "5");
}

} // namespace
