// Any bytes read as a native schematic file and exported as SVG, BMP and PNG into memory: whatever
// the document holds (coordinates anywhere in the 32-bit range, huge widths and radii), the exports
// must not crash, hang or allocate without bound, a BMP they finish must be the size its header
// says and within the picture limit it was given, and a PNG must start with the format's signature.
// The BMP is rendered on a surface that draws nothing, so that the sizes, the bands and the header
// are exercised on any input at little cost; the scale, border and band height come from the
// input's length.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/bmpExport.h"
#include "files/byteSink.h"
#include "files/nativeFile.h"
#include "files/pngExport.h"
#include "files/rasterSurface.h"
#include "files/svgExport.h"
#include "model/schematic.h"
#include "support/nullDevice.h"

namespace {

// White rows of pictures up to a width a real surface would still hold; wider ones are refused,
// as a real surface refuses a picture it cannot allocate.
class blankSurface : public rasterSurface {
public:
  drawingDevice* beginBand(int width, int height, devicePoint, int firstRow, int rows) override {
    if (width <= 0 || width > maxWidth || firstRow < 0 || rows <= 0 || rows > height - firstRow)
      return nullptr;
    row_.assign(3 * static_cast<std::size_t>(width), 0xFF);
    firstRow_ = firstRow;
    rows_ = rows;
    device_ = nullDevice();
    return &device_;
  }
  void endBand() override {}
  std::span<const std::uint8_t> bgrRow(int y) const override {
    return y >= firstRow_ && y - firstRow_ < rows_ ? std::span<const std::uint8_t>(row_)
                                                   : std::span<const std::uint8_t>();
  }

private:
  static constexpr int maxWidth = 1 << 16;
  nullDevice device_;
  std::vector<std::uint8_t> row_;
  int firstRow_ = 0;
  int rows_ = 0;
};

// Keeps the headers, counts the rest and refuses more than a few megabytes, as a full disk would:
// a picture of gigabytes is legitimate, but streaming it would only slow the fuzzing down.
class countingSink : public byteSink {
public:
  bool write(std::string_view bytes) override {
    if (bytes.size() > maxBytes - written)
      return false;
    header.append(bytes.substr(0, std::min(bytes.size(), 54 - std::min<std::size_t>(written, 54))));
    written += bytes.size();
    return true;
  }
  std::uint32_t field(std::size_t offset) const {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
      value = value << 8 | static_cast<unsigned char>(header[offset + k]);
    return value;
  }

  static constexpr std::size_t maxBytes = std::size_t{1} << 20;
  std::string header;
  std::size_t written = 0;
};

// The pictures drawn are kept to a few million pixels: the exports' own limit lets a picture take
// many seconds, and the fuzzer would then report every large drawing as a hang instead of finding
// the work that does not grow with the picture.
constexpr pictureLimit fuzzedLimit{std::int64_t{1} << 16, std::int64_t{1} << 22};

void exportAsSvg(schematic& document, std::size_t seed) {
  stringSink out;
  blankSurface surface;
  if (!exportSvg(document, out, {static_cast<std::int32_t>(seed % 101)}, surface))
    return;
  constexpr std::string_view end{"<\0/\0s\0v\0g\0>\0", 12};
  if (out.bytes.substr(0, 2) != "\xFF\xFE" || !out.bytes.ends_with(end))
    __builtin_trap();
}

void exportAsBmp(schematic& document, std::size_t seed) {
  constexpr int bandChoices[] = {0, 1, 7, 61};
  bmpExportOptions options{static_cast<int>(seed % 4), static_cast<std::int32_t>(seed % 101), 96,
                           seed % 2 == 1, bandChoices[seed / 4 % 4]};
  options.limit = fuzzedLimit;
  blankSurface surface;
  countingSink out;
  if (!exportBmp(document, out, options, surface))
    return;
  const std::uint32_t width = out.field(18), height = out.field(22);
  if (out.written != out.field(2) || out.field(34) != 3 * width * height || width % 32 != 0 ||
      !bmpCanHold(width, height) || !pictureWithinLimit(width, height, fuzzedLimit))
    __builtin_trap();
}

void exportAsPng(schematic& document, std::size_t seed) {
  bmpExportOptions options{static_cast<int>(seed / 3 % 4), static_cast<std::int32_t>(seed % 41), 72,
                           false, static_cast<int>(seed % 5)};
  options.limit = fuzzedLimit;
  blankSurface surface;
  countingSink out;
  if (exportPng(document, out, options, surface) && !out.header.starts_with("\x89PNG\r\n\x1A\n"))
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  schematic document;
  if (!loadDocument(document, {reinterpret_cast<const char*>(bytes), size}))
    return 0;
  exportAsSvg(document, size);
  exportAsBmp(document, size);
  exportAsPng(document, size);
  return 0;
}
