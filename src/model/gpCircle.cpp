/*
 * Implements a circle outline with optional cuts, a pen width and a handle that changes the
 * radius. hitTest decides whether the whole circle or its handle is selected, and getBounds, draw
 * and the 'M' operation of apply act on that choice. The stored bounds depend on centre, radius,
 * width and cuts, so dragTo and apply recompute them after changing any of these.
 */
#include "gpCircle.h"

#include <cmath>
#include <cstdlib>

#include "canvas.h"

namespace {

// Distance from the circle's near edge to the line of cut c: c percent of the diameter.
std::int64_t cutOffset(int cut, std::int32_t radius) { return std::int64_t{cut} * radius / 50; }

} // namespace

gpCircle::gpCircle() : graphPrimitive('c') {}

gpCircle::gpCircle(std::int32_t x, std::int32_t y) : graphPrimitive('c') {
  anchorX = x;
  anchorY = y;
  color = 0;
}

std::unique_ptr<graphPrimitive> gpCircle::clone() const {
  return std::make_unique<gpCircle>(*this);
}

std::optional<docRect> gpCircle::getBounds(bool onlySelected) const {
  if (onlySelected && selection == grabbedRadius)
    return squareAround(saturate32(std::int64_t{anchorX} + radius), anchorY, width >> 1);
  return graphPrimitive::getBounds(onlySelected);
}

void gpCircle::updateBounds() {
  const std::int64_t h = width >> 1, r = radius, cx = anchorX, cy = anchorY;
  // With radius 100, clipX 30 puts the right side at cx - 100 + 60 = cx - 40, and clipX -30 puts
  // the left side at cx + 100 - 60 = cx + 40.
  std::int64_t left = cx - r - h, top = cy - r - h, right = cx + r + h, bottom = cy + r + h;
  // The cut sides carry no pen margin.
  if (clipX > 0)
    right = cx - r + cutOffset(clipX, radius);
  else if (clipX < 0)
    left = cx + r + cutOffset(clipX, radius);
  if (clipY > 0)
    bottom = cy - r + cutOffset(clipY, radius);
  else if (clipY < 0)
    top = cy + r + cutOffset(clipY, radius);
  bounds = {saturate32(left), saturate32(top), saturate32(right), saturate32(bottom)};
}

void gpCircle::draw(canvas& c) {
  const colorRef selectionColor = c.selectionColor();
  c.selectPen(penSolid, width, selection != 0 ? selectionColor : color);
  c.drawCircle(anchorX, anchorY, radius, clipX, clipY);
  if (selection == 0)
    return;
  // The selection marks are drawn one pixel wide, however thick the circle's own pen is.
  c.selectPen(penSolid, 0, selectionColor);
  if (selection == grabbedRadius)
    c.drawHandle(saturate32(std::int64_t{anchorX} + radius), anchorY, width);
  c.drawPlus(anchorX, anchorY);
}

void gpCircle::dragTo(std::int32_t x, std::int32_t y) {
  radius = saturate32(static_cast<std::int64_t>(pointDistance(anchorX, anchorY, x, y)));
  updateBounds();
  selection = selectedWhole;
}

bool gpCircle::hitTest(std::int32_t x, std::int32_t y, int tolerance) {
  selection = selectedWhole;
  const auto d = static_cast<std::int64_t>(pointDistance(anchorX, anchorY, x, y));
  if (std::llabs(radius - d) > tolerance) {
    selection = 0;
    return false;
  }
  // The point is already known to be near the outline, so x alone decides: with radius 100 and
  // tolerance 5, the point (96, 28) from the centre grabs the handle too. The test against anchorX
  // keeps the left half out when the radius is within the tolerance.
  const std::int64_t handleX = std::int64_t{anchorX} + radius;
  if (x >= handleX - tolerance && x <= handleX + tolerance && x > anchorX)
    selection = grabbedRadius;
  return true;
}

void gpCircle::resizeByHandle(std::int32_t dx, std::int32_t dy) {
  // The handle starts at (radius, 0) from the centre and its new distance becomes the radius:
  // radius 30 moved by (10, 30) gives 50. A result of zero keeps the old radius, and the radius
  // never ends below half the pen width.
  const double moved = static_cast<double>(radius) + dx;
  const auto newRadius =
      static_cast<std::int64_t>(std::sqrt(moved * moved + static_cast<double>(dy) * dy));
  if (newRadius != 0)
    radius = saturate32(newRadius);
  radius = std::max(radius, width / 2);
}

void gpCircle::apply(char op, std::int32_t a, std::int32_t b) {
  // The quarter turns swap the cuts, so both old values are needed after clipX is overwritten.
  // With clipX 30 and clipY 0, 'L' gives clipX 0 and clipY -30: the kept left part becomes the
  // bottom part.
  const std::int8_t oldClipX = clipX, oldClipY = clipY;
  switch (op) {
  case 'C':
    color = static_cast<colorRef>(a);
    return; // a colour changes no geometry
  case 'B':
    if (width < radius)
      ++width;
    break;
  case 'S':
    if (width > 1)
      --width;
    break;
  case 'M':
    // The radius handle of an ungrouped circle resizes it; a grouped circle moves with its group.
    if (group == 0 && selection == grabbedRadius)
      resizeByHandle(a, b);
    else
      transformPoint(op, anchorX, anchorY, a, b);
    break;
  default:
    // The cuts turn and mirror with the circle (int8 arithmetic wraps -128 to itself).
    if (op == 'H')
      clipX = static_cast<std::int8_t>(-oldClipX);
    else if (op == 'V')
      clipY = static_cast<std::int8_t>(-oldClipY);
    else if (op == 'L')
      clipX = oldClipY, clipY = static_cast<std::int8_t>(-oldClipX);
    else if (op == 'R')
      clipX = static_cast<std::int8_t>(-oldClipY), clipY = oldClipX;
    transformPoint(op, anchorX, anchorY, a, b);
    break;
  }
  updateBounds();
}
