#include "exports.h"

#include "files/bmpExport.h"
#include "files/pngExport.h"
#include "files/svgExport.h"
#include "platform/pdfExport.h"
#include "platform/qtRasterSurface.h"

QString exportExtension(commandId id) {
  switch (id) {
  case commandExportBmp:
    return QStringLiteral(".BMP");
  case commandExportPdf:
    return QStringLiteral(".PDF");
  case commandExportPng:
    return QStringLiteral(".PNG");
  default:
    return QStringLiteral(".SVG");
  }
}

bool exportDocument(commandId id, schematic& document, const std::filesystem::path& file) {
  qtRasterSurface surface;
  switch (id) {
  case commandExportBmp:
    return exportBmp(document, file, bmpExportOptionsFromSettings(), surface);
  case commandExportPdf:
    return exportPdf(document, file, pdfExportOptionsFromSettings());
  case commandExportPng:
    return exportPng(document, file, bmpExportOptionsFromSettings(), surface);
  default:
    return exportSvg(document, file, svgExportOptionsFromSettings(), surface);
  }
}
