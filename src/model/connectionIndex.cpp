/*
 * Finds the wires and pins near an edit through a hash of square cells, and recomputes link counts
 * and junctions only there. The constructor fixes shift_ before it lists anything, because each
 * cell key depends on it. An update first brings cells_ and long_ in line with the changes, then
 * gathers the points those changes can affect, and settles each point by reading the segments
 * listed there. The lists hold plain pointers, so a segment must stay alive, with its coordinates
 * unchanged, for as long as it is listed.
 */
#include "connectionIndex.h"

#include <algorithm>
#include <bit>

#include "connectionRules.h"
#include "connectivity.h"
#include "gpLineAbs.h"

namespace {

// A segment crossing more cells than this is listed once among the long ones instead.
constexpr std::int64_t mostCellsListed = 32;

std::int64_t extentOf(const gpLineAbs& s) {
  return std::max(std::abs(std::int64_t{s.endX} - s.anchorX),
                  std::abs(std::int64_t{s.endY} - s.anchorY));
}

} // namespace

connectionIndex::connectionIndex(const primitiveList& primitives) {
  // Cells about twice the typical segment's extent, so that most segments cross one or two.
  std::vector<std::int64_t> extents;
  for (const auto& p : primitives)
    if (connects(*p))
      extents.push_back(extentOf(static_cast<const gpLineAbs&>(*p)));
  // A median extent of 100 has bit width 7, so shift_ becomes 8 and cells are 256 units a side; a
  // median of 10 would give 5 and is raised to 6. With nothing that connects, shift_ keeps its
  // default.
  if (!extents.empty()) {
    const auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    shift_ = std::clamp(static_cast<int>(std::bit_width(static_cast<std::uint64_t>(*middle))) + 1,
                        6, 24);
  }
  cells_.reserve(extents.size());
  for (const auto& p : primitives)
    if (connects(*p))
      add(static_cast<gpLineAbs&>(*p));
}

// Both halves go through 32 bits, so a negative column cannot spread its sign bits over the row:
// column -1, row 2 gives 0x00000002FFFFFFFF.
connectionIndex::cellKey connectionIndex::keyOf(std::int64_t column, std::int64_t row) const {
  return (static_cast<cellKey>(static_cast<std::uint32_t>(row)) << 32) |
         static_cast<std::uint32_t>(column);
}

// An upper bound: a way from cell (0, 0) to cell (2, 2) counts 5, though an exact diagonal may
// touch only 3.
std::int64_t connectionIndex::cellsCrossed(const gpLineAbs& s) const {
  const auto [left, right] = std::minmax(s.anchorX, s.endX);
  const auto [top, bottom] = std::minmax(s.anchorY, s.endY);
  return cellOf(right) - cellOf(left) + cellOf(bottom) - cellOf(top) + 1;
}

bool connectionIndex::isLong(const gpLineAbs& s) const { return cellsCrossed(s) > mostCellsListed; }

template <typename Visit>
void connectionIndex::forEachCellOn(const gpLineAbs& s, Visit visit) const {
  const auto [left, right] = std::minmax(s.anchorX, s.endX);
  const auto [top, bottom] = std::minmax(s.anchorY, s.endY);
  const bool straight = s.anchorX == s.endX || s.anchorY == s.endY;
  for (std::int64_t column = cellOf(left); column <= cellOf(right); ++column) {
    // The rows of cells the way crosses within this column of cells.
    std::int64_t firstRow = cellOf(top), lastRow = cellOf(bottom);
    // A vertical segment must not reach wireYAt, which divides by the difference in x.
    if (!straight) {
      // Clamping to the segment's extent keeps wireYAt between the two ends. As y runs one way
      // only, its values at both sides of the strip bound the rows. With 64-unit cells, (0, 0) to
      // (128, 128) visits row 0 for x 0 to 63, row 1 for 64 to 127 and row 2 for 128.
      const std::int64_t from = std::max<std::int64_t>(left, column << shift_);
      const std::int64_t to = std::min<std::int64_t>(right, ((column + 1) << shift_) - 1);
      const auto [low, high] = std::minmax({wireYAt(s, from), wireYAt(s, to)});
      firstRow = cellOf(low);
      lastRow = cellOf(high);
    }
    for (std::int64_t row = firstRow; row <= lastRow; ++row)
      visit(keyOf(column, row));
  }
}

void connectionIndex::add(gpLineAbs& s) {
  if (isLong(s)) {
    if (std::find(long_.begin(), long_.end(), &s) == long_.end())
      long_.push_back(&s);
    return;
  }
  forEachCellOn(s, [&](cellKey key) {
    auto& cell = cells_[key];
    if (std::find(cell.begin(), cell.end(), &s) == cell.end())
      cell.push_back(&s);
  });
}

// Looks the segment up by its present coordinates, so they must be those it was added with. A
// segment that is not listed is passed over.
void connectionIndex::remove(const gpLineAbs& s) {
  const auto drop = [&s](std::vector<gpLineAbs*>& segments) {
    if (const auto found = std::find(segments.begin(), segments.end(), &s);
        found != segments.end()) {
      *found = segments.back();
      segments.pop_back();
    }
  };
  if (isLong(s)) {
    drop(long_);
    return;
  }
  forEachCellOn(s, [&](cellKey key) {
    if (const auto cell = cells_.find(key); cell != cells_.end()) {
      drop(cell->second);
      // Dropping empty cells keeps cells_.size() the number of cells that hold something, which
      // collectEndsInside compares with a wire's length in cells.
      if (cell->second.empty())
        cells_.erase(cell);
    }
  });
}

// A segment is visited at most once, being listed once per cell and either in cells or among the
// long ones; settle relies on this when it counts ends. Visitors must test the geometry
// themselves.
template <typename Visit> void connectionIndex::forEachSegmentAt(docPoint p, Visit visit) const {
  if (const auto cell = cells_.find(keyOf(cellOf(p.x), cellOf(p.y))); cell != cells_.end())
    for (gpLineAbs* s : cell->second)
      visit(*s);
  for (gpLineAbs* s : long_)
    visit(*s);
}

// The same point may be appended several times, since a segment can be met in several cells;
// update removes the repeats.
void connectionIndex::collectEndsInside(const gpLineAbs& wire,
                                        std::vector<docPoint>& points) const {
  const auto collect = [&](const gpLineAbs& s) {
    if (s.beginConnects && liesInside(wire, s.anchorX, s.anchorY))
      points.push_back({s.anchorX, s.anchorY});
    if (s.endConnects && liesInside(wire, s.endX, s.endY))
      points.push_back({s.endX, s.endY});
  };
  if (static_cast<std::size_t>(cellsCrossed(wire)) > cells_.size()) {
    // A very long wire crosses more cells than hold anything: reading those that do is less.
    for (const auto& [key, segments] : cells_)
      for (const gpLineAbs* s : segments)
        collect(*s);
  } else {
    forEachCellOn(wire, [&](cellKey key) {
      if (const auto cell = cells_.find(key); cell != cells_.end())
        for (const gpLineAbs* s : cell->second)
          collect(*s);
    });
  }
  for (const gpLineAbs* s : long_)
    collect(*s);
}

bool connectionIndex::settle(docPoint p) const {
  struct endHere {
    gpLineAbs* segment;
    bool begin;
  };
  std::vector<endHere> ends;
  bool onWire = false;
  forEachSegmentAt(p, [&](gpLineAbs& s) {
    if (s.beginConnects && s.anchorX == p.x && s.anchorY == p.y)
      ends.push_back({&s, true});
    if (s.endConnects && s.endX == p.x && s.endY == p.y)
      ends.push_back({&s, false});
    // Only wires take ends along their way; a pin connects at its ends alone.
    onWire = onWire || (s.kind == 'w' && liesInside(s, p.x, p.y));
  });
  bool junction = false;
  // Three single ends meeting get 3 - 1 = 2 links each and form a junction. Two get 1 each and
  // form none, unless a wire passes through the point, which raises both to 2.
  for (const auto& [s, begin] : ends) {
    std::int32_t links = static_cast<std::int32_t>(ends.size()) - ownEnds(*s);
    if (links < 2 && onWire)
      links = 2;
    (begin ? s->beginLinks : s->endLinks) = links;
    junction = junction || links > 1;
  }
  return junction;
}

std::size_t listSizeAfter(std::size_t size, const listChanges& changes) {
  for (const listChange& change : changes)
    size = change.arriving ? size + 1 : size - 1;
  return size;
}

void connectionIndex::update(const listChanges& changes, std::vector<docPoint>& junctions) {
  std::vector<const gpLineAbs*> changed;
  for (const listChange& change : changes) {
    if (!connects(*change.primitive))
      continue;
    auto& segment = static_cast<gpLineAbs&>(*change.primitive);
    if (change.arriving)
      add(segment);
    else
      remove(segment);
    changed.push_back(&segment);
  }
  // Segments taken out count as well, since the ends they touched may lose links.
  std::vector<docPoint> points;
  for (const gpLineAbs* s : changed) {
    if (s->beginConnects)
      points.push_back({s->anchorX, s->anchorY});
    if (s->endConnects)
      points.push_back({s->endX, s->endY});
    if (s->kind == 'w')
      collectEndsInside(*s, points);
  }
  std::sort(points.begin(), points.end(), rowOrder);
  points.erase(std::unique(points.begin(), points.end()), points.end());
  // The junctions away from the points stay; those at the points are as settling finds them.
  std::vector<docPoint> merged;
  merged.reserve(junctions.size() + points.size());
  auto kept = junctions.begin();
  // Merges two lists in row order, so junctions must arrive sorted. An old junction at p is
  // skipped and returns only if settle confirms it; settle runs for every point because it also
  // writes the links.
  for (const docPoint p : points) {
    for (; kept != junctions.end() && rowOrder(*kept, p); ++kept)
      merged.push_back(*kept);
    if (kept != junctions.end() && *kept == p)
      ++kept;
    if (settle(p))
      merged.push_back(p);
  }
  merged.insert(merged.end(), kept, junctions.end());
  junctions = std::move(merged);
}
