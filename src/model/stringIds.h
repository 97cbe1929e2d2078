#pragma once

#include <cstdint>

// Ids of the string-table texts the program shows. The English table (resources/english.json) and
// every language pack carry a text for each.
constexpr std::uint32_t stringNewDocumentName = 101;  // "Schematic"
constexpr std::uint32_t stringSaveChanges = 102;      // save changes before closing?
constexpr std::uint32_t stringErrorSaving = 130;      // "Error saving file!"
constexpr std::uint32_t stringErrorOpening = 132;     // "Error opening file:\n\"%s\""
constexpr std::uint32_t stringVisionReminder = 134;   // rest the eyes after %u minutes
constexpr std::uint32_t stringNothingSelected = 135;  // "No object selected!"
constexpr std::uint32_t stringExportError = 139;      // "Export error!"
constexpr std::uint32_t stringBigBmpExport = 140;     // a big BMP export may take long; go on?
constexpr std::uint32_t stringExportDone = 141;       // the export is stored in %s
constexpr std::uint32_t stringCloseProgram = 142;     // close the program?
constexpr std::uint32_t stringErrorOpeningHelp = 144; // "Error opening help file!"
constexpr std::uint32_t stringReadOnly = 146;         // the file is read-only
constexpr std::uint32_t stringNotSchematic = 147;     // the file is damaged or not a schematic
// The program's own texts beyond the handheld's, from 300 on.
constexpr std::uint32_t stringUnstorableCharacters = 300; // these characters become '?': %s
constexpr std::uint32_t stringSaveAnyway = 301;           // "Save anyway?"
constexpr std::uint32_t stringLabelField = 302;           // the toolbar's label field: "Label"
constexpr std::uint32_t stringRecentFileMissing = 310;    // "%s" is gone and off the recent list
