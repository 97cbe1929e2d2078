#pragma once

#include <filesystem>

#include "bmpExport.h"

class byteSink;
class rasterSurface;
class schematic;

// Renders the whole document as the BMP export does, with the same options (scale, border,
// resolution, selection, bands), and writes it to out as an 8-bit RGB PNG file: rows top first,
// each band's rows encoded as soon as it is drawn, so the memory held does not grow with the
// picture. The picture is the drawing at the chosen scale with border pixels on every side; its
// width is not rounded. The resolution goes into the file's physical-size chunk (a resolution of 0
// leaves it out). False when the document has no bounds, the options are out of range, the
// picture is beyond the options' limit or too big for the format, the surface cannot hold a band,
// out refuses bytes or the progress report asked to stop.
bool exportPng(schematic& document, byteSink& out, const bmpExportOptions& options,
               rasterSurface& surface);

// The same into a file, which replaces a previous file of that name only when complete.
bool exportPng(schematic& document, const std::filesystem::path& path,
               const bmpExportOptions& options, rasterSurface& surface);
