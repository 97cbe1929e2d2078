#pragma once

// The model keeps a few program-wide values: the drawing caches and the program services. Puts
// every one of them back as the program starts with them.
void resetModelState();
