#pragma once

#include <algorithm>
#include <cstdint>

#include "gpLineAbs.h"

// The geometry of connections, shared by the pass over a whole drawing and the local update.

// Wires and pins connect; plain lines and the other primitives do not.
inline bool connects(const graphPrimitive& p) { return p.kind == 'w' || p.kind == 'p'; }

// Wide enough for the product of two differences of 32-bit coordinates, which 64 bits are not:
// a wire across the whole coordinate range multiplies two numbers near 2^32.
__extension__ using wideInt = __int128;

// The y of a slanted wire at x, with the truncating division the connection rule uses.
inline std::int64_t wireYAt(const gpLineAbs& wire, std::int64_t x) {
  const std::int64_t x1 = wire.anchorX, y1 = wire.anchorY;
  return y1 + static_cast<std::int64_t>(wideInt{std::int64_t{wire.endY} - y1} * (x - x1) /
                                        (wire.endX - x1));
}

inline bool isEndOf(const gpLineAbs& wire, std::int64_t x, std::int64_t y) {
  return (x == wire.anchorX && y == wire.anchorY) || (x == wire.endX && y == wire.endY);
}

// Whether (x, y) lies inside the wire: within its extent, neither of its ends, and for a slanted
// wire at the wire's y for that x.
inline bool liesInside(const gpLineAbs& wire, std::int64_t x, std::int64_t y) {
  const auto [left, right] = std::minmax(wire.anchorX, wire.endX);
  const auto [top, bottom] = std::minmax(wire.anchorY, wire.endY);
  if (x < left || x > right || y < top || y > bottom || isEndOf(wire, x, y))
    return false;
  return wire.anchorX == wire.endX || wire.anchorY == wire.endY || y == wireYAt(wire, x);
}

// How many connectable ends a segment has at each of its connectable ends' point: two for a
// zero-length wire, which meets itself, otherwise one.
inline std::int32_t ownEnds(const gpLineAbs& s) {
  const bool zeroLength = s.anchorX == s.endX && s.anchorY == s.endY;
  return s.beginConnects && s.endConnects && zeroLength ? 2 : 1;
}
