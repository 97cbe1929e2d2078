#pragma once

#include "geometry.h"

// The values new primitives and their drawing read. The settings store loads them at start-up and
// keeps them current; the model only reads them. The initial values are those of a first run.
struct primitiveDefaults {
  colorRef defaultColor = 0;            // colour of new primitives
  colorRef linksColor = 0;              // colour of new wires and pins
  colorRef selectionColor = 0x005858FF; // colour of selected primitives and of handles
  int defaultLineWidth = 1;             // pen width of new plain lines
};

primitiveDefaults& currentPrimitiveDefaults();
