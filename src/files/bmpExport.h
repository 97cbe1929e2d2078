#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "pictureRows.h"

class byteSink;
class rasterSurface;
class schematic;

// How many scales a picture export offers.
constexpr int bmpScaleCount = 4;

struct bmpExportOptions {
  int scaleIndex = 1;           // 0, 1, 2, 3: 50%, 100%, 200%, 400%
  std::int32_t border = 12;     // the margin on every side, in pixels at every scale, 0 to 100
  std::int32_t dpi = 96;        // the resolution written into the file, in pixels per inch
  bool removeSelection = false; // clear the document's selection first, so no marks show
  // The rows rendered at a time; 0 takes as many as fit in a few tens of megabytes. The picture
  // is the same whatever the bands: only the memory the export holds depends on them.
  int bandRows = 0;
  // The largest picture drawn; a larger one is refused.
  pictureLimit limit{};
  // Told how far the export has come; it may ask to stop, and the export then fails.
  progressReport progress{};
  colorRef selectionColor = defaultSelectionColor; // what a selection left in is drawn in
};


// Whether a BMP file can hold a picture of width × height 24-bit pixels: the file's size and the
// image's size are 32-bit fields, the sides signed 32-bit ones.
bool bmpCanHold(std::int64_t width, std::int64_t height);

// The picture a raster export with these options draws, after the labels not laid out yet are
// laid out (as the editor's first paint would) and, with removeSelection, the selection is cleared
// (the document keeps that). None when the document has no bounds, the options are out of range or
// the surface has no scratch picture for the labels.
std::optional<picturePlan> planRasterExport(schematic& document, const bmpExportOptions& options,
                                            rasterSurface& surface, bool widthTo32);

// Whether the picture of plan is within the options' limit.
bool rasterPictureWithinLimit(const picturePlan& plan, const bmpExportOptions& options);

// Renders the whole document through the primitives' own drawing on a white picture and writes it
// to out as an uncompressed 24-bit bottom-up BMP file. The picture is the drawing at the chosen
// scale with border pixels on every side, its width rounded up to a multiple of 32. It is rendered
// on surface in horizontal bands, bottom band first, and each band's rows go out as soon as it is
// drawn, so the memory held does not grow with the picture. Labels not laid out yet are laid out
// first, as the editor's first paint would. With removeSelection the document keeps its cleared
// selection. False when the document has no bounds, the options are out of range, the picture is
// beyond the options' limit or too big for the file format, the surface cannot hold a band, out
// refuses bytes or the progress report asked to stop; the bytes already written are then of no
// use.
bool exportBmp(schematic& document, byteSink& out, const bmpExportOptions& options,
               rasterSurface& surface);

// The same into a file, which replaces a previous file of that name only when complete: on
// failure (a stop asked for included) the previous file is left as it was, and no temporary file.
bool exportBmp(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface);
