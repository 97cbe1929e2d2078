#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry.h"
#include "undo.h"

// Wires follow the parts they connect. When the selection moves, turns or flips, every
// connectable end of an unselected wire or pin that touches a connectable end of the selection
// (the same point, as the connectivity pass sees it) or rests inside a selected wire (a T
// junction) goes along with that point. A horizontal or vertical line that would turn slanted
// gets one bend instead: it runs to a corner on the grid, and a new wire finishes the way there at
// a right angle. No way is taken that would join two nets (wireFollowing.cpp, routeCheck).

// One end of an unselected wire or pin that a change of the selection drags along.
struct followingEnd {
  std::size_t position; // of the line in the primitive list
  bool atBegin;         // the begin point (the anchor); else the end point
};

// The ends that follow a change of the selection by the edit letter op ('M', 'H', 'V', 'L' or
// 'R'), in list order. Found once as a drag starts, against the drawing before the change.
std::vector<followingEnd> findFollowingEnds(const primitiveList& primitives, char op);

// Where a followed line goes: its new begin and end, and the corner of the wire added when the
// line would otherwise turn slanted (the line then ends at the corner, and the new wire runs from
// the corner to where the followed end went).
struct followedLine {
  std::size_t position;
  docPoint begin;
  docPoint end;
  std::optional<docPoint> corner;
  docPoint cornerWireEnd; // only with a corner
};

// The followed lines after the selection changed by op with (a, b), from the ends found before
// it; lines that keep their place are left out.
std::vector<followedLine> followLines(const primitiveList& primitives,
                                      const std::vector<followingEnd>& ends, char op,
                                      std::int32_t a, std::int32_t b);
