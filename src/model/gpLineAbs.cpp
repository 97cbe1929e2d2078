/*
 * Keeps a two-point segment's rectangle, label angle and selection in step as it is dragged,
 * edited, picked and drawn. A drag or a geometry edit recomputes the bounds and marks the label
 * dirty; the next draw or layOutLabel measures a label that is shown and runs updateBounds again
 * to take in its new rectangle. hitTest records in selection which part was picked, and draw,
 * getBounds and moves by apply act on that state.
 */
#include "gpLineAbs.h"

#include <cmath>
#include <cstdlib>

#include "canvas.h"

namespace {

char segmentKind(bool beginConnects, bool endConnects) {
  if (beginConnects && endConnects)
    return 'w';
  if (!beginConnects && !endConnects)
    return 'l';
  return 'p';
}

constexpr std::uint8_t segmentLabelAlign = alignCentreX | alignBottom;

} // namespace

gpLineAbs::gpLineAbs(bool beginConnects, bool endConnects)
    : graphPrimitive(segmentKind(beginConnects, endConnects)), gpHaveText(segmentLabelAlign),
      beginConnects(beginConnects), endConnects(endConnects) {}

gpLine::gpLine(std::int32_t x, std::int32_t y) : gpLineAbs(false, false) {
  anchorX = x;
  anchorY = y;
}

gpWire::gpWire(std::int32_t x, std::int32_t y) : gpLineAbs(true, true) {
  anchorX = x;
  anchorY = y;
}

gpPin::gpPin(std::int32_t x, std::int32_t y) : gpLineAbs(false, true) {
  anchorX = x;
  anchorY = y;
}

std::unique_ptr<graphPrimitive> gpLine::clone() const { return std::make_unique<gpLine>(*this); }
std::unique_ptr<graphPrimitive> gpWire::clone() const { return std::make_unique<gpWire>(*this); }
std::unique_ptr<graphPrimitive> gpPin::clone() const { return std::make_unique<gpPin>(*this); }

std::optional<docRect> gpLineAbs::getBounds(bool onlySelected) const {
  if (!onlySelected)
    return bounds;
  if (selection == 0)
    return std::nullopt;
  // Halved rounding down, as in updateBounds: width 5 gives 2, width 1 gives 0.
  const std::int32_t half = width >> 1;
  if (selection == grabbedBegin)
    return squareAround(anchorX, anchorY, half);
  if (selection == grabbedEnd)
    return squareAround(endX, endY, half);
  return bounds;
}

void gpLineAbs::updateBounds() {
  const std::int32_t h = width >> 1; // rounded down
  bounds = emptyRect();
  for (const auto& [x, y] : {docPoint{anchorX, anchorY}, docPoint{endX, endY}}) {
    // Widened to 64 bits before the half width is applied, so an end near the limit of the 32-bit
    // range is clamped instead of wrapping round.
    bounds.left = std::min(bounds.left, saturate32(std::int64_t{x} - h));
    bounds.top = std::min(bounds.top, saturate32(std::int64_t{y} - h));
    bounds.right = std::max(bounds.right, saturate32(std::int64_t{x} + h));
    bounds.bottom = std::max(bounds.bottom, saturate32(std::int64_t{y} + h));
  }
  if (!text || text->empty())
    return;
  // A segment that runs more vertically than horizontally reads its label upwards along it.
  const std::int64_t boundsWidth = std::llabs(std::int64_t{bounds.right} - bounds.left);
  // Decided while the bounds hold just the two ends, since a wide label would distort the
  // comparison. Ends (0, 0) and (10, 40) at width 1 give 10 < 40, hence 90 degrees; equal extents
  // give 0.
  textAngle = boundsWidth < std::int64_t{bounds.bottom} - bounds.top ? 90 : 0;
  // A dirty layout may no longer match the segment, so its rectangle is left out until it is
  // measured again.
  if (const docRect& label = text.layout().rect; !textDirty && label.right > label.left) {
    includePoint(bounds, label.left, label.top);
    includePoint(bounds, label.right, label.bottom);
  }
}

void gpLineAbs::draw(canvas& c) {
  const colorRef selectionColor = c.selectionColor();
  c.selectPen(penSolid, width, selection != 0 ? selectionColor : color);
  c.canvasMoveTo(anchorX, anchorY);
  c.canvasLineTo(endX, endY);

  // The marks take the thin pen of the selection colour; a segment without marks, as most are,
  // keeps its own pen, which saves the painter a change of pen per segment.
  const bool grabbed = selection == grabbedBegin || selection == grabbedEnd;
  const bool beginOpen = beginIsOpen(), endOpen = endIsOpen();
  if (grabbed || beginOpen || endOpen)
    c.selectPen(penSolid, 0, selectionColor);
  if (selection == grabbedBegin)
    c.drawHandle(anchorX, anchorY, width);
  else if (selection == grabbedEnd)
    c.drawHandle(endX, endY, width);
  if (beginOpen)
    c.drawCross(anchorX, anchorY);
  if (endOpen)
    c.drawCross(endX, endY);

  if (!showsLabel())
    return;
  // Read before drawLabel, which lays out a dirty label; the bounds need another pass only in that
  // case.
  const bool layoutWasDirty = textDirty;
  const docPoint middle = labelAnchor();
  drawLabel(c, 0, middle.x, middle.y);
  if (layoutWasDirty)
    updateBounds(); // now with the freshly laid-out label
}

void gpLineAbs::layOutLabel(canvas& c) {
  if (!showsLabel() || !textDirty)
    return;
  const docPoint middle = labelAnchor();
  measureLabel(c, 0, middle.x, middle.y);
  updateBounds();
}

docPoint gpLineAbs::labelAnchor() const {
  return {floorHalf(std::int64_t{anchorX} + endX), floorHalf(std::int64_t{anchorY} + endY)};
}

void gpLineAbs::dragTo(std::int32_t x, std::int32_t y) {
  endX = x;
  endY = y;
  updateBounds();
  selection = grabbedEnd;
  textDirty = true;
}

bool gpLineAbs::hitTest(std::int32_t x, std::int32_t y, int tolerance) {
  const double d1 = pointDistance(x, y, anchorX, anchorY);
  const double d2 = pointDistance(x, y, endX, endY);
  // The ends are tried before the label and the body, so a tap near an end grabs it even where
  // they overlap. At equal distances, as on a zero-length segment, the end point wins.
  if (d2 <= tolerance + 1 || d1 <= tolerance + 1) {
    selection = d1 < d2 ? grabbedBegin : grabbedEnd;
    return true;
  }
  const std::int64_t px = x, py = y;
  if (const docRect& label = text.layout().rect;
      px > std::int64_t{label.left} - tolerance && px < std::int64_t{label.right} + tolerance &&
      py > std::int64_t{label.top} - tolerance && py < std::int64_t{label.bottom} + tolerance) {
    selection = selectedWhole;
    return true;
  }
  // Distance to the straight line through both ends, from the triangle (tap, begin, end): the
  // angle at the begin point by the half-perimeter formula. A zero-length segment, or rounding
  // that leaves the root's argument outside 0..1, gives NaN and the comparison fails.
  const double length = pointDistance(anchorX, anchorY, endX, endY);
  const double s = (length + d1 + d2) / 2;
  // For ends (0, 0) and (10, 0) and a tap at (5, 3), d1 and d2 are about 5.83 and s about 10.83,
  // so d1 * sin(alpha) comes to 3, a hit from tolerance 3 up. The line has no ends here; the
  // caller's check against the widened bounds limits how far beyond them a tap can count.
  const double alpha = 2 * std::asin(std::sqrt((s - length) * (s - d1) / (length * d1)));
  if (std::fabs(d1 * std::sin(alpha)) <= tolerance + 0.5) {
    selection = selectedWhole;
    return true;
  }
  selection = 0;
  return false;
}

void gpLineAbs::apply(char op, std::int32_t a, std::int32_t b) {
  switch (op) {
  case 'C':
    if (kind == 'l')
      color = static_cast<colorRef>(a);
    return; // a colour changes no geometry
  case 'B':
    if (kind == 'l' && width < maxLineWidth)
      ++width;
    break;
  case 'S':
    if (kind == 'l' && width > minLineWidth)
      --width;
    break;
  case 'M':
    // A grabbed end moves alone and the other stays put; with any other selection both ends move.
    if (selection != grabbedEnd)
      transformPoint(op, anchorX, anchorY, a, b);
    if (selection != grabbedBegin)
      transformPoint(op, endX, endY, a, b);
    break;
  default:
    // Mirrors and turns take both ends, even when one is grabbed, so the segment keeps its length
    // unless a coordinate saturates.
    transformPoint(op, anchorX, anchorY, a, b);
    transformPoint(op, endX, endY, a, b);
    break;
  }
  updateBounds();
  textDirty = true;
}
