#pragma once

#include <array>
#include <string>
#include <string_view>

// The unit prefixes every unit chooser offers, top to bottom: T, G, M, k, none, m, u, n, p.
constexpr int prefixCount = 9;
constexpr int noPrefix = 4; // the bare unit, which a new chooser shows
extern const std::array<double, prefixCount> prefixFactors;

// The value a row holds in base units: its text read as a decimal number (a comma serves as the
// decimal point) times the factor of the chosen prefix; a prefix index outside 0 to 8 leaves the
// number as read. Throws calculatorFailure when the text is empty or does not begin with a number.
double readValue(std::string_view text, int prefixIndex);

// How a result is shown: the largest prefix whose factor does not exceed the value (p for zero
// and negative values) and the value in that prefix with six decimals.
struct shownValue {
  int prefix = noPrefix;
  std::string text;
};
shownValue showValue(double value);

// Whether a formula's result may be shown: neither beyond ±1e23 nor closer to zero than 1e-23,
// and a number.
bool isShowable(double value);
