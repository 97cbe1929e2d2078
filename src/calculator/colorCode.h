#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// A resistance of digits times ten to the exponent in the largest of Ω, kΩ, MΩ and GΩ that leaves
// an integer part, with every digit shown: 470 and 1 give "4.70 kΩ".
std::u16string resistanceText(unsigned digits, int exponent);
// The same without the zeros that end the digits: 510 and 1 give "5.1 kΩ", 100 and -2 "1 Ω".
std::u16string shortResistanceText(unsigned digits, int exponent);

// The tolerances a resistor can be marked with, widest first: no band (20%), then the colours
// whose band means a tolerance.
struct toleranceChoice {
  int color;           // -1: no tolerance band
  const char* percent; // "20", "10", "5", ...
};
extern const std::span<const toleranceChoice> toleranceChoices;

// A typed resistance in ohms: a decimal number (a point or a comma before its fraction) followed
// by an optional prefix R, k, K, M or G and an optional "Ω" or "ohm", or the prefix in place of
// the decimal point ("4k7", "0R22"). Blanks around the parts are allowed. None for anything else,
// and for zero or a negative value.
std::optional<double> readResistance(std::u16string_view text);

// The bands that mark a resistance with a tolerance (a colour of toleranceChoices): two digits
// and a multiplier, with the tolerance band after them, or three digits for a tolerance of 2% or
// tighter and for a value that needs them. The colours of the bands beyond count are -1. None
// when the bands cannot give the value exactly: more than three significant digits, a multiplier
// beyond silver to white, or three digits without a tolerance band.
struct bandMarking {
  std::array<int, bandCount> colors;
  int count;
};
std::optional<bandMarking> encodeBands(double ohms, int toleranceColor);

// The choosers' selection that shows the bands, the inverse of bandColorsOf.
bandChoices choicesOf(const bandMarking& marking);
