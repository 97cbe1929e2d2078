#include "modelState.h"

#include "drawingCaches.h"
#include "primitiveDefaults.h"
#include "programServices.h"
#include "schematic.h"

void resetModelState() {
  currentPrimitiveDefaults() = primitiveDefaults{};
  releasePenAndFontCaches();
  releaseBrushCache();
  currentProgramServices() = programServices{};
  selectionCycle() = selectionCycleState{};
}
