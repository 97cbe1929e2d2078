#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "model/drawingStyle.h"
#include "model/geometry.h"

class drawingDevice;
class rasterSurface;
class schematic;

// The picture of a whole document that the exports draw: the drawing's bounds at a zoom (pixels
// per document unit × 256), their top-left corner border pixels in from the picture's top-left
// corner, border pixels beyond them on every side.
struct picturePlan {
  docRect bounds;
  int zoom;
  int border;
  std::int64_t width;
  std::int64_t height;
  colorRef selectionColor = defaultSelectionColor; // of a selection the picture shows

  // The picture row of document y.
  std::int64_t rowOf(std::int64_t y) const { return ((y - bounds.top) * zoom >> 8) + border; }
  // Whether what a primitive with bounds r draws can reach rows first..last.
  bool reaches(const docRect& r, std::int64_t first, std::int64_t last) const;
};

// The plan for the document's whole drawing; none when it has no bounds. With widthTo32 the
// width is rounded up to a multiple of 32 pixels, as the BMP file's rows want. A drawing without
// extent still gets a pixel each way, or its one-pixel lines would be lost.
std::optional<picturePlan> planPicture(const schematic& document, int zoom, int border,
                                       bool widthTo32);

// How far a picture has come: rows (or primitives) done of all of them, told as the export goes.
// It returns false to stop the export, which then fails.
using progressReport = std::function<bool(std::int64_t done, std::int64_t total)>;

// Draws the document as the exports show it: the junction dots, then every primitive in drawing
// order (selected ones as their own drawing makes them). The canvas maps the bounds' top-left
// corner to the device's point (0, 0). Only what may reach rows first..last of the plan's
// picture draws; the rest still sets the device's state as it would. With a progress report,
// the primitives drawn of all of them are told every few thousand; false when it asked to stop.
bool drawPicture(schematic& document, drawingDevice& device, const picturePlan& plan,
                 std::int64_t first, std::int64_t last, const progressReport& progress = {});

// The largest picture a raster export draws: beyond it an export would run for many minutes and
// make a file few programs open, so it is refused. A picture of the whole drawing space at 200%
// (36000 pixels square, as big as a BMP file can hold) is within it.
constexpr std::int64_t largestPictureSide = 100000;
constexpr std::int64_t largestPicturePixels = 1'500'000'000;

struct pictureLimit {
  std::int64_t side = largestPictureSide;
  std::int64_t pixels = largestPicturePixels;
};

// Whether a picture of width × height pixels (both positive) is within the limit.
bool pictureWithinLimit(std::int64_t width, std::int64_t height, const pictureLimit& limit);


enum class rowOrder { topDown, bottomUp };
// Takes one row of the picture: each pixel as its blue, green and red bytes. False stops.
using rowWriter = std::function<bool(std::span<const std::uint8_t> bgr)>;

// Renders the picture on surface band by band, bandRows rows at a time (0: as many as fit in a
// few tens of megabytes), and hands every row to write as soon as its band is drawn, in the order
// asked for, so that the memory held does not grow with the picture. False when the surface cannot
// hold a band or write refused a row.
// With a progress report, each band reports before it is drawn and every few rows as they are
// written; false when the report asked to stop.
bool renderRows(schematic& document, const picturePlan& plan, int bandRows, rasterSurface& surface,
                rowOrder order, const rowWriter& write, const progressReport& progress = {});
