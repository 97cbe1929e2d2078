/*
 * Turns stored settings into picture export options, forcing numbers into range because a stored
 * value may lie outside it.
 */
#include "exportSettings.h"

#include <algorithm>

#include "base/settingsTable.h"
#include "settingsStore.h"

bmpExportOptions bmpExportOptionsFromSettings(const settingsStore& settings) {
  bmpExportOptions options;
  // An index, so the top is one below the count: -1 becomes 0, and bmpScaleCount becomes
  // bmpScaleCount - 1.
  options.scaleIndex = std::clamp(settings.number(settingBmpScale), 0, bmpScaleCount - 1);
  options.border = withinRange(settingBmpBorder, settings.number(settingBmpBorder));
  options.dpi = withinRange(settingBmpDpi, settings.number(settingBmpDpi));
  // Exactly 1 removes the selection; any other stored number keeps it.
  options.removeSelection = settings.number(settingBmpSelection) == 1;
  options.selectionColor = drawingStyleOf(settings).selectionColor;
  return options;
}

svgExportOptions svgExportOptionsFromSettings(const settingsStore& settings) {
  svgExportOptions options;
  options.border = withinRange(settingSvgBorder, settings.number(settingSvgBorder));
  options.openEndColor = drawingStyleOf(settings).selectionColor;
  return options;
}
