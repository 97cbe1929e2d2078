#include "valueText.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "calculatorFailure.h"

const std::array<double, prefixCount> prefixFactors = {1e12, 1e9,  1e6,  1e3,  1.0,
                                                       1e-3, 1e-6, 1e-9, 1e-12};

namespace {

// Rows hold at most this many characters of what was typed.
constexpr std::size_t fieldLength = 31;
constexpr double largestShown = 1e23;
constexpr double smallestShown = 1e-23;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

// The number is read as the C library reads "%lf" (leading blanks skipped, a sign, digits with a
// decimal point and an exponent; what follows is ignored), but independently of the locale the
// program runs in.
double readValue(std::string_view text, int prefixIndex) {
  std::string field(text.substr(0, fieldLength));
  if (const auto comma = field.find(','); comma != std::string::npos)
    field[comma] = '.';
  std::size_t start = 0;
  while (start < field.size() && isBlank(field[start]))
    ++start;
  if (start < field.size() && field[start] == '+')
    ++start;
  double value = 0;
  const char* first = field.data() + start;
  const auto [end, error] = std::from_chars(first, field.data() + field.size(), value);
  if (error != std::errc() || end == first)
    throw calculatorFailure{0};
  if (prefixIndex >= 0 && prefixIndex < prefixCount)
    value *= prefixFactors[static_cast<std::size_t>(prefixIndex)];
  return value;
}

shownValue showValue(double value) {
  int prefix = prefixCount - 1;
  for (int k = 0; k < prefixCount; ++k)
    if (prefixFactors[static_cast<std::size_t>(k)] <= value) {
      prefix = k;
      break;
    }
  std::array<char, 64> digits{};
  const double scaled = value / prefixFactors[static_cast<std::size_t>(prefix)];
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), scaled,
                                          std::chars_format::fixed, 6);
  return {prefix, error == std::errc() ? std::string(digits.data(), end) : std::string()};
}

bool isShowable(double value) {
  return !std::isnan(value) && value >= -largestShown && value <= largestShown &&
         std::fabs(value) >= smallestShown;
}
