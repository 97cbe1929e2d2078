#include "svgElements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "model/canvas.h"
#include "model/visitPrimitive.h"
#include "svgText.h"

namespace {

void appendElement(std::u16string& out, const gpLineAbs& s, std::int32_t dx, std::int32_t dy) {
  char element[200];
  std::snprintf(element, sizeof element,
                "<line x1=\"%lld\" y1=\"%lld\" x2=\"%lld\" y2=\"%lld\" stroke=\"%s\" "
                "stroke-width=\"%u\" />",
                static_cast<long long>(s.anchorX) + dx, static_cast<long long>(s.anchorY) + dy,
                static_cast<long long>(s.endX) + dx, static_cast<long long>(s.endY) + dy,
                svgColor(s.color).c_str(), static_cast<unsigned>(s.width));
  appendAscii(out, element);
}

// The arc of a circle with one cut, from one end of the cut line to the other.
void appendArc(std::u16string& out, const gpCircle& c, std::int32_t dx, std::int32_t dy) {
  const int cut = c.clipX != 0 ? c.clipX : c.clipY;
  const double r = c.radius;
  const double rc = static_cast<double>(std::int64_t{c.radius} * cut);
  const double e = cut > 0 ? r - rc * 0.02 : r + rc * 0.02; // centre to the cut line
  const double h = std::sqrt(std::max(r * r - e * e, 0.0)); // half the chord
  const double cx = c.anchorX, cy = c.anchorY;
  double x1, y1, x2, y2;
  if (c.clipX > 0)
    x1 = cx - e, y1 = cy - h, x2 = cx - e, y2 = cy + h;
  else if (c.clipX < 0)
    x1 = cx + e, y1 = cy + h, x2 = cx + e, y2 = cy - h;
  else if (c.clipY > 0)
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
                shifted(dx, x1), shifted(dy, y1), static_cast<unsigned>(c.radius),
                static_cast<unsigned>(c.radius), std::abs(cut) > 50 ? 1u : 0u, shifted(dx, x2),
                shifted(dy, y2), svgColor(c.color).c_str(), c.width);
  appendAscii(out, element);
}

void appendElement(std::u16string& out, const gpCircle& c, std::int32_t dx, std::int32_t dy) {
  // One cut within ±100 is an arc; a cut further out (only possible from a file) would give the
  // arc no real end points, so such a circle, like an uncut one or a quarter, is written whole.
  const int cut = c.clipX != 0 ? c.clipX : c.clipY;
  if ((c.clipX != 0) != (c.clipY != 0) && std::abs(cut) <= 100) {
    appendArc(out, c, dx, dy);
    return;
  }
  char element[240];
  std::snprintf(element, sizeof element,
                "<circle cx=\"%lld\" cy=\"%lld\" r=\"%i\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"%i\" />",
                static_cast<long long>(c.anchorX) + dx, static_cast<long long>(c.anchorY) + dy,
                c.radius, svgColor(c.color).c_str(), c.width);
  appendAscii(out, element);
}

// How a text stands against its anchor along its own baseline; 0 and 3 start at it.
enum class textAnchor { start, middle, end };

textAnchor anchorOf(std::uint8_t align) {
  switch (align & (alignCentreX | alignRight)) {
  case alignCentreX:
    return textAnchor::middle;
  case alignRight:
    return textAnchor::end;
  default:
    return textAnchor::start;
  }
}

const char* anchorStyle(textAnchor anchor) {
  switch (anchor) {
  case textAnchor::middle:
    return "style=\"text-anchor:middle;text-align:center\"";
  case textAnchor::end:
    return "style=\"text-anchor:end;text-align:end\"";
  default:
    return "";
  }
}

// The face the drawing measures its texts with, and its vertical metrics in font units: a text's
// size is its cell height, ascent plus descent, and its baseline lies the ascent below the cell's
// top.
constexpr const char* drawingFontFamily = "'DejaVu Sans', Tahoma, sans-serif";
constexpr std::int64_t faceAscent = 1901;
constexpr std::int64_t faceDescent = 483;
constexpr std::int64_t faceUnitsPerEm = 2048;

std::int64_t roundedRatio(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
  return (2 * value * numerator + denominator) / (2 * denominator); // value >= 0
}

void appendElement(std::u16string& out, const gpText& t, std::int32_t dx, std::int32_t dy) {
  if (!t.text)
    return;
  appendLabelElement(out, t, shownLabelText(*t.text, t.autoNumber), t.color, {t.anchorX, t.anchorY},
                     dx, dy);
}

void appendElement(std::u16string& out, const gpArea& a, std::int32_t dx, std::int32_t dy) {
  appendAscii(out, "<polygon points=\"");
  char point[48];
  const char* separator = "";
  for (const docPoint& v : a.vertices) {
    std::snprintf(point, sizeof point, "%s%lld,%lld", separator, static_cast<long long>(v.x) + dx,
                  static_cast<long long>(v.y) + dy);
    appendAscii(out, point);
    separator = " ";
  }
  appendAscii(out, "\" fill=\"");
  appendAscii(out, svgColor(a.color));
  appendAscii(out, "\" />");
}

} // namespace

std::int64_t svgFontSize(std::int32_t textSize) {
  const std::int64_t cell = std::clamp(textSize, 1, largestShownTextSize);
  return std::max<std::int64_t>(roundedRatio(cell, faceUnitsPerEm, faceAscent + faceDescent), 1);
}

void appendLabelElement(std::u16string& out, const gpHaveText& label, std::u16string_view shown,
                        colorRef color, docPoint anchorPoint, std::int32_t dx, std::int32_t dy) {
  const textAnchor anchor = anchorOf(label.textAlign);
  // The drawing turns a text anticlockwise about the top-left corner of its laid-out cell and
  // puts the baseline the face's ascent below it. SVG turns clockwise for positive angles on its
  // downward y axis and applies the rotation before the translation, so the point is given in the
  // text's own turned axes: the cell's corner turned back by the text's angle, moved along the
  // baseline to where the anchor style measures from and down to the baseline. A reader whose
  // face is wider or narrower still aligns the text as the drawing does. The point is on the
  // alphabetic baseline, which is what dominant-baseline "auto" asks for and what readers that
  // ignore the attribute use anyway, so every reader sets the text at the same height. A label
  // not laid out yet has no cell; it stands on its anchor.
  double x, y, along = 0, down = 0;
  if (label.textDirty) {
    x = static_cast<double>(anchorPoint.x) + dx;
    y = static_cast<double>(anchorPoint.y) + dy;
  } else {
    const labelPlacement& layout = label.text.layout();
    x = static_cast<double>(layout.x) + dx;
    y = static_cast<double>(layout.y) + dy;
    const std::int64_t width = std::max(layout.width, 0);
    along = static_cast<double>(anchor == textAnchor::middle ? width / 2
                                : anchor == textAnchor::end  ? width
                                                             : 0);
    down = static_cast<double>(
        roundedRatio(std::max(layout.height, 0), faceAscent, faceAscent + faceDescent));
  }
  const double radians = label.textAngle * std::numbers::pi / 180;
  const auto tx = std::llround(x * std::cos(radians) - y * std::sin(radians) + along);
  const auto ty = std::llround(x * std::sin(radians) + y * std::cos(radians) + down);
  char element[400];
  std::snprintf(element, sizeof element,
                "<text x=\"0\" y=\"0\" font-family=\"%s\" fill=\"%s\" font-size=\"%lldpx\" %s "
                "dominant-baseline=\"auto\" transform=\"rotate(%lld) translate(%lld,%lld)\">",
                drawingFontFamily, svgColor(color).c_str(),
                static_cast<long long>(svgFontSize(label.textSize)), anchorStyle(anchor),
                -static_cast<long long>(label.textAngle), tx, ty);
  appendAscii(out, element);
  appendEscaped(out, shown);
  appendAscii(out, "</text>");
}

void appendSegmentMarks(std::u16string& out, const gpLineAbs& s, colorRef crossColor,
                        colorRef labelColor, std::int32_t dx, std::int32_t dy) {
  char element[200];
  const auto appendCross = [&](std::int64_t x, std::int64_t y) {
    x += dx;
    y += dy;
    constexpr std::int64_t arm = openEndCrossArm;
    for (const std::int64_t slope : {1, -1}) {
      std::snprintf(element, sizeof element,
                    "<line x1=\"%lld\" y1=\"%lld\" x2=\"%lld\" y2=\"%lld\" stroke=\"%s\" "
                    "stroke-width=\"1\" />\n",
                    static_cast<long long>(x - slope * arm), static_cast<long long>(y - arm),
                    static_cast<long long>(x + slope * arm), static_cast<long long>(y + arm),
                    svgColor(crossColor).c_str());
      appendAscii(out, element);
    }
  };
  if (s.beginIsOpen())
    appendCross(s.anchorX, s.anchorY);
  if (s.endIsOpen())
    appendCross(s.endX, s.endY);
  // The export lays every label out first; one without a layout has no place to stand yet.
  if (!s.showsLabel() || s.textDirty)
    return;
  appendLabelElement(out, s, shownLabelText(*s.text, 0), labelColor, {}, dx, dy);
  out.push_back(u'\n');
}

void appendSvgElement(std::u16string& out, const graphPrimitive& p, std::int32_t dx,
                      std::int32_t dy) {
  visitPrimitive(p, [&](const auto& concrete) { appendElement(out, concrete, dx, dy); });
}
