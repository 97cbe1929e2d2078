#pragma once

#include <cstdint>
#include <string>

class graphPrimitive;

// Appends p's SVG element, every coordinate shifted by (dx, dy): a line for a segment (its label
// is not exported), a circle or, for a circle with one cut, an arc path, a text element with the
// shown label, or a filled polygon. A text without a string writes nothing.
void appendSvgElement(std::u16string& out, const graphPrimitive& p, std::int32_t dx,
                      std::int32_t dy);
