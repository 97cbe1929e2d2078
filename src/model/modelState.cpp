#include "modelState.h"

#include "drawingCaches.h"
#include "primitiveDefaults.h"
#include "programServices.h"

void resetModelState() {
  currentPrimitiveDefaults() = primitiveDefaults{};
  releasePenAndFontCaches();
  releaseBrushCache();
  currentProgramServices() = programServices{};
}
