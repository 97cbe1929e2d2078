/*
 * Passes the hook run before every test straight to the model's own reset.
 */
#include "model/modelState.h"
#include "stateReset.h"

void resetStateBeforeTest() { resetModelState(); }
