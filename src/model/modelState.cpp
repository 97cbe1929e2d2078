#include "modelState.h"

#include "drawingCaches.h"
#include "labelSource.h"
#include "primitiveDefaults.h"
#include "programServices.h"
#include "schematic.h"

void resetModelState() {
  currentPrimitiveDefaults() = primitiveDefaults{};
  setLabelSource({});
  releasePenAndFontCaches();
  releaseBrushCache();
  currentProgramServices() = programServices{};
  selectionCycle() = selectionCycleState{};
}
