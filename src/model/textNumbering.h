#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gpText.h"

// A designator: one or more ASCII letters followed by '?' (not numbered yet) or by decimal digits
// (R?, R12, IC3, Q?), and nothing else.
struct designatorText {
  std::u16string prefix;  // the letters
  std::uint32_t number;   // 0 for '?'
};

// The designator a text holds; none for any other text ("Common-emitter stage", "R1a", "1k").
// A number too large for 32 bits is no designator.
std::optional<designatorText> readDesignator(std::u16string_view text);

// Numbers the unnumbered designators (R?, C?) of each prefix, in list order, with the lowest
// numbers that no fixed designator of the same prefix (R1, R7) holds: R1, R?, R? show R1, R2, R3.
// Only designators take part; a '?' in any other text shows as it is. Texts that get a number, or
// lose one, are laid out anew.
void numberTextSeries(const std::vector<gpText*>& texts);
