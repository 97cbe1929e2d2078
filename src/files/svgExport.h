#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "model/drawingStyle.h"

class byteSink;
class rasterSurface;
class schematic;

// The program's home page, named in the description of every exported drawing and on the About
// screen.
inline constexpr std::string_view homePageAddress = "https://korvel.dev/dravik/";

struct svgExportOptions {
  // The margin around the drawing on every side, in px (one px per document unit), 0 to 100.
  std::int32_t border = 12;
  // The colour of the crosses on open ends, the drawing's selection colour.
  colorRef openEndColor = defaultSelectionColor;
};


// Writes the whole document as an SVG 1.1 file in UTF-16 little-endian with a byte-order mark:
// the header sized to the document's bounds widened by the border, each primitive's own element,
// then what the drawing shows of wires and pins besides their lines (the crosses on open ends and
// the labels, in drawing order), the junction dots and the closing tag. Labels not laid out yet are
// laid out first, measured on a scratch picture of surface, as the editor's first paint would.
// False, writing nothing, when the document has no bounds, the border is negative, the surface
// gives no picture or the file cannot be written; a previous file of that name is then left as it
// was.
bool exportSvg(schematic& document, const std::filesystem::path& path,
               const svgExportOptions& options, rasterSurface& surface);
// The same bytes written to out; false when there are none to write or out refuses them.
bool exportSvg(schematic& document, byteSink& out, const svgExportOptions& options,
               rasterSurface& surface);
