/*
 * Implements a filled polygon whose vertices can be dragged, added and removed one at a time. The
 * selection byte carries the grabbed vertex: hitTest can set it, and getBounds, draw and apply
 * read it through grabbedVertex. Edits go through apply, which, except for a colour change, ends
 * by matching the anchor to the first vertex and recomputing the bounds; insertVertex and
 * removeVertex leave both to it.
 */
#include "gpArea.h"

#include <cmath>

#include "canvas.h"
#include "drawingCaches.h"

namespace {

// Vertices added by 'B' sit on the 32-unit grid, offset by 16: one cell right of and below k.
std::int32_t nextGridCentre(std::int32_t v) {
  // For v = 100 this gives 132 / 32 = 4, then 4 * 32 + 16 = 144. The sum is taken in 64 bits so
  // that a large v cannot overflow.
  return saturate32((std::int64_t{v} + 32) / 32 * 32 + 16);
}

// The area tool's square uses these constants as they are, so drawings come out the same.
constexpr double halfDiagonal = 0.7071067811865475;
constexpr double pi = 3.1415926535;
constexpr double threeQuarterPi = 2.356194490125;
constexpr double halfPi = 1.57079632675;

std::int32_t roundHalfUp(double v) { return saturate32(static_cast<std::int64_t>(v + 0.5)); }

} // namespace

gpArea::gpArea() : graphPrimitive('a') {}

gpArea::gpArea(std::int32_t x, std::int32_t y) : graphPrimitive('a'), vertices(4, {x, y}) {
  anchorX = x;
  anchorY = y;
}

gpArea::~gpArea() { releaseBrushCache(); }

std::unique_ptr<graphPrimitive> gpArea::clone() const { return std::make_unique<gpArea>(*this); }

// Selection 5 names vertex 3. Bytes from 128 up read as negative and name none, and the size check
// covers an index past the last vertex.
std::optional<std::size_t> gpArea::grabbedVertex() const {
  const auto signedSelection = static_cast<std::int8_t>(selection);
  if (signedSelection < static_cast<std::int8_t>(grabbedVertexBase))
    return std::nullopt;
  const auto k = static_cast<std::size_t>(signedSelection - grabbedVertexBase);
  return k < vertices.size() ? std::optional(k) : std::nullopt;
}

std::optional<docRect> gpArea::getBounds(bool onlySelected) const {
  if (onlySelected) {
    if (const auto k = grabbedVertex())
      return squareAround(vertices[*k].x, vertices[*k].y, 0);
  }
  return graphPrimitive::getBounds(onlySelected);
}

void gpArea::updateBounds() {
  // Without vertices the bounds stay at this start value, which counts as not known.
  bounds = emptyRect();
  for (const docPoint& v : vertices)
    includePoint(bounds, v.x, v.y);
}

void gpArea::draw(canvas& c) {
  const colorRef fill = selection != 0 ? c.selectionColor() : color;
  const brushObject* previous = selectBrush(c.device(), fill);
  c.selectPen(penSolid, 0, fill);
  c.drawPolygon(vertices);
  // Puts the earlier brush back, so that the fill brush is not left selected when a destroyed area
  // empties the brush cache.
  c.device().selectBrush(previous);
  if (const auto k = grabbedVertex())
    c.drawHandle(vertices[*k].x, vertices[*k].y, 1);
}

void gpArea::dragTo(std::int32_t x, std::int32_t y) {
  const double x0 = anchorX, y0 = anchorY;
  // An equal point would make d zero and the division below invalid; fewer than four vertices
  // would leave the indices 1 to 3 out of range.
  if ((x == anchorX && y == anchorY) || vertices.size() < 4)
    return;
  // The square whose diagonal runs from the anchor to (x, y).
  const double d = pointDistance(x0, y0, x, y);
  const double side = d * halfDiagonal;
  // Rounding can push the ratio just past 1, where asin has no result, hence the clamp. From (0,
  // 0) to (100, 100) the side is 100 and toFirst is about a full turn, so vertex 1 lands on (100,
  // 0) and vertex 3 on (0, 100).
  double angle = std::asin(std::clamp((y0 - y) / d, -1.0, 1.0));
  if (x0 - x < 0)
    angle = pi - angle;
  const double toFirst = angle + threeQuarterPi, toThird = toFirst + halfPi;
  vertices[1] = {roundHalfUp(x0 + side * std::cos(toFirst)),
                 roundHalfUp(y0 + side * std::sin(toFirst))};
  vertices[2] = {x, y};
  vertices[3] = {roundHalfUp(x0 + side * std::cos(toThird)),
                 roundHalfUp(y0 + side * std::sin(toThird))};
  updateBounds();
  selection = selectedWhole;
}

bool gpArea::hitTest(std::int32_t x, std::int32_t y, int tolerance) {
  selection = selectedWhole;
  // The nearest vertex within the tolerance is grabbed; the first of equally near ones wins.
  std::int64_t nearest = 2 * std::int64_t{tolerance};
  std::optional<std::size_t> found;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    // Distances lose their fraction: with tolerance 5, a vertex 5.9 away counts as 5 and can be
    // grabbed, while one 7 away is found but fails the final test.
    const auto d = static_cast<std::int64_t>(pointDistance(x, y, vertices[k].x, vertices[k].y));
    if (d < nearest) {
      nearest = d;
      found = k;
    }
  }
  if (found && nearest <= tolerance && *found <= lastGrabbableVertex)
    selection = static_cast<std::uint8_t>(grabbedVertexBase + *found);
  return true;
}

void gpArea::insertVertex(std::optional<std::size_t> grabbed) {
  if (vertices.empty())
    return;
  const std::size_t k = grabbed.value_or(vertices.size() - 1);
  const docPoint added{nextGridCentre(vertices[k].x), nextGridCentre(vertices[k].y)};
  // The new vertex takes index k and pushes the old one up; at index 0 it becomes the anchor once
  // apply finishes.
  vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(k), added);
  selection = selectedWhole;
}

void gpArea::removeVertex(std::optional<std::size_t> grabbed) {
  // An area keeps at least one vertex: its anchor is the first.
  if (vertices.size() <= 1)
    return;
  if (grabbed) {
    vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(*grabbed));
    // The erased index now belongs to the next vertex, which must not become grabbed by accident.
    selection = selectedWhole;
  } else {
    vertices.pop_back();
  }
}

void gpArea::apply(char op, std::int32_t a, std::int32_t b) {
  const auto grabbed = grabbedVertex();
  switch (op) {
  case 'C':
    color = static_cast<colorRef>(a);
    return; // a colour changes no geometry
  case 'B':
    insertVertex(grabbed);
    break;
  case 'S':
    removeVertex(grabbed);
    break;
  case 'M':
    if (grabbed) {
      transformPoint(op, vertices[*grabbed].x, vertices[*grabbed].y, a, b);
      break;
    }
    [[fallthrough]];
  default:
    for (auto v = vertices.rbegin(); v != vertices.rend(); ++v)
      transformPoint(op, v->x, v->y, a, b);
    break;
  }
  if (!vertices.empty()) {
    anchorX = vertices.front().x;
    anchorY = vertices.front().y;
  }
  updateBounds();
}
