#include "canvas.h"

#include <algorithm>
#include <vector>

#include "drawingCaches.h"

namespace {

// Device coordinates are kept well inside what a platform rasteriser handles; only absurd
// document coordinates (read from a damaged file, say) ever reach this limit.
constexpr std::int64_t deviceLimit = std::int64_t{1} << 24;

int toDevice(std::int64_t v) { return static_cast<int>(std::clamp(v, -deviceLimit, deviceLimit)); }

// How far beyond the visible area a polygon's corners start to be left out: more than the widest
// outline a polygon is drawn with.
constexpr int polygonMargin = 4;

// The sides of area that p lies beyond, a bit a side.
unsigned sidesBeyond(devicePoint p, const deviceRect& area) {
  return (p.x < area.left - polygonMargin ? 1u : 0u) |
         (p.x > area.right + polygonMargin ? 2u : 0u) | (p.y < area.top - polygonMargin ? 4u : 0u) |
         (p.y > area.bottom + polygonMargin ? 8u : 0u);
}

// The corners of a polygon that make its picture within area: a corner on the pixel of the one
// before adds nothing, and where three corners in a row lie beyond the same side of the area the
// middle one goes, since the edge that replaces its two lies beyond that side as they do. The
// crossings of every pixel row within the area, and so the filled pixels there, stay the same:
// a polygon of a million corners costs what the corners near the area cost.
std::vector<devicePoint> cornersForArea(std::span<const devicePoint> corners,
                                        const deviceRect& area) {
  std::vector<devicePoint> kept;
  std::vector<unsigned> sides;
  for (const devicePoint& p : corners) {
    if (!kept.empty() && p.x == kept.back().x && p.y == kept.back().y)
      continue;
    const unsigned beyond = sidesBeyond(p, area);
    if (kept.size() >= 2 && (beyond & sides.back() & sides[sides.size() - 2]) != 0) {
      kept.back() = p;
      sides.back() = beyond;
      continue;
    }
    kept.push_back(p);
    sides.push_back(beyond);
  }
  return kept;
}

// Shortens each run of more than four corners in a row on one device column (or, with byRow, one
// device row) to its first corner, its two extremes in the order they come, and its last. The
// edges of such a run all lie on that one line, so every pixel row crosses them as often, in sum
// and direction, as it crosses the shortened run: the fill is the same, and so is the outline,
// which covers the line from one extreme to the other. A zigzag of a million corners across a
// picture of a thousand columns keeps about four thousand.
void shortenRunsOnOneLine(std::vector<devicePoint>& corners, bool byRow) {
  const auto along = [byRow](devicePoint p) { return byRow ? p.y : p.x; };
  const auto across = [byRow](devicePoint p) { return byRow ? p.x : p.y; };
  std::size_t kept = 0;
  for (std::size_t first = 0; first < corners.size();) {
    std::size_t end = first + 1;
    while (end < corners.size() && along(corners[end]) == along(corners[first]))
      ++end;
    if (end - first <= 4) {
      std::copy(corners.begin() + first, corners.begin() + end, corners.begin() + kept);
      kept += end - first;
    } else {
      const auto [low, high] = std::minmax_element(
          corners.begin() + first, corners.begin() + end,
          [&](devicePoint a, devicePoint b) { return across(a) < across(b); });
      const devicePoint run[] = {corners[first], low < high ? *low : *high,
                                 low < high ? *high : *low, corners[end - 1]};
      std::copy(std::begin(run), std::end(run), corners.begin() + kept);
      kept += 4;
    }
    first = end;
  }
  corners.resize(kept);
}

// What a polygon may cost: the pixel rows its edges cross, summed over its edges. A real drawing's
// area crosses about as many rows as its outline is long; only a polygon of many corners whose
// edges each cross the whole picture (a dense zigzag, random corners) comes near this, and a
// platform rasteriser takes about a second for it.
constexpr std::int64_t polygonRowBudget = std::int64_t{1} << 21;

// The rows of area that the edges of the polygon cross, summed over its edges.
std::int64_t rowsCrossed(std::span<const devicePoint> corners, const deviceRect& area) {
  std::int64_t rows = 0;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const devicePoint a = corners[k], b = corners[(k + 1) % corners.size()];
    const int top = std::max(std::min(a.y, b.y), area.top);
    const int bottom = std::min(std::max(a.y, b.y), area.bottom);
    rows += std::max(bottom - top + 1, 0);
  }
  return rows;
}

// Draws a polygon whose edges cross more rows of area than the budget allows with two corners for
// each group of n in a row, its highest and its lowest in their order, with n as small as brings
// it within: such a polygon fills its rows as a thicket of edges whose detail no picture can show,
// drawing it whole would take minutes, and the extremes keep the rows it reaches.
void thinOutBeyondBudget(std::vector<devicePoint>& corners, const deviceRect& area) {
  const std::int64_t rows = rowsCrossed(corners, area);
  if (rows <= polygonRowBudget)
    return;
  const auto group = 2 * static_cast<std::size_t>((rows + polygonRowBudget - 1) / polygonRowBudget);
  std::size_t kept = 0;
  for (std::size_t first = 0; first < corners.size(); first += group) {
    const auto end = corners.begin() + static_cast<std::ptrdiff_t>(
                                           std::min(first + group, corners.size()));
    const auto [high, low] = std::minmax_element(
        corners.begin() + first, end, [](devicePoint a, devicePoint b) { return a.y < b.y; });
    corners[kept++] = high < low ? *high : *low;
    corners[kept++] = high < low ? *low : *high;
  }
  corners.resize(kept);
}

} // namespace

canvas::canvas(drawingDevice& device, int scale, int originX, int originY,
               std::optional<deviceRect> clip)
    : device_(device), originX_(originX), originY_(originY), clip_(clip),
      // A scale below 1 would divide by zero in the handle size and the text extent.
      scale_(std::max(scale, 1)) {
  if (clip_)
    device_.setClip(clip_);
}

canvas::~canvas() { releaseCanvas(); }

devicePoint canvas::map(std::int64_t x, std::int64_t y) const {
  return {toDevice(((x - originX_) * scale_) >> 8), toDevice(((y - originY_) * scale_) >> 8)};
}

int canvas::mapLength(std::int32_t length) const {
  return toDevice((std::int64_t{scale_} * length) >> 8);
}

void canvas::selectPen(int style, int width, colorRef color) {
  penColor_ = color;
  const int deviceWidth = mapLength(width);
  const auto recent = std::find_if(recentPens_.begin(), recentPens_.end(), [&](const recentPen& r) {
    return r.deviceWidth == deviceWidth && r.style == style && r.color == color;
  });
  const penObject* pen = recent != recentPens_.end() ? recent->pen : nullptr;
  if (!pen) {
    pen = &cachedPen(deviceWidth, style, color);
    recentPens_[nextRecentPen_++ % recentPens_.size()] = {deviceWidth, style, color, pen};
  }
  const penObject* previous = device_.selectPen(pen);
  if (!savedPen_)
    savedPen_ = previous;
}

void canvas::selectFont(int size, int angle) {
  const fontObject& font = cachedFont(std::max(mapLength(size), 1), angle);
  selectedFont_ = &font;
  const fontObject* previous = device_.selectFont(&font);
  if (!savedFont_)
    savedFont_ = previous;
}

void canvas::canvasMoveTo(std::int32_t x, std::int32_t y) { device_.moveTo(map(x, y)); }

void canvas::canvasLineTo(std::int32_t x, std::int32_t y) { lineToIncludingEnd(map(x, y)); }

void canvas::lineToIncludingEnd(devicePoint end) {
  device_.lineTo(end);
  device_.setPixel(end, penColor_);
}

void canvas::drawCross(std::int32_t x, std::int32_t y) {
  // Far out (below a third of a pixel per unit, never in an export) a cross would shrink to a
  // dot nobody can tell from the wire's end; drawing thousands of them only slows the view.
  if (mapLength(openEndCrossArm) == 0)
    return;
  const std::int64_t cx = x, cy = y;
  device_.moveTo(map(cx - openEndCrossArm, cy - openEndCrossArm));
  const devicePoint downRight = map(cx + openEndCrossArm, cy + openEndCrossArm);
  device_.lineTo({downRight.x + 1, downRight.y + 1});
  device_.moveTo(map(cx + openEndCrossArm, cy - openEndCrossArm));
  const devicePoint downLeft = map(cx - openEndCrossArm, cy + openEndCrossArm);
  device_.lineTo({downLeft.x - 1, downLeft.y + 1});
}

void canvas::drawPlus(std::int32_t x, std::int32_t y) {
  const std::int64_t cx = x, cy = y;
  device_.moveTo(map(cx - 3, cy));
  lineToIncludingEnd(map(cx + 3, cy));
  device_.moveTo(map(cx, cy - 3));
  lineToIncludingEnd(map(cx, cy + 3));
}

void canvas::drawHandle(std::int32_t x, std::int32_t y, int extra) {
  const std::int32_t h = saturate32(std::int64_t{extra} + 768 / scale_);
  drawRectangle(saturate32(std::int64_t{x} - h), saturate32(std::int64_t{y} - h),
                saturate32(std::int64_t{x} + h), saturate32(std::int64_t{y} + h));
}

void canvas::drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom) {
  const devicePoint topLeft = map(left, top);
  const devicePoint bottomRight = map(right, bottom);
  device_.rectangle({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

void canvas::drawPolygon(std::span<const docPoint> vertices) {
  std::vector<devicePoint> mapped;
  mapped.reserve(vertices.size());
  for (const docPoint& v : vertices)
    mapped.push_back(map(v.x, v.y));
  shortenRunsOnOneLine(mapped, false);
  shortenRunsOnOneLine(mapped, true);
  if (const auto& whole = pictureArea_ ? pictureArea_ : clip_)
    thinOutBeyondBudget(mapped, *whole);
  if (const auto& area = visibleArea_ ? visibleArea_ : clip_)
    device_.polygon(cornersForArea(mapped, *area));
  else
    device_.polygon(mapped);
}

void canvas::setVisibleArea(const deviceRect& area, const deviceRect& picture) {
  visibleArea_ = area;
  pictureArea_ = picture;
}

void canvas::drawCircle(std::int32_t x, std::int32_t y, std::int32_t r, int clipX, int clipY) {
  const devicePoint c = map(x, y);
  const int rs = mapLength(r);
  const bool clipped = clipX != 0 || clipY != 0;
  if (clipped) {
    deviceRect cut{c.x - 2 * rs, c.y - 2 * rs, c.x + 2 * rs, c.y + 2 * rs};
    const int tx = static_cast<int>(std::int64_t{clipX} * rs / 50);
    if (clipX > 0)
      cut.right = c.x - rs + tx;
    else if (clipX < 0)
      cut.left = c.x + rs + tx;
    const int ty = static_cast<int>(std::int64_t{clipY} * rs / 50);
    if (clipY > 0)
      cut.bottom = c.y - rs + ty;
    else if (clipY < 0)
      cut.top = c.y + rs + ty;
    device_.setClip(cut);
  }
  device_.ellipse({c.x - rs, c.y - rs, c.x + rs, c.y + rs});
  if (clipped)
    device_.setClip(clip_);
}

std::size_t canvas::measuredTextHash::operator()(const measuredText& m) const {
  return std::hash<std::u16string>{}(m.text) ^ (std::hash<const void*>{}(m.font) << 1);
}

textExtent canvas::canvasTextExtent(std::u16string_view text) {
  textExtent pixels;
  measuredText key{selectedFont_, std::u16string(text)};
  if (const auto known = measured_.find(key); known != measured_.end()) {
    pixels = known->second;
  } else {
    pixels = device_.measureText(text);
    if (selectedFont_ && measured_.size() < measuredTextsKept)
      measured_.emplace(std::move(key), pixels);
  }
  return {static_cast<int>(std::int64_t{pixels.width} * 256 / scale_),
          static_cast<int>(std::int64_t{pixels.height} * 256 / scale_)};
}

void canvas::canvasText(std::int32_t x, std::int32_t y, std::u16string_view text) {
  device_.textOut(map(x, y), text);
}

void canvas::releaseCanvas() {
  selectedFont_ = nullptr; // the device's font is no longer this canvas's to know
  if (savedPen_) {
    device_.selectPen(*savedPen_);
    savedPen_.reset();
  }
  if (savedFont_) {
    device_.selectFont(*savedFont_);
    savedFont_.reset();
  }
}

const brushObject* selectBrush(drawingDevice& device, colorRef color) {
  return device.selectBrush(&cachedBrush(color));
}
