#include "colorCode.h"

#include <cstddef>
#include <string_view>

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

constexpr int firstOptionalBand = 3;
// The coefficient's unit ends in the Cyrillic capital Es, as the program has always shown it.
constexpr std::u16string_view coefficientUnit = u" ppm/\u00B0\u0421";

bool isColor(int color) { return color >= 0 && color < bandColorCount; }

const bandColor& colorAt(int color) { return bandColors[static_cast<std::size_t>(color)]; }

std::u16string widen(std::string_view text) { return {text.begin(), text.end()}; }

std::u16string decimal(unsigned value) { return widen(std::to_string(value)); }

// The resistance of digits followed by exponent zeros, in the largest of Ω, kΩ, MΩ and GΩ that
// leaves an integer part.
std::u16string resistanceText(unsigned digits, int digitCount, int exponent) {
  const int magnitude = exponent + digitCount;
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
    fraction.insert(0, static_cast<std::size_t>(-exponent) - fraction.size(), u'0');
    text = decimal(digits / divisor) + u'.' + fraction;
  }
  return text + std::u16string(unit);
}

} // namespace

int normalizeBands(bandChoices& choices) {
  int count = firstOptionalBand;
  bool ended = false;
  for (int band = firstOptionalBand; band < bandCount; ++band) {
    int& choice = choices[static_cast<std::size_t>(band)];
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
  const int digitCount = count >= 5 ? 3 : 2;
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
  std::u16string text = resistanceText(digits, digitCount, colorAt(multiplier).multiplierExponent);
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
