/*
 * Writes a document's picture to a byte sink as a 24-bit BMP. Planning comes first and may change
 * the document's labels and selection; the size checks follow, so a refused picture leaves the
 * sink without a byte. Then the header goes out, and after it the rows as renderRows hands them
 * over. The overload taking a path runs the same steps into an atomicFileWriter and commits only
 * if they succeeded.
 */
#include "bmpExport.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "atomicFile.h"
#include "base/settingsTable.h"
#include "labelLayout.h"
#include "model/schematic.h"
#include "pictureRows.h"
#include "rasterSurface.h"

namespace {

// Canvas scales (pixels per document unit × 256) of the scale choices.
constexpr std::array<int, bmpScaleCount> scaleZoom = {128, 256, 512, 1024};

constexpr std::size_t headerSize = 54;

// Lowest byte first: 54 in four bytes becomes 54, 0, 0, 0. Bytes are set by index, so out must
// already reach at + bytes.
void putLittleEndian(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k)
    out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The 14-byte file header and the 40-byte information header of a picture the format can hold.
std::string bmpHeader(std::uint32_t width, std::uint32_t height, std::int32_t dpi) {
  // BMP rows fill whole groups of four bytes; 3 × 32 = 96 does, so no padding is needed. Neither
  // this product nor the file size below can wrap, as exportBmp asks bmpCanHold first.
  const std::uint32_t imageSize = 3 * width * height; // the stride is 3 × width: width % 32 == 0
  const auto pixelsPerMetre = static_cast<std::int32_t>(dpi * 39.37);
  // Fields not set below stay zero, among them the compression at offset 30, where zero means
  // none.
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

bool validOptions(const bmpExportOptions& options) {
  return options.scaleIndex >= 0 && options.scaleIndex < static_cast<int>(scaleZoom.size()) &&
         options.border >= 0 && options.bandRows >= 0;
}

} // namespace

bool bmpCanHold(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t maxSide = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t maxImageBytes = std::numeric_limits<std::uint32_t>::max() - headerSize;
  // Divides by height because 3 × width × height can overflow even 64 bits. At width 32768 a row
  // takes 98304 bytes: height 43690 allows 98305 and passes, 43691 allows 98303 and fails.
  return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
         3 * width <= maxImageBytes / height;
}

std::optional<picturePlan> planRasterExport(schematic& document, const bmpExportOptions& options,
                                            rasterSurface& surface, bool widthTo32) {
  if (!validOptions(options) || !layOutLabelsOnScratch(document, surface))
    return std::nullopt;
  auto plan = planPicture(document, scaleZoom[static_cast<std::size_t>(options.scaleIndex)],
                          options.border, widthTo32);
  if (plan && options.removeSelection)
    document.selectNone();
  if (plan)
    plan->selectionColor = options.selectionColor;
  return plan;
}

bool rasterPictureWithinLimit(const picturePlan& plan, const bmpExportOptions& options) {
  return pictureWithinLimit(plan.width, plan.height, options.limit);
}

bool exportBmp(schematic& document, byteSink& out, const bmpExportOptions& options,
               rasterSurface& surface) {
  const auto plan = planRasterExport(document, options, surface, true);
  if (!plan || !rasterPictureWithinLimit(*plan, options) || !bmpCanHold(plan->width, plan->height))
    return false;
  // The file stores the bottom row first.
  return out.write(bmpHeader(static_cast<std::uint32_t>(plan->width),
                             static_cast<std::uint32_t>(plan->height), options.dpi)) &&
         renderRows(
             document, *plan, options.bandRows, surface, rowOrder::bottomUp,
             [&out](std::span<const std::uint8_t> row) {
               return out.write({reinterpret_cast<const char*>(row.data()), row.size()});
             },
             options.progress);
}

bool exportBmp(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface) {
  // Opened before the export, so a target that cannot be written fails before the document's
  // labels or selection are touched.
  atomicFileWriter file(path);
  return file.isOpen() && exportBmp(document, file, options, surface) && file.commit();
}
