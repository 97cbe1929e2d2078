#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "services/commandIds.h"

class QWidget;
class schematic;

// The exports of File > Export, by command id (SVG, BMP, PDF, PNG): the extension of the file
// they write, and the export itself with the options of the settings.
QString exportExtension(commandId id);

// Where an export of the document goes: its title with the extension, in the documents folder,
// which is made when missing.
QString exportPathInDocuments(const schematic& document, const QString& extension);

enum class exportOutcome { written, failed, cancelled };

// Exports the document into file. A raster export that takes more than a moment shows its progress
// in a dialog over owner whose Cancel stops it; a cancelled or failed export leaves no file and no
// temporary file behind (a previous file of that name stays as it was).
exportOutcome exportDocument(commandId id, schematic& document, const std::filesystem::path& file,
                             QWidget* owner);

// The size of the picture a raster export (BMP, PNG) of the document would draw, when it is beyond
// what an export draws; none for other exports and for pictures within the limit.
struct pictureSize {
  std::int64_t width;
  std::int64_t height;
};
std::optional<pictureSize> oversizedPicture(commandId id, schematic& document);

// How long an export runs before its progress shows, in milliseconds; tests make it show at once.
void setExportProgressDelay(int milliseconds);
