#pragma once

#include <vector>

#include "geometry.h"
#include "undo.h"

// Electrical connections are found from geometry. For each connectable end of every wire and pin
// (a wire's both ends, a pin's end point) the pass counts the connectable ends of other wires and
// pins at the same point; an end that lies inside a wire counts at least 2. Ends counted above 1
// are junctions, listed once each in row order (by y, then x). A point lies inside a wire
// when it is within the wire's extent, is neither of its ends, and (for a slanted wire) its y is
// the wire's y at its x, computed with truncation.
//
// The counting sorts the ends by point instead of comparing every pair, and the test for ends on
// wires looks points up by row and column instead of trying every wire, so a pass stays fast on
// drawings of a million wires; the counters are those of the pairwise pass.
std::vector<docPoint> updateConnectivity(primitiveList& primitives);

// Row order of points: by y, then x. The junction lists are kept in it.
inline bool rowOrder(docPoint a, docPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
