#pragma once

// Resets the program-wide state of the layer under test before every test. Each layer's test
// support defines it, so a test binary resets exactly the layers it links.
void resetStateBeforeTest();
