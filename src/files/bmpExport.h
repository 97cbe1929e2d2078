#pragma once

#include <cstdint>
#include <filesystem>

class rasterSurface;
class schematic;

struct bmpExportOptions {
  int scaleIndex = 1;           // 0, 1, 2, 3: 50%, 100%, 200%, 400%
  std::int32_t border = 12;     // the margin on every side, in pixels at every scale, 0 to 100
  std::int32_t dpi = 96;        // the resolution written into the file, in pixels per inch
  bool removeSelection = false; // clear the document's selection first, so no marks show
};

// The options the user chose in the settings: scale (0x09FF), border (0x08FF), resolution
// (0x0FFF) and selection (0x0AFF), each kept within its setting's range.
bmpExportOptions bmpExportOptionsFromSettings();

// Renders the whole document through the primitives' own drawing on a white picture of surface
// and writes it as an uncompressed 24-bit bottom-up BMP file. The picture is the drawing at the
// chosen scale with border pixels on every side, its width rounded up to a multiple of 32. Labels
// not laid out yet are laid out first, as the editor's first paint would. With removeSelection
// the document keeps its cleared selection. False, writing nothing, when the document has no
// bounds, the options are out of range, the picture is too big for the file format or the
// surface, or the file cannot be written; a previous file of that name is then left as it was.
bool exportBmp(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface);
