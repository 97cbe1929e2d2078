#include "labelLayout.h"

#include "model/canvas.h"
#include "model/gpHaveText.h"
#include "model/schematic.h"

void layOutLabels(schematic& document, drawingDevice& device) {
  constexpr int editorFirstPaintScale = 256;
  canvas c(device, editorFirstPaintScale, 0, 0);
  for (auto& primitive : document.primitives) {
    // Drawing a primitive whose label is laid out changes nothing, so those are left out.
    const auto* label = dynamic_cast<const gpHaveText*>(primitive.get());
    if (label && label->textDirty)
      primitive->draw(c);
  }
}
