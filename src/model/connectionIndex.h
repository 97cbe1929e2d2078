#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry.h"
#include "undo.h"

class gpLineAbs;

// The wires and pins of a document by where they lie, so that an edit finds again only the
// connections near what it changed instead of passing over the whole drawing. The drawing space
// is cut into square cells; each segment is listed in every cell its way crosses, or, when it
// crosses many, in a short list of long segments that every look-up reads.
//
// The index holds the segments of the list as they are; whoever changes the list tells it every
// primitive taken out and put in (listChanges). Taking in a change it already holds changes
// nothing, so an index made from the list as an edit left it takes in that edit's changes too.
// Given connections that were current before the changes, the result is exactly what the pass
// over the whole drawing (connectivity.h) finds.
class connectionIndex {
public:
  explicit connectionIndex(const primitiveList& primitives);

  // Takes in the changes made to the list, then finds the links of every connectable end again at
  // the points where a changed segment lies (its ends and the ends inside it, before and after)
  // and brings the junctions, in row order, up to date.
  void update(const listChanges& changes, std::vector<docPoint>& junctions);

private:
  using cellKey = std::uint64_t;

  void add(gpLineAbs& segment);
  void remove(const gpLineAbs& segment);
  // How many cells the segment's way crosses, at most.
  std::int64_t cellsCrossed(const gpLineAbs& segment) const;
  bool isLong(const gpLineAbs& segment) const;
  // Calls visit with the key of every cell the segment's way crosses.
  template <typename Visit> void forEachCellOn(const gpLineAbs& segment, Visit visit) const;
  // Calls visit with every segment listed where point lies: in its cell, and the long ones.
  template <typename Visit> void forEachSegmentAt(docPoint point, Visit visit) const;
  // Appends the connectable ends of other segments that lie inside the wire.
  void collectEndsInside(const gpLineAbs& wire, std::vector<docPoint>& points) const;
  // Sets the links of the connectable ends at point; whether the point is a junction.
  bool settle(docPoint point) const;

  cellKey keyOf(std::int64_t column, std::int64_t row) const;
  std::int64_t cellOf(std::int64_t coordinate) const { return coordinate >> shift_; }

  int shift_ = 6; // cells are 2^shift_ units a side
  std::unordered_map<cellKey, std::vector<gpLineAbs*>> cells_;
  std::vector<gpLineAbs*> long_;
};

// How long a list of this size is once these changes are made to it.
std::size_t listSizeAfter(std::size_t size, const listChanges& changes);
