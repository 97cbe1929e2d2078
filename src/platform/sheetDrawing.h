#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "files/pictureRows.h"

class QPagedPaintDevice;
class schematic;

// How a drawing is put on paper: fitted to the page, or at a scale and then over as many pages as
// it needs, with or without a frame and a title block.
struct sheetOptions {
  bool titleBlock = false; // a frame round each page with a title block in its lower right corner
  int scalePercent = 0;    // 0: fitted to the page; else percent of actual size (1 unit = 1/96 in)
};

// The scales a user may choose, and the most a fitted drawing is enlarged.
constexpr int smallestScalePercent = 10;
constexpr int largestScalePercent = 800;

// Where everything goes on the pages. Lengths on the page are in tenths of a millimetre from the
// top left corner of the page's printable area; the drawing is drawn at `zoom` (dots per document
// unit × 256, as a picturePlan's) on a device at `resolution` dots per inch, which makes it the
// chosen size.
struct sheetPlan {
  int resolution = 96;
  int zoom = 256;
  int border = 0;             // dots round the drawing's bounds, for what reaches beyond them
  std::int64_t areaWidth = 0; // the drawing area of a page, in dots
  std::int64_t areaHeight = 0;
  int columns = 1; // pages across and down; the drawing's part on the page of column c, row r is
  int rows = 1;    // the area's size times c, r from its top left corner
  std::int64_t offsetX = 0; // where the drawing's top left corner lies in the area of a single
  std::int64_t offsetY = 0; // page, in dots (centred); 0 over several pages
  QRectF drawingArea;       // in tenths of a millimetre
  QRectF frame;             // empty without a title block
  QRectF titleBlock;

  int pages() const { return columns * rows; }
};

// Plans the pages for a drawing of picture's size (planned at actual size, no border) and a small
// margin round it on pages
// whose printable area is printable (millimetres).
sheetPlan planSheets(const picturePlan& picture, QSizeF printable, const sheetOptions& options);

// What the title block says besides its labels.
struct titleBlockFacts {
  QString name;
  QString description;
  QString date;
};

// The facts of the document: its title, its description, today's date.
titleBlockFacts titleBlockFactsOf(const schematic& document);

// Draws the whole document on the pages of device, which must not be painted on yet: the labels
// are laid out, the pages planned from the device's page layout, setResolution given the plan's
// resolution, and every page drawn (a new page for each after the first). False when the
// document has no bounds, the device cannot be painted on or the progress report asked to stop;
// in the last case abandon (a printer's abort) is called while the device is still painted on,
// so that nothing of the pages drawn so far goes out. With removeSelection the selection is
// cleared first, so no marks show.
bool drawSheets(schematic& document, QPagedPaintDevice& device,
                const std::function<void(int resolution)>& setResolution,
                const sheetOptions& options, bool removeSelection = false,
                const progressReport& progress = {}, const std::function<void()>& abandon = {});
