#include "bmpExport.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "atomicFile.h"
#include "labelLayout.h"
#include "model/canvas.h"
#include "model/graphPrimitive.h"
#include "model/programServices.h"
#include "model/schematic.h"
#include "model/settingsTable.h"
#include "rasterSurface.h"

namespace {

// Canvas scales (pixels per document unit × 256) of the scale choices.
constexpr std::array<int, 4> scaleZoom = {128, 256, 512, 1024};

constexpr std::size_t headerSize = 54;
constexpr std::int32_t junctionRadius = 3;
constexpr colorRef black = 0;

// The pixels of the bands the export picks itself: some 64 MB in a 32-bit surface.
constexpr std::int64_t automaticBandPixels = std::int64_t{1} << 24;

// The picture: the drawing's bounds at zoom, their top-left corner border pixels in from the
// picture's top-left corner.
struct picturePlan {
  docRect bounds;
  int zoom;
  int border;
  std::int64_t width;
  std::int64_t height;

  std::int64_t rowOf(std::int64_t y) const { return ((y - bounds.top) * zoom >> 8) + border; }

  // Whether what a primitive with bounds r draws can reach rows first..last. Drawing goes a little
  // beyond the bounds (the crosses of open ends, handles, the round caps of wide pens), and a
  // label turned to an angle off the quarter turns is laid out unturned, so it may reach as far as
  // its width and height together from its corner; the margin takes all of that with room to
  // spare. Rectangles not known yet are drawn everywhere.
  bool reaches(const docRect& r, std::int64_t first, std::int64_t last) const {
    if (r.right < r.left || r.bottom < r.top)
      return true;
    const std::int64_t extent = std::int64_t{r.right} - r.left + (std::int64_t{r.bottom} - r.top);
    const std::int64_t margin = ((extent + 16) * zoom >> 8) + 16;
    return rowOf(r.top) - margin <= last && rowOf(r.bottom) + margin >= first;
  }
};

// The scaled drawing with a border on every side; the width rounded up to a multiple of 32. A
// drawing without extent still gets a pixel each way, or its one-pixel lines would be lost.
picturePlan planFor(const docRect& bounds, int zoom, int border) {
  const std::int64_t width =
      2 * border + (((std::int64_t{bounds.right} - bounds.left) * zoom) >> 8);
  const std::int64_t height =
      2 * border + (((std::int64_t{bounds.bottom} - bounds.top) * zoom) >> 8);
  return {bounds, zoom, border, (std::max<std::int64_t>(width, 1) + 31) & ~std::int64_t{31},
          std::max<std::int64_t>(height, 1)};
}

void putLittleEndian(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k)
    out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The 14-byte file header and the 40-byte information header of a picture the format can hold.
std::string bmpHeader(std::uint32_t width, std::uint32_t height, std::int32_t dpi) {
  const std::uint32_t imageSize = 3 * width * height; // the stride is 3 × width: width % 32 == 0
  const auto pixelsPerMetre = static_cast<std::int32_t>(dpi * 39.37);
  std::string header(headerSize, '\0');
  header[0] = 'B';
  header[1] = 'M';
  putLittleEndian(header, 2, headerSize + imageSize, 4);
  putLittleEndian(header, 10, headerSize, 4);
  putLittleEndian(header, 14, 40, 4);
  putLittleEndian(header, 18, width, 4);
  putLittleEndian(header, 22, height, 4); // positive: rows stored bottom-up
  putLittleEndian(header, 26, 1, 2);
  putLittleEndian(header, 28, 24, 2);
  putLittleEndian(header, 34, imageSize, 4);
  putLittleEndian(header, 38, static_cast<std::uint32_t>(pixelsPerMetre), 4);
  putLittleEndian(header, 42, static_cast<std::uint32_t>(pixelsPerMetre), 4);
  return header;
}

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

// Rows first..last of the picture: junction dots first, then every primitive in drawing order.
bool renderBand(schematic& document, const picturePlan& plan, std::int64_t first, std::int64_t last,
                rasterSurface& surface) {
  drawingDevice* device = surface.beginBand(
      static_cast<int>(plan.width), static_cast<int>(plan.height), {plan.border, plan.border},
      static_cast<int>(first), static_cast<int>(last - first + 1));
  if (!device)
    return false;
  {
    bandDevice band(*device);
    canvas c(band, plan.zoom, plan.bounds.left, plan.bounds.top);
    c.selectPen(penSolid, 0, black);
    const brushObject* previous = selectBrush(band, black);
    for (const docPoint& j : document.junctions) {
      const docRect dot{j.x - junctionRadius, j.y - junctionRadius, j.x + junctionRadius,
                        j.y + junctionRadius};
      if (plan.reaches(dot, first, last))
        c.drawCircle(j.x, j.y, junctionRadius, 0, 0);
    }
    band.selectBrush(previous);
    for (auto& primitive : document.primitives) {
      band.drawing = plan.reaches(primitive->bounds, first, last);
      primitive->draw(c);
    }
  }
  surface.endBand();
  return true;
}

// Every band from the bottom one up, each band's rows bottom first, as the file stores them.
bool writeBands(schematic& document, const picturePlan& plan, std::int64_t bandRows,
                rasterSurface& surface, byteSink& out) {
  const auto stride = static_cast<std::size_t>(3 * plan.width);
  for (std::int64_t top = (plan.height - 1) / bandRows * bandRows; top >= 0; top -= bandRows) {
    const std::int64_t bottom = std::min(top + bandRows, plan.height) - 1;
    if (!renderBand(document, plan, top, bottom, surface))
      return false;
    for (std::int64_t y = bottom; y >= top; --y) {
      const auto row = surface.bgrRow(static_cast<int>(y));
      if (row.size() < stride || !out.write({reinterpret_cast<const char*>(row.data()), stride}))
        return false;
    }
  }
  return true;
}

bool validOptions(const bmpExportOptions& options) {
  return options.scaleIndex >= 0 && options.scaleIndex < static_cast<int>(scaleZoom.size()) &&
         options.border >= 0 && options.bandRows >= 0;
}

} // namespace

bmpExportOptions bmpExportOptionsFromSettings() {
  const int lastScale = static_cast<int>(scaleZoom.size()) - 1;
  return {std::clamp(programSetting(settingBmpScale), 0, lastScale),
          withinRange(settingBmpBorder, programSetting(settingBmpBorder)),
          withinRange(settingBmpDpi, programSetting(settingBmpDpi)),
          programSetting(settingBmpSelection) == 1};
}

bool bmpCanHold(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t maxSide = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t maxImageBytes = std::numeric_limits<std::uint32_t>::max() - headerSize;
  return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
         3 * width <= maxImageBytes / height;
}

bool exportBmp(schematic& document, byteSink& out, const bmpExportOptions& options,
               rasterSurface& surface) {
  if (!validOptions(options) || !layOutLabelsOnScratch(document, surface))
    return false;
  const auto bounds = document.documentBounds(false);
  if (!bounds)
    return false;
  const picturePlan plan =
      planFor(*bounds, scaleZoom[static_cast<std::size_t>(options.scaleIndex)], options.border);
  if (!bmpCanHold(plan.width, plan.height))
    return false;
  if (options.removeSelection)
    document.selectNone();
  const std::int64_t bandRows = std::clamp<std::int64_t>(
      options.bandRows > 0 ? options.bandRows : automaticBandPixels / plan.width, 1, plan.height);
  return out.write(bmpHeader(static_cast<std::uint32_t>(plan.width),
                             static_cast<std::uint32_t>(plan.height), options.dpi)) &&
         writeBands(document, plan, bandRows, surface, out);
}

bool exportBmp(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface) {
  atomicFileWriter file(path);
  return file.isOpen() && exportBmp(document, file, options, surface) && file.commit();
}
