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
constexpr std::uint32_t stringPreviewUnavailable = 129; // "Preview not available"
constexpr std::uint32_t stringStatistics = 131;         // the counts of a document's primitives
constexpr std::uint32_t stringDescriptionLine = 128;    // "Electronic circuit editor"
constexpr std::uint32_t stringExtraAboutLine = 200;     // a language pack's own About line
// The program's own texts beyond the handheld's, from 300 on.
constexpr std::uint32_t stringUnstorableCharacters = 300; // these characters become '?': %s
constexpr std::uint32_t stringSaveAnyway = 301;           // "Save anyway?"
constexpr std::uint32_t stringLabelField = 302;           // the toolbar's label field: "Label"
constexpr std::uint32_t stringDxfFormatError = 303;    // a DXF file the importer cannot follow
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
// Opening files and the command-line tool's messages, 400 to 419.
constexpr std::uint32_t stringNotRegularFile = 400;   // the reason: a device, a pipe, a socket
constexpr std::uint32_t stringFileTooLarge = 401;     // the reason: larger than %s MB
constexpr std::uint32_t stringExportFailed = 402;     // export to "%s" failed, reason %s
constexpr std::uint32_t stringSaveFailed = 403;       // saving "%s" failed, reason %s
constexpr std::uint32_t stringNothingToExport = 404;  // the reason: the drawing is empty
constexpr std::uint32_t stringPictureTooLarge = 405;  // the reason: too large for the format
constexpr std::uint32_t stringReasonUnknown = 406;    // the reason: the system gave none
constexpr std::uint32_t stringNotUnderstood = 407;    // a command-line argument "%s"
constexpr std::uint32_t stringOptionNeedsValue = 408; // the option "%s" lacks its value
constexpr std::uint32_t stringFileNamesMissing = 409; // the command "%s" lacks file names
constexpr std::uint32_t stringNoStandardOutput = 410; // a PDF cannot go to standard output
// Saving safely: failures with their reasons, the questions before replacing a file, 420 to 449.
constexpr std::uint32_t stringCannotWrite = 420;      // the unwritable path; the reason follows
constexpr std::uint32_t stringNotRegularTarget = 421; // the target is a folder, a device or a pipe
constexpr std::uint32_t stringSaveElsewhere = 422;    // offered after a failed save
constexpr std::uint32_t stringReplaceReadOnly = 423;  // replace a file the user may not write?
constexpr std::uint32_t stringChangedOnDisk = 424; // the file changed since it was opened or saved
constexpr std::uint32_t stringFileExists = 425;    // a new document's file name is taken
constexpr std::uint32_t stringOverwrite = 426;     // the answers: "Overwrite",
constexpr std::uint32_t stringSaveAsAnswer = 427;  // "Save As...",
constexpr std::uint32_t stringCancelAnswer = 428;  // "Cancel"
constexpr std::uint32_t stringReloadChanged = 429; // an unmodified document's file changed: reload?
constexpr std::uint32_t stringOriginalChanged = 430; // added to the recovery question
constexpr std::uint32_t stringForceNeeded = 431;     // dravik-cli will not replace a read-only file
// The program's own texts for help, the library, the calculator and Qt's dialogs, 500 to 549.
constexpr std::uint32_t stringLanguageCode = 500; // "en", "ru": names Qt's and the library's texts
constexpr std::uint32_t stringUserGuide = 501;    // the guide's browser inside the program
constexpr std::uint32_t stringComponentSearch = 502; // the library's search field: "Search"
constexpr std::uint32_t stringTypedResistance = 503; // the marking page's typed value: "Resistance"
constexpr std::uint32_t stringTolerance = 504;       // and its tolerance chooser: "Tolerance"
constexpr std::uint32_t stringCannotMark = 505;      // a value the bands cannot give exactly
constexpr std::uint32_t stringNotAResistance = 506;  // typed text that is no resistance
// The picture exports' progress and limit, 450 to 469.
constexpr std::uint32_t stringExportProgress = 450; // the progress dialog's text
constexpr std::uint32_t stringExportCancel = 451;   // its Cancel button
constexpr std::uint32_t stringPictureSize = 452;    // the picture would be %s pixels
constexpr std::uint32_t stringPictureLimit = 453;   // the limit: %u a side, %u million in all
// The Edit menu's Undo and Redo with the name of the command they would run, 600 to 629: "Undo %s",
// "Redo %s", then the names in the order of editKind.
constexpr std::uint32_t stringUndoNamed = 600;
constexpr std::uint32_t stringRedoNamed = 601;
constexpr std::uint32_t stringEditAdd = 602; // the first name; editKindName gives each kind's
// (the kinds after describe take their names from the circuit's strings below)
// Printing and the title block, 700 to 729.
constexpr std::uint32_t stringTitleBlockName = 700;        // the title block's labels: "Name",
constexpr std::uint32_t stringTitleBlockDescription = 701; // "Description",
constexpr std::uint32_t stringTitleBlockDate = 702;        // "Date",
constexpr std::uint32_t stringTitleBlockSheet = 703;       // "Sheet"
constexpr std::uint32_t stringPrintOptionsTab = 704; // the print dialog's page of drawing choices
constexpr std::uint32_t stringPrintFitToPage = 705;  // "Fit to page"
constexpr std::uint32_t stringPrintScale = 706;      // "Scale", a percentage follows
constexpr std::uint32_t stringPrintTitleBlock = 707; // "Frame and title block"
constexpr std::uint32_t stringNothingToPrint = 708;  // the drawing is empty
constexpr std::uint32_t stringPrintFailed = 709;     // the printer refused the document
constexpr std::uint32_t stringPrinting = 710;        // the progress dialog's text while printing
// The circuit: annotation, part properties, the rules check and the netlist exports, 800 to 849.
constexpr std::uint32_t stringEditAnnotate = 800;    // the edit named in Undo: "Annotate"
constexpr std::uint32_t stringEditPart = 801;        // and "Part Properties"
constexpr std::uint32_t stringCheckTitle = 802;      // the findings window: "Check"
constexpr std::uint32_t stringCheckClean = 803;      // no findings
constexpr std::uint32_t stringFindingOpenPin = 804;  // part %s, pin %s, connected to nothing
constexpr std::uint32_t stringFindingDuplicate = 805;   // designator %s on more than one part
constexpr std::uint32_t stringFindingUnnumbered = 806;  // designator %s still has its '?'
constexpr std::uint32_t stringFindingSinglePin = 807;   // net %s reaches one pin only
constexpr std::uint32_t stringFindingNetNames = 808;    // net %s also named %s
constexpr std::uint32_t stringFindingNoValue = 809;     // part %s without a value
constexpr std::uint32_t stringFindingNoDesignator = 810; // a group with pins, no designator
constexpr std::uint32_t stringFindingUnknownPrefix = 811; // part %s: no element for prefix %s
constexpr std::uint32_t stringFindingBadDesignator = 812; // designator %s unfit for SPICE
constexpr std::uint32_t stringFindingBadValue = 813;    // part %s: value %s unfit for SPICE
constexpr std::uint32_t stringFindingBadNetName = 814;  // net name %s unfit for SPICE
constexpr std::uint32_t stringPartDesignator = 815;  // the part properties screen: "Designator"
constexpr std::uint32_t stringPartValue = 816;       // "Value"
constexpr std::uint32_t stringPartText = 817;        // "Text %s", each further text
constexpr std::uint32_t stringPartPins = 818;        // the heading of the pins: "Pins"
constexpr std::uint32_t stringPartPin = 819;         // one pin: "%s: %s", number and net
constexpr std::uint32_t stringPartsListSaved = 820;  // the parts list was written to %s
constexpr std::uint32_t stringNetlistSaved = 821;    // the netlist was written to %s
constexpr std::uint32_t stringNothingToAnnotate = 822; // every designator is numbered already
constexpr std::uint32_t stringNoPartThere = 823;     // the properties screen: no part
constexpr std::uint32_t stringFindingAt = 824;       // a finding and its place: "%s (%s, %s)"
// Simulation: the engine, its messages and the command line, 830 to 839.
constexpr std::uint32_t stringSimulationSeconds = 830;   // the time limit setting's label
constexpr std::uint32_t stringSimulatorMissing = 831;    // ngspice not installed: names the package
constexpr std::uint32_t stringSimulationTimeLimit = 832; // stopped at the limit: "%s" seconds
constexpr std::uint32_t stringSimulatorFailed = 833;     // the simulator's own message: "%s"
constexpr std::uint32_t stringSimulatorNotStarted = 834; // the process did not start: "%s"
constexpr std::uint32_t stringSimulationUnreadable = 835; // the results cannot be read: "%s"
constexpr std::uint32_t stringNothingToSimulate = 836;   // the drawing has no parts
constexpr std::uint32_t stringSimulationBadRequest = 837; // times or frequencies not valid
constexpr std::uint32_t stringSimulationNoFolder = 838;  // no temporary folder for the run
constexpr std::uint32_t stringSimulationNoTrace = 839;   // no net or part current named "%s"
// Simulation in the window: the bar, the form, the plot and the tags, 840 to 869.
constexpr std::uint32_t stringSimulating = 840;         // the bar while a run goes
constexpr std::uint32_t stringSimulationCancel = 841;   // its Cancel button
constexpr std::uint32_t stringSimulationFindings = 843; // the heading of the findings after it
constexpr std::uint32_t stringSimulationStale = 844;    // the drawing changed during the run
constexpr std::uint32_t stringPickNets = 845;           // the bar while nets are chosen
constexpr std::uint32_t stringPickedNets = 846;         // "Nets to plot: %s"
constexpr std::uint32_t stringPlotButton = 847;         // the bar's Plot
constexpr std::uint32_t stringPickDone = 848;           // the bar's Done
constexpr std::uint32_t stringStopTime = 849;           // the form's fields: "Stop time"
constexpr std::uint32_t stringTimeStep = 850;           // "Time step"
constexpr std::uint32_t stringStartFrequency = 851;     // "Start frequency"
constexpr std::uint32_t stringStopFrequency = 852;      // "Stop frequency"
constexpr std::uint32_t stringPointsPerDecade = 853;    // "Points per decade"
constexpr std::uint32_t stringTransient = 854;          // the form's and the plot's title
constexpr std::uint32_t stringAcSweep = 855;            // likewise
constexpr std::uint32_t stringBadTime = 856;            // field %s holds no time
constexpr std::uint32_t stringBadFrequency = 857;       // field %s holds no frequency
constexpr std::uint32_t stringBadPoints = 858;          // points per decade out of range
constexpr std::uint32_t stringStepTooLarge = 859;       // the step is not below the stop time
constexpr std::uint32_t stringFrequencyOrder = 860;     // the stop is not above the start
constexpr std::uint32_t stringAxisTime = 861;           // "Time (s)"
constexpr std::uint32_t stringAxisFrequency = 862;      // "Frequency (Hz)"
constexpr std::uint32_t stringAxisVoltage = 863;        // "Voltage (V)"
constexpr std::uint32_t stringAxisMagnitude = 864;      // "Magnitude (dB)"
constexpr std::uint32_t stringAxisPhase = 865;          // "Phase (°)"
constexpr std::uint32_t stringPhaseSeries = 866;        // a net's phase in the legend: "%s phase"
constexpr std::uint32_t stringPlotDataSaved = 867;      // the CSV was written to %s
constexpr std::uint32_t stringPlotPictureSaved = 868;   // the PNG was written to %s
constexpr std::uint32_t stringNetTag = 869;             // a net's tag read aloud: "Net %s: %s"
