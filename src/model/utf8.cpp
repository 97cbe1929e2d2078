/*
 * Decodes the multi-byte UTF-8 sequence at a position into its code point and length, giving
 * nothing for ASCII, malformed or cut-off input.
 */
#include "utf8.h"

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::optional<std::pair<char32_t, std::size_t>> decodeUtf8At(std::string_view bytes,
                                                             std::size_t at) {
  // The caller must keep at below bytes.size(); it is not checked here.
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 0;
  char32_t c = 0, smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() - at < length)
    return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if (!isContinuation(next))
      return std::nullopt;
    c = c << 6 | (next & 0x3F);
  }
  // The lead byte does not rule these out: E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives
  // 0x110000.
  if (c < smallest || c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c))
    return std::nullopt;
  return std::pair{c, length};
}
