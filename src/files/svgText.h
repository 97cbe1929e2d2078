#pragma once

#include <string>
#include <string_view>

#include "model/geometry.h"

// Pieces of SVG text that every primitive's element uses. Elements are written as UTF-16.

void appendAscii(std::u16string& out, std::string_view ascii);
// "#rrggbb" in lower-case hexadecimal from a 0x00BBGGRR colour.
std::string svgColor(colorRef color);
// Text content with '&' and '<' written as entities. Characters that XML cannot hold at all
// (control characters from a damaged file) become U+FFFD, so that the file stays readable.
void appendEscaped(std::u16string& out, std::u16string_view text);
