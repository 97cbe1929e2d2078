#pragma once

#include <cstdint>

// The ids of the program's commands. Menus carry them (the program's own and every language
// pack's), the toolbar posts them, and the main window routes them.
using commandId = std::uint16_t;

// File
constexpr commandId commandNew = 32804;
constexpr commandId commandOpen = 32777;
constexpr commandId commandMerge = 32797;
constexpr commandId commandSave = 32778;
constexpr commandId commandSaveAs = 32779;
constexpr commandId commandExportSvg = 40003;
constexpr commandId commandExportBmp = 40005;
constexpr commandId commandImportDxf = 40028;
constexpr commandId commandProperty = 40021;
constexpr commandId commandClose = 32780; // also OK and Cancel of the auxiliary screens' menus
constexpr commandId commandSettings = 40006;
constexpr commandId commandCalculate = 40024;
constexpr commandId commandExit = 40000;

// New: tools
constexpr commandId commandComponent = 32825;
constexpr commandId commandWireTool = 32815;
constexpr commandId commandLineTool = 32795;
constexpr commandId commandPinTool = 32814;
constexpr commandId commandCircleTool = 32796;
constexpr commandId commandAreaTool = 32826;
constexpr commandId commandTextTool = 32803;
constexpr commandId commandSelect = 32793;
constexpr commandId commandMultiSelect = 32820;

// Edit
constexpr commandId commandCut = 32785;
constexpr commandId commandCopy = 32786;
constexpr commandId commandPaste = 32787;
constexpr commandId commandRotateCw = 32801;
constexpr commandId commandRotateCcw = 32800;
constexpr commandId commandFlipVertical = 32798;
constexpr commandId commandFlipHorizontal = 32799;
constexpr commandId commandSnapToGrid = 40015;
constexpr commandId commandSelectAll = 32782;
constexpr commandId commandSelectNone = 32784;
constexpr commandId commandInvertSelection = 32783;
constexpr commandId commandGroup = 32812;
constexpr commandId commandUngroup = 32813;
constexpr commandId commandBringToFront = 32821;
constexpr commandId commandSendToBack = 32822;
constexpr commandId commandIncrease = 32818;
constexpr commandId commandDecrease = 32817;
constexpr commandId commandColor = 40016;
constexpr commandId commandUndo = 32819;
constexpr commandId commandDelete = 32802;
constexpr commandId commandFreeMove = 41030; // a toggle: the selection moves without its wires

// View
constexpr commandId commandZoomIn = 32809;
constexpr commandId commandScale100 = 32808;
constexpr commandId commandPreviousView = 32829;
constexpr commandId commandZoomOut = 32810;
constexpr commandId commandFullScreen = 40027;
constexpr commandId commandScreenRotate = 40008;
constexpr commandId commandShowSelected = 32816;
constexpr commandId commandShowAll = 32811;
constexpr commandId commandShowArea = 32867;
constexpr commandId commandDragMode = 32823;
constexpr commandId commandNextWindow = 32790;
constexpr commandId commandPreviousWindow = 32792;
constexpr commandId commandGridOn = 40014;
constexpr commandId commandGridHorizontal = 40012;
constexpr commandId commandGridVertical = 40013;
constexpr commandId commandGridOff = 40011;
constexpr commandId commandGridSize4 = 40017; // to 40020 for 8, 16 and 32

// Help
constexpr commandId commandAbout = 104;
constexpr commandId commandHelp = 40002;

// Auxiliary screens
constexpr commandId commandOpenComponent = 40010; // Open in the component library's menu
constexpr commandId commandFormulaFirst = 50000;  // to 50009: the calculator's pages

// Desktop additions (41000 to 41099)
constexpr commandId commandRedo = 41000;
constexpr commandId commandExportPdf = 41001;
constexpr commandId commandExportPng = 41002;
constexpr commandId commandPrint = 41003;
constexpr commandId commandPrintPreview = 41004;
constexpr commandId commandRecentFirst = 41010; // to 41017: the recent files at the end of File
constexpr int recentFileCount = 8;
// The circuit: Edit > Annotate, File > Export > Parts List and Netlist, Tools > Check.
constexpr commandId commandAnnotate = 41020;
constexpr commandId commandExportPartsList = 41021;
constexpr commandId commandExportNetlist = 41022;
constexpr commandId commandCheck = 41023;
// Edit > Part Properties (also a double tap on a part), and the OK of its screen's menu.
constexpr commandId commandPartProperties = 41024;
constexpr commandId commandPartApply = 41025;
// Tools > Simulate, and the controls of the simulation's form, bar and plot (41040 to 41049).
constexpr commandId commandSimulateOp = 41040;        // Operating Point: the values on the drawing
constexpr commandId commandSimulateTransient = 41041; // Transient...: the form, then the run
constexpr commandId commandSimulateAc = 41042;        // AC Sweep...: likewise
constexpr commandId commandSimulateClear = 41043;     // takes the results off the drawing
constexpr commandId commandSimulateRun = 41044;       // Run in the form's menu
constexpr commandId commandSimulateCancel = 41045;    // Cancel on the bar: ends the run going
constexpr commandId commandSimulatePlot = 41046;      // Plot on the bar: the chosen nets' plot
constexpr commandId commandPlotNets = 41047;          // Nets in the plot's menu: back to choose
constexpr commandId commandPlotExportCsv = 41048;     // the plotted data as CSV
constexpr commandId commandPlotExportPng = 41049;     // the plot as a PNG picture

// Menus
constexpr std::uint32_t menuMain = 102;
constexpr std::uint32_t menuAuxiliary = 40007;
constexpr std::uint32_t menuComponentLibrary = 40009;
constexpr std::uint32_t menuCalculator = 40022;
constexpr std::uint32_t menuPartProperties = 40023;
constexpr std::uint32_t menuSimulationForm = 40025;
constexpr std::uint32_t menuPlot = 40026;
