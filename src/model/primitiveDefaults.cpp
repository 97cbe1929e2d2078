/*
 * Holds the single shared set of defaults, built on first call.
 */
#include "primitiveDefaults.h"

primitiveDefaults& currentPrimitiveDefaults() {
  static primitiveDefaults defaults;
  return defaults;
}
