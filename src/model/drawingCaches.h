#pragma once

#include <deque>

#include "drawingDevice.h"

// The program-wide caches of drawing objects. Pens and fonts live for the whole run (a schematic
// uses few widths, colours and sizes, so the lists stay short); brushes are dropped whenever an
// area is destroyed. A deque keeps every entry at a fixed address while the list grows, so a
// device may hold on to the object it has selected.

struct drawingCaches {
  std::deque<penObject> pens;
  std::deque<fontObject> fonts;
  std::deque<brushObject> brushes;
};

drawingCaches& programDrawingCaches();

// The first pen with this device width and key, created when there is none.
const penObject& cachedPen(int deviceWidth, int style, colorRef color);
// The first font with this height and angle, created when there is none.
const fontObject& cachedFont(int height, int angle);
// The brush of this colour (all 32 bits), created when there is none.
const brushObject& cachedBrush(colorRef color);

// At program end: every pen and font goes.
void releasePenAndFontCaches();
// Whenever an area is destroyed: every brush goes, and the cache starts again empty.
void releaseBrushCache();
