#pragma once

#include "files/pictureRows.h"

class QPrinter;
class QWidget;
class schematic;
struct sheetOptions;

// File > Print...: Qt's print dialog (printer, page size, orientation, copies) with a page of the
// drawing's own choices: fitted to the page or at a scale over as many pages as it needs, with or
// without a frame and title block, shown as choices holds them and kept there for the next time.
// The document is printed on the printer chosen.
void printFlow(QWidget* owner, schematic& document, sheetOptions& choices);

// File > Print Preview...: the pages as they would print, with the same choices above them; the
// preview's Print prints them.
void printPreviewFlow(QWidget* owner, schematic& document, sheetOptions& choices);

// Prints the whole document on printer with the options: the page size, orientation and margins
// are the printer's; the selection marks are left out when the exports leave them out (the BMP
// selection setting). The progress report is told how far the drawing has come and may stop it;
// the job is then abandoned where the printer can abandon one. False when the drawing is empty,
// printing failed or it was stopped.
bool printDocument(schematic& document, QPrinter& printer, const sheetOptions& options,
                   const progressReport& progress = {});
