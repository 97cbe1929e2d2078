#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/pictureRows.h"

class schematic;

// A page of a standard size instead of one cut to the drawing: the drawing fitted to it, with or
// without a frame and a title block.
struct pdfSheet {
  std::string pageSize = "A4"; // a name pdfPageSizeKnown accepts
  bool landscape = false;
  bool titleBlock = false;
};

// The page sizes a PDF sheet may have: A5, A4, A3, A2, A1, A0, Letter, Legal, Tabloid (in any
// case of letters).
bool pdfPageSizeKnown(std::string_view name);

struct pdfExportOptions {
  std::int32_t border = 12;     // the margin on every side, in document units, 0 to 100
  bool removeSelection = false; // clear the document's selection first, so no marks show
  // Told how many primitives are drawn; it may ask to stop, and the export then fails.
  progressReport progress{};
  // A page of a standard size; none: the page is the drawing's size (the border counts only then).
  std::optional<pdfSheet> sheet{};
  colorRef selectionColor = defaultSelectionColor; // what a selection left in is drawn in
};

// The options the user chose in the settings: the border of the SVG export (setting 0x07FF), the
// other drawing measured in document units, and the selection choice of the BMP export (0x0AFF).
pdfExportOptions pdfExportOptionsFromSettings();

// Writes the whole document as a one-page PDF drawing. With a sheet, the page has the sheet's size
// and orientation with 10 mm margins, the drawing fitted to it (see sheetDrawing.h). Without: the
// page is the drawing's bounds widened by the border on every side (rounded up to whole points),
// one document unit to 1/96 inch (as one px of the SVG export), and the drawing is made by the
// primitives' own drawing code, as on the screen and in the BMP export, so lines, circles, areas
// and texts stay vectors. Labels not laid out yet are laid out first; with removeSelection the
// document keeps its cleared selection. A previous file of that name is replaced only when the new
// one is complete. False when the document has no bounds, the border is negative, the progress
// report asked to stop or the file cannot be written.
bool exportPdf(schematic& document, const std::filesystem::path& path,
               const pdfExportOptions& options);
