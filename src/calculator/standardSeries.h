#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The preferred-number series of IEC 60063, E3 to E192, one decade each, held as three-digit
// numbers (the values times 100) in ascending order.
struct standardSeries {
  unsigned size; // the N of EN
  std::span<const std::uint16_t> values;
};

// E192, E96, E48, E24, E12, E6 and E3, in the order the standard-values page lists them.
extern const std::span<const standardSeries> standardSeriesList;

// The series value closest to value; on a tie the smaller one. 0 for an empty series.
unsigned nearestStandard(unsigned value, std::span<const std::uint16_t> series);

// A typed value as three significant digits and the power of ten they are multiplied by: 5100
// gives 510 and 1, 4.7 gives 470 and -2, 0.033 gives 330 and -4. The text is read as
// threeDigitValue reads it.
struct decadeValue {
  unsigned digits;
  int exponent;
  friend bool operator==(const decadeValue&, const decadeValue&) = default;
};
std::optional<decadeValue> typedDecadeValue(std::string_view text);

// A typed value as three significant digits (4.7, 4,7 and 4700 give 470; 0.33 gives 330): the
// whole text, blanks around it aside, must be a positive decimal number with a point or a comma.
// None for anything else (empty, zero, negative, an exponent or other text).
std::optional<unsigned> threeDigitValue(std::string_view text);
