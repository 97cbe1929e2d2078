/*
 * Builds SVG markup by appending UTF-16 to the caller's string, with markup going in unchanged and
 * document text escaped.
 */
#include "svgText.h"

#include <cstdio>

void appendAscii(std::u16string& out, std::string_view ascii) {
  // The cast stops a signed char above 0x7F from widening to 0xFFxx.
  for (char c : ascii)
    out.push_back(static_cast<unsigned char>(c));
}

std::string svgColor(colorRef color) {
  // Exactly seven characters and the terminating zero; red is the low byte, so 0x00FF8000 gives
  // "#0080ff".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFFu, (color >> 8) & 0xFFu,
                (color >> 16) & 0xFFu);
  return text;
}

void appendEscaped(std::u16string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A lone '>' passes unchanged; in "a]]>" the one at index 3 finds "]]" at 1 and 2 and is
    // escaped.
    if (c == u'&')
      appendAscii(out, "&amp;");
    else if (c == u'<')
      appendAscii(out, "&lt;");
    else if (c == u'>' && i >= 2 && text.substr(i - 2, 2) == u"]]")
      appendAscii(out, "&gt;"); // "]]>" may not stand in XML text
    else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
      out.push_back(u'\uFFFD'); // XML has no way to write these, not even as references
    else
      out.push_back(c);
  }
}
