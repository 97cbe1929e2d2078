/*
 * Reduces typed text to three digits and a power of ten, and finds the table entry closest to a
 * three-digit number. typedDecadeValue parses in one pass over the characters; threeDigitValue
 * keeps just its digits, which lie on the same 100 to 999 scale as the tables and so can go
 * straight to nearestStandard. The exported list is a view of constant tables, so nothing has to
 * be set up before use.
 */
#include "standardSeries.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<std::uint16_t, 3> e3 = {100, 220, 470};

constexpr std::array<std::uint16_t, 6> e6 = {100, 150, 220, 330, 470, 680};

constexpr std::array<std::uint16_t, 12> e12 = {100, 120, 150, 180, 220, 270,
                                               330, 390, 470, 560, 680, 820};

constexpr std::array<std::uint16_t, 24> e24 = {100, 110, 120, 130, 150, 160, 180, 200,
                                               220, 240, 270, 300, 330, 360, 390, 430,
                                               470, 510, 560, 620, 680, 750, 820, 910};

constexpr std::array<std::uint16_t, 48> e48 = {
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};

constexpr std::array<std::uint16_t, 96> e96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

constexpr std::array<std::uint16_t, 192> e192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// The spans point into the arrays above, which live for the whole run, so a copied entry stays
// valid.
constexpr std::array<standardSeries, 7> allSeries = {{
    {192, e192},
    {96, e96},
    {48, e48},
    {24, e24},
    {12, e12},
    {6, e6},
    {3, e3},
}};

constexpr unsigned significantDigits = 3;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

const std::span<const standardSeries> standardSeriesList = allSeries;

// A later entry must be strictly nearer to replace an earlier one: 110 in E12 is 10 away from both
// 100 and 120 and gives 100. The smaller value wins a tie because the tables ascend.
unsigned nearestStandard(unsigned value, std::span<const std::uint16_t> series) {
  unsigned best = 0;
  // Negative until an entry has been measured, so the first one is taken whatever its distance.
  long bestDistance = -1;
  for (const std::uint16_t entry : series) {
    // Signed, since an unsigned difference would wrap round for entries above value.
    const long distance = std::labs(static_cast<long>(value) - static_cast<long>(entry));
    if (bestDistance < 0 || distance < bestDistance) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<unsigned> threeDigitValue(std::string_view text) {
  const auto value = typedDecadeValue(text);
  return value ? std::optional(value->digits) : std::nullopt;
}

// Works on the digits themselves, so that no binary rounding can turn 4.7 into 469. The
// magnitude counts the integer digits from the first significant one, or less one for each zero
// that leads the fraction: the value is 0.ddd times ten to it.
std::optional<decadeValue> typedDecadeValue(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  unsigned value = 0;
  unsigned taken = 0;
  int magnitude = 0;
  bool anyDigit = false;
  bool separatorSeen = false;
  for (const char c : text) {
    if (c == '.' || c == ',') {
      if (separatorSeen)
        return std::nullopt;
      separatorSeen = true;
    } else if (c >= '0' && c <= '9') {
      anyDigit = true;
      // Zeros count once a non-zero digit has come before them. In 0.033 the zero before the point
      // changes nothing, the one after it takes magnitude to -1, and the two threes leave it
      // there.
      const bool significant = value > 0 || c != '0';
      if (significant && !separatorSeen)
        ++magnitude;
      else if (!significant && separatorSeen)
        --magnitude;
      // Digits past the third are dropped, not rounded, but those before the separator still raise
      // magnitude: 47999 gives 479 with magnitude 5, so exponent 2.
      if (significant && taken < significantDigits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        ++taken;
      }
    } else {
      return std::nullopt;
    }
  }
  // Zero has no first significant digit, so 0.00 ends here, as do blank text and a lone point.
  if (!anyDigit || value == 0)
    return std::nullopt;
  // Short input is padded to the common scale: 4.7 leaves 47 with magnitude 1 and becomes 470 with
  // exponent 1 - 3 = -2.
  for (; taken < significantDigits; ++taken)
    value *= 10;
  return decadeValue{value, magnitude - static_cast<int>(significantDigits)};
}
