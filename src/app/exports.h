#pragma once

#include <QString>
#include <filesystem>

#include "services/commandIds.h"

class schematic;

// The exports of File > Export, by command id (SVG, BMP, PDF, PNG): the extension of the file
// they write, and the export itself with the options of the settings.
QString exportExtension(commandId id);
bool exportDocument(commandId id, schematic& document, const std::filesystem::path& file);
