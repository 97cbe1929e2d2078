#include "canvas.h"

#include <algorithm>
#include <vector>

#include "drawingCaches.h"

namespace {

// Device coordinates are kept well inside what a platform rasteriser handles; only absurd
// document coordinates (read from a damaged file, say) ever reach this limit.
constexpr std::int64_t deviceLimit = std::int64_t{1} << 24;

// Half the width of an open end's cross, in document units.
constexpr std::int32_t crossArm = 3;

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
  if (mapLength(crossArm) == 0)
    return;
  const std::int64_t cx = x, cy = y;
  device_.moveTo(map(cx - crossArm, cy - crossArm));
  const devicePoint downRight = map(cx + crossArm, cy + crossArm);
  device_.lineTo({downRight.x + 1, downRight.y + 1});
  device_.moveTo(map(cx + crossArm, cy - crossArm));
  const devicePoint downLeft = map(cx - crossArm, cy + crossArm);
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
  if (const auto& area = visibleArea_ ? visibleArea_ : clip_)
    device_.polygon(cornersForArea(mapped, *area));
  else
    device_.polygon(mapped);
}

void canvas::setVisibleArea(const deviceRect& area) { visibleArea_ = area; }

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

textExtent canvas::canvasTextExtent(std::u16string_view text) {
  const textExtent pixels = device_.measureText(text);
  return {static_cast<int>(std::int64_t{pixels.width} * 256 / scale_),
          static_cast<int>(std::int64_t{pixels.height} * 256 / scale_)};
}

void canvas::canvasText(std::int32_t x, std::int32_t y, std::u16string_view text) {
  device_.textOut(map(x, y), text);
}

void canvas::releaseCanvas() {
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
