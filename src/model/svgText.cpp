/*
 * Turns strings and colours into pieces of SVG markup, as UTF-16 or ASCII text.
 */
#include "svgText.h"

#include <cstdio>

void appendAscii(std::u16string& out, std::string_view ascii) {
  for (char c : ascii)
    out.push_back(static_cast<unsigned char>(c));
}

std::string svgColor(colorRef color) {
  char text[8];
  // The low byte is written first, so 0x0000FF becomes "#ff0000"; its seven characters and the
  // terminator fill text.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFFu, (color >> 8) & 0xFFu,
                (color >> 16) & 0xFFu);
  return text;
}

void appendEscaped(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u'&')
      appendAscii(out, "&amp;");
    else if (c == u'<')
      appendAscii(out, "&lt;");
    else
      out.push_back(c);
  }
}
