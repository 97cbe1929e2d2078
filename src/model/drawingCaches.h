#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "drawingDevice.h"

// The program-wide caches of drawing objects. Pens and fonts live for the whole run; brushes are
// dropped whenever an area is destroyed. Each list keeps its entries in creation order, and a
// deque keeps every entry at a fixed address while the list grows, so a device may hold on to the
// object it has selected. A drawing of many colours makes long lists, so each list has a hash
// index from its key to the entry.
struct drawingCaches {
  std::deque<penObject> pens;
  std::deque<fontObject> fonts;
  std::deque<brushObject> brushes;

  std::unordered_map<std::uint64_t, const penObject*> penIndex;   // device width and key
  std::unordered_map<std::uint64_t, const fontObject*> fontIndex; // height and angle
  std::unordered_map<colorRef, const brushObject*> brushIndex;
};

drawingCaches& programDrawingCaches();

// The pen with this device width and key, created when there is none.
const penObject& cachedPen(int deviceWidth, int style, colorRef color);
// The font with this height and angle, created when there is none.
const fontObject& cachedFont(int height, int angle);
// The brush of this colour (all 32 bits), created when there is none.
const brushObject& cachedBrush(colorRef color);

// At program end: every pen and font goes.
void releasePenAndFontCaches();
// Whenever an area is destroyed: every brush goes, and the cache starts again empty.
void releaseBrushCache();
