#include "drawingCaches.h"

#include <algorithm>

drawingCaches& programDrawingCaches() {
  static drawingCaches caches;
  return caches;
}

const penObject& cachedPen(int deviceWidth, int style, colorRef color) {
  auto& pens = programDrawingCaches().pens;
  const std::uint32_t key = color | (static_cast<std::uint32_t>(style) << 24);
  auto found = std::find_if(pens.begin(), pens.end(), [&](const penObject& p) {
    return p.deviceWidth == deviceWidth && p.key == key;
  });
  if (found != pens.end())
    return *found;
  pens.push_back({deviceWidth, key, style, color & 0x00FFFFFFu});
  return pens.back();
}

const fontObject& cachedFont(int height, int angle) {
  auto& fonts = programDrawingCaches().fonts;
  auto found = std::find_if(fonts.begin(), fonts.end(), [&](const fontObject& f) {
    return f.height == height && f.angle == angle;
  });
  if (found != fonts.end())
    return *found;
  fonts.push_back({height, angle});
  return fonts.back();
}

const brushObject& cachedBrush(colorRef color) {
  auto& brushes = programDrawingCaches().brushes;
  auto found = std::find_if(brushes.begin(), brushes.end(),
                            [&](const brushObject& b) { return b.color == color; });
  if (found != brushes.end())
    return *found;
  brushes.push_back({color});
  return brushes.back();
}

void releasePenAndFontCaches() {
  programDrawingCaches().pens.clear();
  programDrawingCaches().fonts.clear();
}

void releaseBrushCache() { programDrawingCaches().brushes.clear(); }
