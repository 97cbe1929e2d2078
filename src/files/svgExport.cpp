#include "svgExport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "atomicFile.h"
#include "base/settingsTable.h"
#include "labelLayout.h"
#include "model/gpLineAbs.h"
#include "model/graphPrimitive.h"
#include "model/schematic.h"
#include "model/version.h"
#include "svgElements.h"
#include "svgText.h"

namespace {

// The header up to the picture's size. The namespaces are spelled as their standards give them.
constexpr std::string_view svgHeader =
    "<?xml version=\"1.0\" encoding=\"utf-16\" standalone=\"yes\"?>\n"
    "<svg version = \"1.1\"\n"
    " baseProfile=\"full\"\n"
    " xmlns = \"http://www.w3.org/2000/svg\"\n"
    " xmlns:xlink = \"http://www.w3.org/1999/xlink\"\n"
    " xmlns:ev = \"http://www.w3.org/2001/xml-events\"\n";

void appendSize(std::u16string& out, std::int64_t width, std::int64_t height) {
  char line[80];
  std::snprintf(line, sizeof line, " width = \"%lldpx\" height = \"%lldpx\">\n",
                static_cast<long long>(width), static_cast<long long>(height));
  appendAscii(out, line);
}

void appendTitleAndDescription(std::u16string& out, const schematic& document) {
  appendAscii(out, "<title>");
  appendEscaped(out, document.title());
  appendAscii(out, "</title>\n<desc>Created with Korvel v" KORVEL_VERSION_TEXT " ");
  appendAscii(out, homePageAddress);
  appendAscii(out, "</desc>\n");
}

// The crosses and labels of the wires and pins, in drawing order. A label takes the text colour
// that the drawing of the primitives before it left, as on screen and in the pictures: the colour
// of the last text before it, black before any.
void appendWireAndPinMarks(std::u16string& out, const schematic& document,
                           const svgExportOptions& options, std::int32_t dx, std::int32_t dy) {
  colorRef labelColor = 0;
  for (const auto& primitive : document.primitives) {
    if (primitive->kind == 't')
      labelColor = primitive->color;
    else if (primitive->kind == 'w' || primitive->kind == 'p')
      appendSegmentMarks(out, static_cast<const gpLineAbs&>(*primitive), options.openEndColor,
                         labelColor, dx, dy);
  }
}

// Junction dots take SVG's default fill, black.
void appendJunctions(std::u16string& out, const schematic& document, std::int32_t dx,
                     std::int32_t dy) {
  char element[80];
  for (const docPoint& j : document.junctions) {
    std::snprintf(element, sizeof element, "<circle cx=\"%lld\" cy=\"%lld\" r=\"3\" />\n",
                  static_cast<long long>(j.x) + dx, static_cast<long long>(j.y) + dy);
    appendAscii(out, element);
  }
}

// UTF-16 little-endian bytes whatever the machine's byte order, after a byte-order mark.
std::string utf16leWithMark(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 * text.size() + 2);
  const auto put = [&](char16_t c) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  };
  put(u'\uFEFF');
  for (char16_t c : text)
    put(c);
  return bytes;
}

} // namespace

bool exportSvg(schematic& document, const std::filesystem::path& path,
               const svgExportOptions& options, rasterSurface& surface) {
  atomicFileWriter file(path);
  return exportSvg(document, file, options, surface) && file.commit();
}

bool exportSvg(schematic& document, byteSink& out, const svgExportOptions& options,
               rasterSurface& surface) {
  if (options.border < 0 || !layOutLabelsOnScratch(document, surface))
    return false;
  const auto bounds = document.documentBounds(false);
  if (!bounds)
    return false;
  const std::int64_t border = options.border;
  // The picture's origin lies a border above and left of the drawing; everything shifts by it.
  const std::int32_t dx = saturate32(border - bounds->left);
  const std::int32_t dy = saturate32(border - bounds->top);

  std::u16string text;
  appendAscii(text, svgHeader);
  appendSize(text, std::int64_t{bounds->right} - bounds->left + 2 * border,
             std::int64_t{bounds->bottom} - bounds->top + 2 * border);
  appendTitleAndDescription(text, document);
  for (const auto& primitive : document.primitives) {
    appendSvgElement(text, *primitive, dx, dy);
    text.push_back(u'\n');
  }
  appendWireAndPinMarks(text, document, options, dx, dy);
  appendJunctions(text, document, dx, dy);
  appendAscii(text, "</svg>");
  return out.write(utf16leWithMark(text));
}
