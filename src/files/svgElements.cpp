#include "svgElements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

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

const char* anchorStyle(std::uint8_t align) {
  switch (align & (alignCentreX | alignRight)) {
  case alignCentreX:
    return "style=\"text-anchor:middle;text-align:center\"";
  case alignRight:
    return "style=\"text-anchor:end;text-align:end\"";
  default:
    return "";
  }
}

const char* baseline(std::uint8_t align) {
  switch (align & (alignCentreY | alignBottom)) {
  case alignCentreY:
    return "mathematical";
  case alignBottom:
    return "hanging";
  default:
    return "auto";
  }
}

void appendElement(std::u16string& out, const gpText& t, std::int32_t dx, std::int32_t dy) {
  if (!t.text)
    return;
  // SVG turns clockwise for positive angles on its downward y axis, and applies the rotation
  // before the translation, so the anchor is given turned back by the text's angle: the text
  // then stands at its anchor, turned anticlockwise as on screen.
  const double radians = t.textAngle * std::numbers::pi / 180;
  const double x = static_cast<double>(t.anchorX) + dx, y = static_cast<double>(t.anchorY) + dy;
  const auto tx = std::llround(x * std::cos(radians) - y * std::sin(radians));
  const auto ty = std::llround(x * std::sin(radians) + y * std::cos(radians));
  char element[400];
  std::snprintf(element, sizeof element,
                "<text x=\"0\" y=\"0\" font-family=\"Tahoma\" fill=\"%s\" "
                "font-size-adjust=\"%ipx\" %s dominant-baseline=\"%s\" "
                "transform=\"rotate(%lld) translate(%lld,%lld)\">",
                svgColor(t.color).c_str(), t.textSize, anchorStyle(t.textAlign),
                baseline(t.textAlign), -static_cast<long long>(t.textAngle), tx, ty);
  appendAscii(out, element);
  appendEscaped(out, shownLabelText(*t.text, t.autoNumber));
  appendAscii(out, "</text>");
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

void appendSvgElement(std::u16string& out, const graphPrimitive& p, std::int32_t dx,
                      std::int32_t dy) {
  visitPrimitive(p, [&](const auto& concrete) { appendElement(out, concrete, dx, dy); });
}
