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
// The calculator: band colour names black to gold (103 to 114), the units and prefixes.
constexpr std::uint32_t stringBandColorFirst = 103;     // "Black"; the twelve colours in band order
constexpr std::uint32_t stringNoBand = 115;             // "none"
constexpr std::uint32_t stringResistanceTotal = 116;    // "R all"
constexpr std::uint32_t stringCapacitanceTotal = 117;   // "C all"
constexpr std::uint32_t stringFarad = 118;              // "F"
constexpr std::uint32_t stringHenry = 119;              // "H"
constexpr std::uint32_t stringHertz = 120;              // "Hz"
constexpr std::uint32_t stringVolt = 121;               // "V"
constexpr std::uint32_t stringAmpere = 122;             // "A"
constexpr std::uint32_t stringPrefixGiga = 148;         // "G"
constexpr std::uint32_t stringPrefixKilo = 149;         // "k"
constexpr std::uint32_t stringPrefixMilli = 150;        // "m"
constexpr std::uint32_t stringPrefixMicro = 151;        // "u"
constexpr std::uint32_t stringPrefixNano = 152;         // "n"
constexpr std::uint32_t stringPrefixPico = 153;         // "p"
constexpr std::uint32_t stringPrefixTera = 157;         // "T"
constexpr std::uint32_t stringPrefixMega = 158;         // "M"
constexpr std::uint32_t stringExactValue = 159;         // "Exact value: "
constexpr std::uint32_t stringPreviewUnavailable = 129; // "View not avilable"
constexpr std::uint32_t stringStatistics = 131;         // the counts of a document's primitives
constexpr std::uint32_t stringDescriptionLine = 128;    // "Electronic circuit editor"
constexpr std::uint32_t stringExtraAboutLine = 200;     // a language pack's own About line
// The program's own texts beyond the handheld's, from 300 on.
constexpr std::uint32_t stringUnstorableCharacters = 300; // these characters become '?': %s
constexpr std::uint32_t stringSaveAnyway = 301;           // "Save anyway?"
constexpr std::uint32_t stringLabelField = 302;           // the toolbar's label field: "Label"
constexpr std::uint32_t stringRecentFileMissing = 310;    // "%s" is gone and off the recent list
// Autosave and recovery, 340 to 359.
constexpr std::uint32_t stringAutosaveSeconds = 340; // the setting's label
constexpr std::uint32_t stringRecoverQuestion = 341; // recover the changes to %s?
constexpr std::uint32_t stringRecover = 342;         // the answers: "Recover",
constexpr std::uint32_t stringDiscardRecovery = 343; // "Discard",
constexpr std::uint32_t stringKeepRecovery = 344;    // "Keep for later"
// The auxiliary screens' own texts, from 360 on.
constexpr std::uint32_t stringCategoryList = 360;  // the component library's categories
constexpr std::uint32_t stringComponentList = 361; // the components of a category
constexpr std::uint32_t stringHelpFile = 362;      // the user guide in the program's folder
constexpr std::uint32_t stringDescriptionField = 363;
constexpr std::uint32_t stringStatisticsField = 364;
constexpr std::uint32_t stringAboutNotice = 365; // the About screen's notice line
// The calculator's own texts, 380 to 399.
constexpr std::uint32_t stringPictureMissing = 380; // "File not found!" where a formula picture is
constexpr std::uint32_t stringUnitChooser = 381;    // a row's unit chooser: "%s unit"
constexpr std::uint32_t stringBandChooser = 382;    // a colour band's chooser: "Band %u"
// The picture exports' progress and limit, 450 to 469.
constexpr std::uint32_t stringExportProgress = 450;  // the progress dialog's text
constexpr std::uint32_t stringExportCancel = 451;    // its Cancel button
constexpr std::uint32_t stringPictureTooLarge = 452; // the picture would be %s pixels
constexpr std::uint32_t stringPictureLimit = 453;    // the limit: %u a side, %u million in all
