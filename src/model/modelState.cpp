/*
 * Releases the drawing caches, then assigns an empty services object, dropping installed
 * callbacks.
 */
#include "modelState.h"

#include "drawingCaches.h"
#include "programServices.h"

void resetModelState() {
  releasePenAndFontCaches();
  releaseBrushCache();
  currentProgramServices() = programServices{};
}
