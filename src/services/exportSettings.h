#pragma once

#include "files/bmpExport.h"
#include "files/svgExport.h"

class settingsStore;

// The picture export options the user chose in the settings: scale (0x09FF), border (0x08FF),
// resolution (0x0FFF) and selection (0x0AFF), each kept within its setting's range, and the
// selection colour (0x02FF).
bmpExportOptions bmpExportOptionsFromSettings(const settingsStore& settings);

// The SVG export options the user chose in the settings: the SVG border (0x07FF), kept within its
// range of 0 to 100, and the selection colour (0x02FF) the drawing marks open ends with.
svgExportOptions svgExportOptionsFromSettings(const settingsStore& settings);
