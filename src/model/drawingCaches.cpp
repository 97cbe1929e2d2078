#include "drawingCaches.h"

namespace {

std::uint64_t pairKey(std::int32_t high, std::uint32_t low) {
  return (std::uint64_t{static_cast<std::uint32_t>(high)} << 32) | low;
}

// The entry of this key, or a new one made by `make` and appended to the list.
template <typename Object, typename Key, typename Make>
const Object& findOrAppend(std::deque<Object>& list, std::unordered_map<Key, const Object*>& index,
                           Key key, Make make) {
  if (const auto found = index.find(key); found != index.end())
    return *found->second;
  const Object& added = list.emplace_back(make());
  index.emplace(key, &added);
  return added;
}

} // namespace

drawingCaches& programDrawingCaches() {
  static drawingCaches caches;
  return caches;
}

const penObject& cachedPen(int deviceWidth, int style, colorRef color) {
  auto& caches = programDrawingCaches();
  const std::uint32_t key = color | (static_cast<std::uint32_t>(style) << 24);
  return findOrAppend(caches.pens, caches.penIndex, pairKey(deviceWidth, key), [&] {
    return penObject{deviceWidth, key, style, color & 0x00FFFFFFu};
  });
}

const fontObject& cachedFont(int height, int angle) {
  auto& caches = programDrawingCaches();
  return findOrAppend(caches.fonts, caches.fontIndex,
                      pairKey(height, static_cast<std::uint32_t>(angle)), [&] {
                        return fontObject{height, angle};
                      });
}

const brushObject& cachedBrush(colorRef color) {
  auto& caches = programDrawingCaches();
  return findOrAppend(caches.brushes, caches.brushIndex, color, [&] { return brushObject{color}; });
}

void releasePenAndFontCaches() {
  auto& caches = programDrawingCaches();
  caches.pens.clear();
  caches.fonts.clear();
  caches.penIndex = {};
  caches.fontIndex = {};
}

void releaseBrushCache() {
  auto& caches = programDrawingCaches();
  // Every area's destruction lands here; clearing an index that is already empty would still
  // sweep all its buckets each time.
  if (caches.brushes.empty())
    return;
  caches.brushes.clear();
  caches.brushIndex = {};
}
