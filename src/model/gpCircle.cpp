#include "gpCircle.h"

#include <cmath>
#include <cstdio>

#include "canvas.h"
#include "primitiveDefaults.h"
#include "recordNumbers.h"
#include "svgText.h"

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

bool gpCircle::save(std::string& out) const {
  recordNumbers('c')
      .addUnsigned(color)
      .addUnsigned(group)
      .addUnsigned(static_cast<std::uint32_t>(anchorX))
      .addUnsigned(static_cast<std::uint32_t>(anchorY))
      .addUnsigned(static_cast<std::uint32_t>(width))
      .addUnsigned(static_cast<std::uint32_t>(radius))
      .addSigned(clipX)
      .addSigned(clipY)
      .appendTo(out, '\n');
  return true;
}

std::optional<docRect> gpCircle::getBounds(bool onlySelected) const {
  if (onlySelected && selection == grabbedRadius)
    return squareAround(saturate32(std::int64_t{anchorX} + radius), anchorY, width >> 1);
  return graphPrimitive::getBounds(onlySelected);
}

void gpCircle::updateBounds() {
  const std::int64_t h = width >> 1, r = radius, cx = anchorX, cy = anchorY;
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
  const colorRef selectionColor = currentPrimitiveDefaults().selectionColor;
  c.selectPen(penSolid, width, selection != 0 ? selectionColor : color);
  c.drawCircle(anchorX, anchorY, radius, clipX, clipY);
  if (selection == 0)
    return;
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
  const std::int64_t handleX = std::int64_t{anchorX} + radius;
  if (x >= handleX - tolerance && x <= handleX + tolerance && x > anchorX)
    selection = grabbedRadius;
  return true;
}

void gpCircle::resizeByHandle(std::int32_t dx, std::int32_t dy) {
  const double moved = static_cast<double>(radius) + dx;
  const auto newRadius =
      static_cast<std::int64_t>(std::sqrt(moved * moved + static_cast<double>(dy) * dy));
  if (newRadius != 0)
    radius = saturate32(newRadius);
  radius = std::max(radius, width / 2);
}

void gpCircle::apply(char op, std::int32_t a, std::int32_t b) {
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

void gpCircle::writeSvg(std::u16string& out, std::int32_t dx, std::int32_t dy) const {
  // One cut within ±100 is an arc; a cut further out (only possible from a file) would give the
  // arc no real end points, so such a circle, like an uncut one or a quarter, is written whole.
  const int cut = clipX != 0 ? clipX : clipY;
  if ((clipX != 0) != (clipY != 0) && std::abs(cut) <= 100) {
    writeArc(out, dx, dy);
    return;
  }
  char element[240];
  std::snprintf(element, sizeof element,
                "<circle cx=\"%lld\" cy=\"%lld\" r=\"%i\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"%i\" />",
                static_cast<long long>(anchorX) + dx, static_cast<long long>(anchorY) + dy, radius,
                svgColor(color).c_str(), width);
  appendAscii(out, element);
}

void gpCircle::writeArc(std::u16string& out, std::int32_t dx, std::int32_t dy) const {
  const int cut = clipX != 0 ? clipX : clipY;
  const double r = radius;
  const double rc = static_cast<double>(std::int64_t{radius} * cut);
  const double e = cut > 0 ? r - rc * 0.02 : r + rc * 0.02; // centre to the cut line
  const double h = std::sqrt(std::max(r * r - e * e, 0.0)); // half the chord
  const double cx = anchorX, cy = anchorY;
  double x1, y1, x2, y2;
  if (clipX > 0)
    x1 = cx - e, y1 = cy - h, x2 = cx - e, y2 = cy + h;
  else if (clipX < 0)
    x1 = cx + e, y1 = cy + h, x2 = cx + e, y2 = cy - h;
  else if (clipY > 0)
    x1 = cx + h, y1 = cy - e, x2 = cx - h, y2 = cy - e;
  else
    x1 = cx - h, y1 = cy + e, x2 = cx + h, y2 = cy + e;
  const auto shifted = [](std::int32_t shift, double v) {
    return static_cast<long long>(shift + v);
  };
  char element[320];
  std::snprintf(element, sizeof element,
                "<path d=\"M%lld,%lld A%u,%u 0 %u,0 %lld,%lld\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"%i\" />",
                shifted(dx, x1), shifted(dy, y1), static_cast<unsigned>(radius),
                static_cast<unsigned>(radius), std::abs(cut) > 50 ? 1u : 0u, shifted(dx, x2),
                shifted(dy, y2), svgColor(color).c_str(), width);
  appendAscii(out, element);
}
