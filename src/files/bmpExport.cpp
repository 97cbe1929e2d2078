#include "bmpExport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "atomicFile.h"
#include "labelLayout.h"
#include "model/canvas.h"
#include "model/graphPrimitive.h"
#include "model/programServices.h"
#include "model/schematic.h"
#include "rasterSurface.h"

namespace {

constexpr std::uint32_t settingBmpBorder = 0x08FF;
constexpr std::uint32_t settingBmpScale = 0x09FF;
constexpr std::uint32_t settingBmpSelection = 0x0AFF;
constexpr std::uint32_t settingBmpDpi = 0x0FFF;
constexpr std::int32_t maxBorder = 100;
constexpr std::int32_t maxDpi = 99999;

// Canvas scales (pixels per document unit × 256) of the scale choices.
constexpr std::array<int, 4> scaleZoom = {128, 256, 512, 1024};

constexpr std::size_t headerSize = 54;
constexpr std::int32_t junctionRadius = 3;
constexpr colorRef black = 0;

struct pictureSize {
  std::int64_t width;
  std::int64_t height;
};

// The scaled drawing with a border on every side; the width rounded up to a multiple of 32. A
// drawing without extent still gets a pixel each way, or its one-pixel lines would be lost.
pictureSize pictureFor(const docRect& bounds, int zoom, std::int64_t border) {
  const std::int64_t width =
      2 * border + (((std::int64_t{bounds.right} - bounds.left) * zoom) >> 8);
  const std::int64_t height =
      2 * border + (((std::int64_t{bounds.bottom} - bounds.top) * zoom) >> 8);
  return {(std::max<std::int64_t>(width, 1) + 31) & ~std::int64_t{31},
          std::max<std::int64_t>(height, 1)};
}

// Whether the picture fits the surface's int sizes and the file's 32-bit size field.
bool fitsTheFormat(const pictureSize& size) {
  constexpr std::int64_t maxSide = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t maxImageBytes = std::numeric_limits<std::uint32_t>::max() - headerSize;
  return size.width <= maxSide && size.height <= maxSide &&
         3 * size.width <= maxImageBytes / size.height;
}

void putLittleEndian(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k)
    out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The file with its 14-byte file header and 40-byte information header, pixel rows zeroed.
std::string bmpFileShell(int width, int height, std::int32_t dpi) {
  const std::uint32_t imageSize = 3u * width * height; // the stride is 3 × width: width % 32 == 0
  const auto pixelsPerMetre = static_cast<std::int32_t>(dpi * 39.37);
  std::string file(headerSize + imageSize, '\0');
  file[0] = 'B';
  file[1] = 'M';
  putLittleEndian(file, 2, headerSize + imageSize, 4);
  putLittleEndian(file, 10, headerSize, 4);
  putLittleEndian(file, 14, 40, 4);
  putLittleEndian(file, 18, width, 4);
  putLittleEndian(file, 22, height, 4); // positive: rows stored bottom-up
  putLittleEndian(file, 26, 1, 2);
  putLittleEndian(file, 28, 24, 2);
  putLittleEndian(file, 34, imageSize, 4);
  putLittleEndian(file, 38, static_cast<std::uint32_t>(pixelsPerMetre), 4);
  putLittleEndian(file, 42, static_cast<std::uint32_t>(pixelsPerMetre), 4);
  return file;
}

// Junction dots first, then every primitive in drawing order, the top-left of the bounds at the
// border's pixel in both directions.
bool renderDocument(schematic& document, const docRect& bounds, int zoom, int border,
                    const pictureSize& size, rasterSurface& surface) {
  drawingDevice* device = surface.beginPicture(static_cast<int>(size.width),
                                               static_cast<int>(size.height), {border, border});
  if (!device)
    return false;
  {
    canvas c(*device, zoom, bounds.left, bounds.top);
    c.selectPen(penSolid, 0, black);
    const brushObject* previous = selectBrush(*device, black);
    for (const docPoint& j : document.junctions)
      c.drawCircle(j.x, j.y, junctionRadius, 0, 0);
    device->selectBrush(previous);
    for (auto& primitive : document.primitives)
      primitive->draw(c);
  }
  surface.endPicture();
  return true;
}

// Lays the labels out on a scratch picture before the bounds that depend on them are taken.
bool layOutOnScratch(schematic& document, rasterSurface& surface) {
  drawingDevice* scratch = surface.beginPicture(1, 1, {0, 0});
  if (!scratch)
    return false;
  layOutLabels(document, *scratch);
  surface.endPicture();
  return true;
}

} // namespace

bmpExportOptions bmpExportOptionsFromSettings() {
  const int lastScale = static_cast<int>(scaleZoom.size()) - 1;
  return {std::clamp(programSetting(settingBmpScale), 0, lastScale),
          std::clamp(programSetting(settingBmpBorder), 0, maxBorder),
          std::clamp(programSetting(settingBmpDpi), 0, maxDpi),
          programSetting(settingBmpSelection) == 1};
}

bool exportBmp(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface) {
  if (options.scaleIndex < 0 || options.scaleIndex >= static_cast<int>(scaleZoom.size()) ||
      options.border < 0 || !layOutOnScratch(document, surface))
    return false;
  const auto bounds = document.documentBounds(false);
  if (!bounds)
    return false;
  const int zoom = scaleZoom[static_cast<std::size_t>(options.scaleIndex)];
  const pictureSize size = pictureFor(*bounds, zoom, options.border);
  if (!fitsTheFormat(size))
    return false;
  if (options.removeSelection)
    document.selectNone();
  if (!renderDocument(document, *bounds, zoom, options.border, size, surface))
    return false;

  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  std::string file = bmpFileShell(width, height, options.dpi);
  const std::size_t stride = 3 * static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    const auto row = surface.bgrRow(y);
    if (row.size() < stride)
      return false;
    std::memcpy(file.data() + headerSize + (height - 1 - y) * stride, row.data(), stride);
  }
  return writeFileAtomically(path, file);
}
