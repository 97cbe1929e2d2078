#include "pictureRows.h"

#include <algorithm>

#include "model/canvas.h"
#include "model/drawingDevice.h"
#include "model/graphPrimitive.h"
#include "model/schematic.h"
#include "rasterSurface.h"

namespace {

constexpr std::int32_t junctionRadius = 3;
constexpr colorRef black = 0;

// The pixels of the bands the export picks itself: some 64 MB in a 32-bit surface.
constexpr std::int64_t automaticBandPixels = std::int64_t{1} << 24;

// How often a drawing of the whole picture (the PDF page) tells its progress.
constexpr std::int64_t primitivesBetweenReports = 4096;

// The band's device, or, while a primitive lies wholly outside the band, only what changes the
// device's state: a primitive may draw with the text colour or the pen position that an earlier
// one left, so every primitive is played in every band but only those that reach it draw.
class bandDevice : public drawingDevice {
public:
  explicit bandDevice(drawingDevice& device) : device_(device) {}

  bool drawing = true;

  const penObject* selectPen(const penObject* pen) override { return device_.selectPen(pen); }
  const fontObject* selectFont(const fontObject* font) override { return device_.selectFont(font); }
  const brushObject* selectBrush(const brushObject* brush) override {
    return device_.selectBrush(brush);
  }
  void moveTo(devicePoint p) override { device_.moveTo(p); }
  void lineTo(devicePoint p) override { drawing ? device_.lineTo(p) : device_.moveTo(p); }
  void setPixel(devicePoint p, colorRef color) override {
    if (drawing)
      device_.setPixel(p, color);
  }
  void rectangle(const deviceRect& r) override {
    if (drawing)
      device_.rectangle(r);
  }
  void ellipse(const deviceRect& r) override {
    if (drawing)
      device_.ellipse(r);
  }
  void polygon(std::span<const devicePoint> vertices) override {
    if (drawing)
      device_.polygon(vertices);
  }
  void textOut(devicePoint topLeft, std::u16string_view text) override {
    if (drawing)
      device_.textOut(topLeft, text);
  }
  textExtent measureText(std::u16string_view text) override { return device_.measureText(text); }
  void setClip(const std::optional<deviceRect>& clip) override { device_.setClip(clip); }
  void setTextColor(colorRef color) override { device_.setTextColor(color); }

private:
  drawingDevice& device_;
};

} // namespace

// Drawing goes a little beyond the bounds (the crosses of open ends, handles, the round caps of
// wide pens), and a label turned to an angle off the quarter turns is laid out unturned, so it may
// reach as far as its width and height together from its corner; the margin takes all of that
// with room to spare. Rectangles not known yet are drawn everywhere.
bool picturePlan::reaches(const docRect& r, std::int64_t first, std::int64_t last) const {
  if (r.right < r.left || r.bottom < r.top)
    return true;
  const std::int64_t extent = std::int64_t{r.right} - r.left + (std::int64_t{r.bottom} - r.top);
  const std::int64_t margin = ((extent + 16) * zoom >> 8) + 16;
  return rowOf(r.top) - margin <= last && rowOf(r.bottom) + margin >= first;
}

std::optional<picturePlan> planPicture(const schematic& document, int zoom, int border,
                                       bool widthTo32) {
  const auto bounds = document.documentBounds(false);
  if (!bounds)
    return std::nullopt;
  const std::int64_t width = std::max<std::int64_t>(
      2 * border + (((std::int64_t{bounds->right} - bounds->left) * zoom) >> 8), 1);
  const std::int64_t height =
      2 * border + (((std::int64_t{bounds->bottom} - bounds->top) * zoom) >> 8);
  return picturePlan{*bounds, zoom, border, widthTo32 ? (width + 31) & ~std::int64_t{31} : width,
                     std::max<std::int64_t>(height, 1)};
}

bool pictureWithinLimit(std::int64_t width, std::int64_t height, const pictureLimit& limit) {
  return width <= limit.side && height <= limit.side && width <= limit.pixels / height;
}

bool drawPicture(schematic& document, drawingDevice& device, const picturePlan& plan,
                 std::int64_t first, std::int64_t last, const progressReport& progress) {
  bandDevice band(device);
  canvas c(band, plan.zoom, plan.bounds.left, plan.bounds.top);
  c.setSelectionColor(plan.selectionColor);
  // Rows first..last of the picture, in the device's pixels (its origin is border pixels in).
  const auto toDevice = [&](std::int64_t v) { return saturate32(v - plan.border); };
  c.setVisibleArea({toDevice(0), toDevice(first), toDevice(plan.width), toDevice(last + 1)},
                   {toDevice(0), toDevice(0), toDevice(plan.width), toDevice(plan.height)});
  c.selectPen(penSolid, 0, black);
  const brushObject* previous = selectBrush(band, black);
  for (const docPoint& j : document.junctions) {
    const docRect dot{j.x - junctionRadius, j.y - junctionRadius, j.x + junctionRadius,
                      j.y + junctionRadius};
    if (plan.reaches(dot, first, last))
      c.drawCircle(j.x, j.y, junctionRadius, 0, 0);
  }
  band.selectBrush(previous);
  const auto count = static_cast<std::int64_t>(document.primitives.size());
  for (std::int64_t k = 0; k < count; ++k) {
    if (progress && k % primitivesBetweenReports == 0 && !progress(k, count))
      return false;
    graphPrimitive& primitive = *document.primitives[static_cast<std::size_t>(k)];
    band.drawing = plan.reaches(primitive.bounds, first, last);
    primitive.draw(c);
  }
  return true;
}

namespace {

// Rows first..last of the picture drawn on the surface, the device's origin border pixels in.
bool renderBand(schematic& document, const picturePlan& plan, std::int64_t first, std::int64_t last,
                rasterSurface& surface) {
  drawingDevice* device = surface.beginBand(
      static_cast<int>(plan.width), static_cast<int>(plan.height), {plan.border, plan.border},
      static_cast<int>(first), static_cast<int>(last - first + 1));
  if (!device)
    return false;
  drawPicture(document, *device, plan, first, last);
  surface.endBand();
  return true;
}

} // namespace

bool renderRows(schematic& document, const picturePlan& plan, int bandRows, rasterSurface& surface,
                rowOrder order, const rowWriter& write, const progressReport& progress) {
  // Rows between two reports while a band is written: a report may cost a repaint of a window.
  constexpr std::int64_t rowsPerReport = 256;
  std::int64_t done = 0;
  const auto goOn = [&] { return !progress || progress(done, plan.height); };
  const std::int64_t rows = std::clamp<std::int64_t>(
      bandRows > 0 ? bandRows : automaticBandPixels / plan.width, 1, plan.height);
  const auto stride = static_cast<std::size_t>(3 * plan.width);
  const bool bottomUp = order == rowOrder::bottomUp;
  const std::int64_t bands = (plan.height + rows - 1) / rows;
  for (std::int64_t k = 0; k < bands; ++k) {
    const std::int64_t top = (bottomUp ? bands - 1 - k : k) * rows;
    const std::int64_t bottom = std::min(top + rows, plan.height) - 1;
    if (!goOn() || !renderBand(document, plan, top, bottom, surface))
      return false;
    for (std::int64_t n = 0; n <= bottom - top; ++n) {
      const auto row = surface.bgrRow(static_cast<int>(bottomUp ? bottom - n : top + n));
      if (row.size() < stride || !write(row.first(stride)) ||
          (++done % rowsPerReport == 0 && !goOn()))
        return false;
    }
  }
  return goOn();
}
