#pragma once

#include <cstddef>
#include <vector>

#include "geometry.h"
#include "undo.h"

// Wires follow the parts they connect. When the selection moves, turns or flips, every
// connectable end of an unselected wire or pin that touches a connectable end of the selection
// (the same point, as the connectivity pass sees it) or rests inside a selected wire (a T
// junction) goes along with that point. A horizontal or vertical line that would turn slanted
// gets one bend instead: it runs to a corner on the grid, and a new wire finishes the way there at
// a right angle. A turn or flip that carries a pin to the other side of the part routes its wire
// round the part, and leaves lines meeting on a pin joined where they are, with one new way from
// there. No way is taken that would join two nets (wireFollowing.cpp, routeCheck); an end with no
// clear way stays, or steps back along its line from a pin that lands on it.

// One end of an unselected wire or pin that a change of the selection drags along.
struct followingEnd {
  std::size_t position; // of the line in the primitive list
  bool atBegin;         // the begin point (the anchor); else the end point
};

// The ends that follow a change of the selection by the edit letter op ('M', 'H', 'V', 'L' or
// 'R'), in list order. Found once as a drag starts, against the drawing before the change.
std::vector<followingEnd> findFollowingEnds(const primitiveList& primitives, char op);

// Where a followed line goes: its new begin and end, and the wires added when the line cannot
// reach where its followed end went by itself. A line that would turn slanted runs to a corner on
// the grid and one wire finishes the way at a right angle; a line that a turn or flip would drag
// across the selection onto another of its pins runs out to a row or column beside it, and two
// wires lead round to the pin.
struct followedLine {
  std::size_t position;
  docPoint begin;
  docPoint end;
  // The way the added wires take, from the line's new end on its followed side through each
  // corner to where the followed end went; empty when the line reaches it itself.
  std::vector<docPoint> addedWay;
};

// The followed lines after the selection changed by op with (a, b), from the ends found before
// it; lines that keep their place are left out. Corners of added wires lie on the grid of step
// gridStep.
std::vector<followedLine> followLines(const primitiveList& primitives,
                                      const std::vector<followingEnd>& ends, char op,
                                      std::int32_t a, std::int32_t b, std::int32_t gridStep);
