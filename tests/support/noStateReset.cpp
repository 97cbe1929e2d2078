/*
 * Satisfies the hook run before every test without resetting anything.
 */
#include "stateReset.h"

void resetStateBeforeTest() {}
