#pragma once

#include <cstdint>
#include <filesystem>

#include "files/pictureRows.h"

class schematic;

struct pdfExportOptions {
  std::int32_t border = 12;     // the margin on every side, in document units, 0 to 100
  bool removeSelection = false; // clear the document's selection first, so no marks show
  // Told how many primitives are drawn; it may ask to stop, and the export then fails.
  progressReport progress{};
  colorRef selectionColor = defaultSelectionColor; // what a selection left in is drawn in
};

// The options the user chose in the settings: the border of the SVG export (setting 0x07FF), the
// other drawing measured in document units, and the selection choice of the BMP export (0x0AFF).
pdfExportOptions pdfExportOptionsFromSettings();

// Writes the whole document as a one-page PDF drawing: the page is the drawing's bounds widened
// by the border on every side (rounded up to whole points), one document unit to 1/96 inch (as
// one px of the SVG export), and
// the drawing is made by the primitives' own drawing code, as on the screen and in the BMP export,
// so lines, circles, areas and texts stay vectors. Labels not laid out yet are laid out first; with
// removeSelection the document keeps its cleared selection. A previous file of that name is
// replaced only when the new one is complete. False when the document has no bounds, the border is
// negative, the progress report asked to stop or the file cannot be written.
bool exportPdf(schematic& document, const std::filesystem::path& path,
               const pdfExportOptions& options);
