/*
 * Passes the hook run before every test to resetProgramState.
 */
#include "services/programState.h"
#include "stateReset.h"

void resetStateBeforeTest() { resetProgramState(); }
