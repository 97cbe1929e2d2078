#pragma once

#include <optional>
#include <string>
#include <string_view>

// A component value as SPICE reads it. SPICE ignores what follows a scale letter and reads M as
// milli, so the drawing's notations are rewritten: the scale letter standing for the decimal
// point (4k7, 1M5, 4R7, 3V3), M on a resistor (1M is 1Meg), µ for micro (4.7µF is 4.7u), and the
// unit after the number (100nF, 10Ω, 9V) dropped.
struct spiceNumber {
  double number = 0;  // the value in base units
  std::string text;   // what the netlist writes: digits, a decimal point and a SPICE scale suffix
};

// Reads a value such as 4k7, 1M5, 100nF, 4.7µF, 0.1, 1,5V, 10Ω or +12V (a sign only when
// signed); M is mega on a resistor and milli otherwise. None for anything else.
std::optional<spiceNumber> readComponentValue(std::u16string_view text, bool resistor,
                                              bool signedValue = false);

// A number as the netlist writes it, six significant digits, whatever the locale.
std::string spiceNumberText(double number);
