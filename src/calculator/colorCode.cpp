/*
 * Converts resistances between typed text, ohms, colour bands and chooser positions. For marking,
 * readResistance turns text into ohms, encodeBands picks digit, multiplier and tolerance colours,
 * and choicesOf shifts those into chooser positions. For reading, normalizeBands trims the choices
 * and gives the band count, bandColorsOf turns them back into colours, and decodeBands builds the
 * text through resistanceText. The directions share the colour index, which is also the digit for
 * 0 to 9 and the subscript into bandColors. Failures come back as an empty optional or an empty
 * string.
 */
#include "colorCode.h"

#include <cmath>
#include <cstddef>
#include <string_view>

// The row order is the colour index, so rows must not be moved: encodeBands stores a digit
// directly as a colour, and multiplierColor computes the row for an exponent instead of searching
// this column. A "?" tolerance is shown as it stands.
const std::array<bandColor, bandColorCount> bandColors = {{
    {0x000000, 0, "?", 0},
    {0x004181, 1, "1", 100},
    {0x0000FF, 2, "2", 50},
    {0x0081FF, 3, "?", 15},
    {0x00FFFF, 4, "?", 25},
    {0x00FF00, 5, "0.5", 0},
    {0xFF3B3B, 6, "0.25", 10},
    {0xFD27DD, 7, "0.1", 5},
    {0x808080, 8, "0.05", 0},
    {0xFFFFFF, 9, "?", 1},
    {0xC6C6C6, -2, "10", 0},
    {0x00A5A5, -1, "5", 0},
}};

namespace {

// Zero-based, so it is also the number of bands that must be present: two digits and a multiplier.
constexpr int firstOptionalBand = 3;
// The coefficient's unit ends in the Cyrillic capital Es, as the program has always shown it.
constexpr std::u16string_view coefficientUnit = u" ppm/\u00B0\u0421";

bool isColor(int color) { return color >= 0 && color < bandColorCount; }

const bandColor& colorAt(int color) { return bandColors[static_cast<std::size_t>(color)]; }

// Widens char by char, which is right for ASCII only; the table's percentages and std::to_string
// results are ASCII.
std::u16string widen(std::string_view text) { return {text.begin(), text.end()}; }

std::u16string decimal(unsigned value) { return widen(std::to_string(value)); }

// Zero counts as one digit, matching the way it is printed.
int digitCountOf(unsigned digits) {
  int count = 1;
  for (; digits >= 10; digits /= 10)
    ++count;
  return count;
}

} // namespace

std::u16string resistanceText(unsigned digits, int exponent) {
  // The number of digits before the decimal point in plain ohms. For 470 and 1 it is 4, so the
  // unit becomes kΩ and the exponent 1 - 3 = -2, which puts the point two digits from the right:
  // "4.70 kΩ".
  const int magnitude = exponent + digitCountOf(digits);
  std::u16string_view unit = u" \u03A9";
  if (magnitude > 9) {
    unit = u" G\u03A9";
    exponent -= 9;
  } else if (magnitude > 6) {
    unit = u" M\u03A9";
    exponent -= 6;
  } else if (magnitude > 3) {
    unit = u" k\u03A9";
    exponent -= 3;
  }
  std::u16string text;
  if (exponent >= 0) {
    text = decimal(digits) + std::u16string(static_cast<std::size_t>(exponent), u'0');
  } else {
    unsigned divisor = 1;
    for (int k = 0; k < -exponent; ++k)
      divisor *= 10;
    std::u16string fraction = decimal(digits % divisor);
    // The remainder loses its leading zeros as a number, so they are put back: 105 with exponent
    // -2 leaves 5, which must read "05" to give 1.05 and not 1.5.
    fraction.insert(0, static_cast<std::size_t>(-exponent) - fraction.size(), u'0');
    text = decimal(digits / divisor) + u'.' + fraction;
  }
  return text + std::u16string(unit);
}

std::u16string shortResistanceText(unsigned digits, int exponent) {
  // The test for at least 10 keeps a zero value from looping forever, since 0 % 10 is also 0.
  for (; digits >= 10 && digits % 10 == 0; digits /= 10)
    ++exponent;
  return resistanceText(digits, exponent);
}

namespace {

constexpr toleranceChoice tolerances[] = {{-1, "20"}, {10, "10"},  {11, "5"},  {2, "2"},   {1, "1"},
                                          {5, "0.5"}, {6, "0.25"}, {7, "0.1"}, {8, "0.05"}};

// The text without its blanks, which may stand between a number and its prefix or unit.
std::u16string withoutBlanks(std::u16string_view text) {
  std::u16string kept;
  for (const char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\u00A0')
      kept += c;
  return kept;
}

// The power of ten a prefix letter stands for; none for a character that is no prefix.
std::optional<int> prefixExponent(char16_t c) {
  switch (c) {
  case u'R':
  case u'r':
    return 0;
  case u'k':
  case u'K':
    return 3;
  // Only the capital is mega; a small m is no prefix, so "4m7" is rejected.
  case u'M':
    return 6;
  case u'G':
    return 9;
  default:
    return std::nullopt;
  }
}

// The digits of a decimal number with at most one point or comma; none when there are none.
std::optional<double> readDecimal(std::u16string_view text) {
  std::string ascii;
  for (const char16_t c : text) {
    if (c >= u'0' && c <= u'9')
      ascii += static_cast<char>(c);
    else if ((c == u'.' || c == u',') && ascii.find('.') == std::string::npos)
      ascii += '.';
    else
      return std::nullopt;
  }
  if (ascii.find_first_of("0123456789") == std::string::npos)
    return std::nullopt;
  return std::stod(ascii);
}

// The multiplier band's colour for a power of ten: silver -2, gold -1, black to white 0 to 9.
std::optional<int> multiplierColor(int exponent) {
  if (exponent < -2 || exponent > 9)
    return std::nullopt;
  return exponent >= 0 ? exponent : exponent == -1 ? 11 : 10;
}

// The value as an integer of exactly digitCount digits times a power of ten, when it is one.
std::optional<std::pair<unsigned, int>> significantDigits(double ohms, int digitCount) {
  // The smallest integer with digitCount digits. With two digits, 4700 gives exponent 3 - 1 = 2
  // and scaled 47; 4750 gives 47.5, which is refused here and needs three digits.
  const double lowest = std::pow(10.0, digitCount - 1);
  int exponent = static_cast<int>(std::floor(std::log10(ohms))) - (digitCount - 1);
  double scaled = ohms / std::pow(10.0, exponent);
  // The logarithm may miss a whole power of ten by a rounding step.
  if (std::round(scaled) >= 10 * lowest)
    scaled = ohms / std::pow(10.0, ++exponent);
  else if (std::round(scaled) < lowest)
    scaled = ohms / std::pow(10.0, --exponent);
  const double rounded = std::round(scaled);
  // The relative margin absorbs the binary error of values such as 0.22 without letting a real
  // further digit through. The range test keeps the first digit from being zero, which choicesOf
  // relies on because band 1 has no black.
  if (std::abs(rounded - scaled) > 1e-6 * rounded || rounded < lowest || rounded >= 10 * lowest)
    return std::nullopt;
  return std::pair{static_cast<unsigned>(rounded), exponent};
}

} // namespace

const std::span<const toleranceChoice> toleranceChoices = tolerances;

std::optional<double> readResistance(std::u16string_view typed) {
  std::u16string number = withoutBlanks(typed);
  // The unit is removed first, so that the first character left that is neither digit nor
  // separator can only be a prefix or an error.
  for (const std::u16string_view unit : {u"\u03A9", u"ohm", u"Ohm"})
    if (number.ends_with(unit)) {
      number.resize(number.size() - unit.size());
      break;
    }
  int exponent = 0;
  if (const auto letter = number.find_first_not_of(u"0123456789.,");
      letter != std::u16string::npos) {
    const auto prefix = prefixExponent(number[letter]);
    const std::u16string after = number.substr(letter + 1);
    // Cuts the number before the letter; "after" was copied beforehand. In "4k7" this leaves "4",
    // then ".7" is appended and the exponent 3 gives 4700. "4.7k" has nothing after its letter and
    // keeps its own point, while "4.7k7" would have two and is refused.
    number.resize(letter);
    // "4k7": the letter stands where the decimal point would.
    if (!prefix || after.find_first_not_of(u"0123456789") != std::u16string::npos ||
        (!after.empty() && number.find_first_of(u".,") != std::u16string::npos))
      return std::nullopt;
    exponent = *prefix;
    if (!after.empty())
      number += u'.' + after;
  }
  const auto value = readDecimal(number);
  if (!value || *value <= 0)
    return std::nullopt;
  return *value * std::pow(10.0, exponent);
}

std::optional<bandMarking> encodeBands(double ohms, int toleranceColor) {
  // Written as a negated comparison so that NaN is refused too; the logarithm in significantDigits
  // needs a positive finite value.
  if (!(ohms > 0) || !std::isfinite(ohms))
    return std::nullopt;
  // Colours other than silver and gold mean a tolerance of 2% or tighter and go straight to three
  // digits.
  const bool precise = toleranceColor >= 0 && toleranceColor < bandColorCount &&
                       toleranceColor != 10 && toleranceColor != 11;
  auto digits = precise ? std::nullopt : significantDigits(ohms, 2);
  // Two digits cannot take silver or gold: their multiplier band offers black to white only.
  if (digits && digits->second < 0)
    digits.reset();
  int digitCount = 2;
  if (!digits) {
    // Also the second attempt for small values: 4.7 with gold tolerance was 47 and -1, and becomes
    // 470 and -2, a silver multiplier.
    digits = significantDigits(ohms, 3);
    digitCount = 3;
  }
  // Three digits and a multiplier alone would make four bands, which decodeBands reads as two
  // digits, a multiplier and a tolerance.
  if (!digits || (digitCount == 3 && toleranceColor < 0))
    return std::nullopt;
  const auto multiplier = multiplierColor(digits->second);
  if (!multiplier)
    return std::nullopt;
  bandMarking marking{{-1, -1, -1, -1, -1, -1}, digitCount + 1};
  unsigned rest = digits->first;
  // Fills from the last digit back, since rest gives up its lowest digit first: 47 puts 7 in band
  // 2, then 4 in band 1.
  for (int band = digitCount - 1; band >= 0; --band, rest /= 10)
    marking.colors[static_cast<std::size_t>(band)] = static_cast<int>(rest % 10);
  marking.colors[static_cast<std::size_t>(digitCount)] = *multiplier;
  if (toleranceColor >= 0)
    marking.colors[static_cast<std::size_t>(marking.count++)] = toleranceColor;
  return marking;
}

bandChoices choicesOf(const bandMarking& marking) {
  bandChoices choices{};
  for (std::size_t band = 0; band < choices.size(); ++band) {
    const int color = static_cast<int>(band) < marking.count ? marking.colors[band] : -1;
    // The difference between a list position and a colour: band 1 starts at brown (1), bands 2 and
    // 3 at black (0), and the optional bands at "none" (-1). An absent band therefore becomes
    // position 0. bandColorsOf adds the same offsets, so the two must change together.
    const int offset = band == 0 ? 1 : band < firstOptionalBand ? 0 : -1;
    choices[band] = color - offset;
  }
  return choices;
}

int normalizeBands(bandChoices& choices) {
  int count = firstOptionalBand;
  bool ended = false;
  for (int band = firstOptionalBand; band < bandCount; ++band) {
    int& choice = choices[static_cast<std::size_t>(band)];
    // Once a "none" is met, the later choices are cleared: 5, 0, 3 in bands 4 to 6 becomes 5, 0, 0
    // and the count is 4.
    if (ended || choice == 0) {
      ended = true;
      choice = 0;
    } else {
      ++count;
    }
  }
  return count;
}

std::array<int, bandCount> bandColorsOf(const bandChoices& choices) {
  std::array<int, bandCount> colors{};
  for (std::size_t band = 0; band < colors.size(); ++band) {
    const int offset = band == 0 ? 1 : band < firstOptionalBand ? 0 : -1;
    colors[band] = choices[band] + offset;
  }
  return colors;
}

std::u16string decodeBands(const std::array<int, bandCount>& colors, int count) {
  // The count alone decides the layout: bands 4, 7, 2, 11 are 47 times 10², "4.7 kΩ  5%", whereas
  // with five or six bands the third is a digit and the later ones move up by one.
  const int digitCount = count >= 5 ? 3 : 2;
  // Checked before any lookup, because colorAt does no range check and -1 stands for no band.
  for (int band = 0; band < count; ++band)
    if (!isColor(colors[static_cast<std::size_t>(band)]))
      return {};
  unsigned digits = 0;
  for (int band = 0; band < digitCount; ++band) {
    const int color = colors[static_cast<std::size_t>(band)];
    if (color > 9)
      return {}; // silver and gold are no digits
    digits = digits * 10 + static_cast<unsigned>(color);
  }
  const int multiplier = colors[static_cast<std::size_t>(digitCount)];
  std::u16string text = resistanceText(digits, colorAt(multiplier).multiplierExponent);
  if (count >= 4)
    text +=
        u"  " + widen(colorAt(colors[static_cast<std::size_t>(digitCount + 1)]).tolerance) + u'%';
  if (count == 6) {
    const unsigned coefficient = colorAt(colors[5]).temperatureCoefficient;
    text += u' ' + (coefficient ? decimal(coefficient) : std::u16string(u"?")) +
            std::u16string(coefficientUnit);
  }
  return text;
}
