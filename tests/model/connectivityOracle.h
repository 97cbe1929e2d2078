#pragma once

#include <vector>

#include "model/undo.h"

// The connectivity pass as a plain pairwise comparison of every wire and pin end, with every end
// tested against every wire: slow, but simple enough to check the real pass against. The
// junctions come in row order (by y, then x).
std::vector<docPoint> pairwiseConnectivity(primitiveList& primitives);
