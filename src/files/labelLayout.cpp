/*
 * Measures labels through a canvas made for the purpose, on a given device or on a one-by-one band
 * borrowed from a surface.
 */
#include "labelLayout.h"

#include "model/canvas.h"
#include "model/graphPrimitive.h"
#include "model/schematic.h"
#include "rasterSurface.h"

void layOutLabels(schematic& document, drawingDevice& device) {
  constexpr int editorFirstPaintScale = 256;
  canvas c(device, editorFirstPaintScale, 0, 0);
  for (auto& primitive : document.primitives)
    primitive->layOutLabel(c);
}

bool layOutLabelsOnScratch(schematic& document, rasterSurface& surface) {
  drawingDevice* scratch = surface.beginBand(1, 1, {0, 0}, 0, 1);
  if (!scratch)
    return false;
  // Must run before endBand, while the band that supplied the device is open.
  layOutLabels(document, *scratch);
  surface.endBand();
  return true;
}
