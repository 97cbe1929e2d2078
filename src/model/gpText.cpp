#include "gpText.h"

#include <string_view>

#include "canvas.h"

namespace {

constexpr int minShrinkableSize = 6;

// A text counts as vertical when its angle modulo 180 lies from 45 to 135 degrees.
bool isVertical(std::int32_t angle) {
  const std::int32_t m = angle % 180 - 45;
  return m >= 0 && m <= 90;
}

// Mirroring keeps the text readable and on the same side of its anchor: the alignment flips
// along the mirrored axis unless the text is centred on it.
std::uint8_t flipAlignment(std::uint8_t align, std::uint8_t centred, std::uint8_t far) {
  return (align & centred) ? align : static_cast<std::uint8_t>(align ^ far);
}

// A text turned upside down (180 degrees) or reading downwards (270) is turned half round to
// read the usual way (0 or 90), its alignment mirrored along both axes so that it covers the
// same place.
void turnReadable(std::int32_t& angle, std::uint8_t& align) {
  if (angle != 180 && angle != 270)
    return;
  angle -= 180;
  align = flipAlignment(flipAlignment(align, alignCentreX, alignRight), alignCentreY, alignBottom);
}

} // namespace

gpText::gpText() : graphPrimitive('t'), gpHaveText(0) {}

gpText::gpText(std::int32_t x, std::int32_t y) : gpText() {
  anchorX = x;
  anchorY = y;
  text = std::u16string(); // the creation tool gives it its label
}

std::unique_ptr<graphPrimitive> gpText::clone() const { return std::make_unique<gpText>(*this); }

void gpText::updateBounds() { bounds = text.layout().rect; }

void gpText::draw(canvas& c) {
  if (selection != 0) {
    // The caller has set the selection colour for the text of selected primitives.
    c.selectPen(penSolid, 0, c.selectionColor());
    c.drawPlus(anchorX, anchorY);
  } else {
    c.device().setTextColor(color);
  }
  drawLabel(c, autoNumber, anchorX, anchorY);
  updateBounds();
}

void gpText::layOutLabel(canvas& c) {
  if (!textDirty)
    return;
  measureLabel(c, autoNumber, anchorX, anchorY);
  updateBounds();
}

void gpText::dragTo(std::int32_t x, std::int32_t y) {
  anchorX = x;
  anchorY = y;
  updateBounds();
  textDirty = true;
  selection = selectedWhole;
}

bool gpText::hitTest(std::int32_t, std::int32_t, int) {
  // The caller's test against the bounds is the whole test: a text is picked by its rectangle.
  selection = selectedWhole;
  return true;
}

void gpText::apply(char op, std::int32_t a, std::int32_t b) {
  if (op == 'C') {
    color = static_cast<colorRef>(a);
    return;
  }
  transformPoint(op, anchorX, anchorY, a, b);
  transformLabel(op);
  updateBounds();
  textDirty = true;
}

void gpText::transformLabel(char op) {
  switch (op) {
  case 'B':
    textSize = saturate32(std::int64_t{textSize} * 9 / 8);
    break;
  case 'S':
    if (textSize >= minShrinkableSize)
      textSize = static_cast<std::int32_t>(std::int64_t{textSize} * 8 / 9);
    break;
  case 'L':
    textAngle = normalizedAngle(textAngle) + 90;
    break;
  case 'R':
    textAngle = normalizedAngle(textAngle) - 90;
    break;
  case 'H':
    textAlign = isVertical(normalizedAngle(textAngle))
                    ? flipAlignment(textAlign, alignCentreY, alignBottom)
                    : flipAlignment(textAlign, alignCentreX, alignRight);
    break;
  case 'V':
    textAlign = isVertical(normalizedAngle(textAngle))
                    ? flipAlignment(textAlign, alignCentreX, alignRight)
                    : flipAlignment(textAlign, alignCentreY, alignBottom);
    break;
  default:
    break;
  }
  textAngle = normalizedAngle(textAngle);
  if (std::string_view("LRHV").find(op) != std::string_view::npos)
    turnReadable(textAngle, textAlign);
}
