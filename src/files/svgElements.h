#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/geometry.h"

class gpHaveText;
class gpLineAbs;
class graphPrimitive;

// Appends p's SVG element, every coordinate shifted by (dx, dy): a line for a segment (its label
// and crosses are written apart, by appendSegmentMarks), a circle or, for a circle with one cut, an
// arc path, a text element with the shown label, or a filled polygon. A text without a string
// writes nothing.
void appendSvgElement(std::u16string& out, const graphPrimitive& p, std::int32_t dx,
                      std::int32_t dy);

// Appends the text element of label, showing shown in color where the drawing shows it at one px
// per unit: at its laid-out place, in the face the drawing measures with, at the size that gives
// the label's cell height. A label not laid out yet stands on anchor, aligned by the reader.
void appendLabelElement(std::u16string& out, const gpHaveText& label, std::u16string_view shown,
                        colorRef color, docPoint anchor, std::int32_t dx, std::int32_t dy);

// The font size, in px, of a label of textSize (its cell height, ascent plus descent, in units):
// the em size the drawing's face has at that cell height, rounded as the drawing rounds it.
std::int64_t svgFontSize(std::int32_t textSize);

// Appends what the drawing shows of segment s besides its line, each element followed by a line
// feed: the two strokes of a cross, in crossColor, on each end the connectivity pass found open,
// then its label in labelColor.
void appendSegmentMarks(std::u16string& out, const gpLineAbs& s, colorRef crossColor,
                        colorRef labelColor, std::int32_t dx, std::int32_t dy);
