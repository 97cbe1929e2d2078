#pragma once

#include <array>
#include <cstdint>
#include <string>

// Resistor colour codes. Colours by index: 0 black, 1 brown, 2 red, 3 orange, 4 yellow, 5 green,
// 6 blue, 7 violet, 8 gray, 9 white, 10 silver, 11 gold; -1 is no band.
constexpr int bandColorCount = 12;
constexpr int bandCount = 6;

struct bandColor {
  std::uint32_t value;             // drawn colour, 0x00BBGGRR
  int multiplierExponent;          // the power of ten a multiplier band of this colour means
  const char* tolerance;           // percent, "?" where the colour is no tolerance
  unsigned temperatureCoefficient; // ppm/K; 0 where the colour is no coefficient
};
extern const std::array<bandColor, bandColorCount> bandColors;

// The selection of the six band choosers: band 1 lists brown to white, bands 2 and 3 black to
// white, bands 4 to 6 "none" followed by all twelve colours.
using bandChoices = std::array<int, bandCount>;

// The optional bands 4 to 6 form an unbroken run: every chooser after the first "none" among them
// is set to "none". Returns the number of bands, 3 to 6.
int normalizeBands(bandChoices& choices);

// The band colours the choices stand for.
std::array<int, bandCount> bandColorsOf(const bandChoices& choices);

// What the first count bands (3 to 6) of colours encode, for example "4.7 kΩ  5%" or
// "222 Ω  1% 100 ppm/°С". Empty when a band the code needs has no colour.
std::u16string decodeBands(const std::array<int, bandCount>& colors, int count);
