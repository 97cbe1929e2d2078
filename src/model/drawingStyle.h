#pragma once

#include "geometry.h"

class graphPrimitive;

// The colour selected primitives and handles are drawn in unless the user chose another.
constexpr colorRef defaultSelectionColor = 0x005858FF;

// The user's drawing choices: what a primitive drawn with a creation tool takes, and the colour
// the selection is drawn in. The editor reads them from the settings; the values here are those of
// a first run.
struct drawingStyle {
  colorRef drawingColor = 0;     // plain lines, circles, areas and texts
  colorRef linksColor = 0;       // wires and pins
  int lineWidth = 1;             // pen width of plain lines
  colorRef selectionColor = defaultSelectionColor;
};

// Gives a primitive a creation tool has just made the colour of its kind (a circle stays black)
// and, for a plain line, the pen width.
void applyStyle(graphPrimitive& primitive, const drawingStyle& style);
