#include "wireFollowing.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "gpLineAbs.h"

namespace {

bool isConnectingLine(const graphPrimitive& p) { return p.kind == 'w' || p.kind == 'p'; }

docPoint beginOf(const gpLineAbs& line) { return {line.anchorX, line.anchorY}; }
docPoint endOf(const gpLineAbs& line) { return {line.endX, line.endY}; }

struct pointOrder {
  bool operator()(const docPoint& a, const docPoint& b) const {
    return std::pair(a.x, a.y) < std::pair(b.x, b.y);
  }
};

// The connectable points the change of the selection moves, and its whole wires, whose insides
// carry the ends resting on them. Horizontal and vertical wires are kept by row and column so
// that an end finds the wire it rests on without trying every one.
class movedGeometry {
public:
  movedGeometry(const primitiveList& primitives, char op) {
    for (const auto& p : primitives)
      if (p->selection != 0 && isConnectingLine(*p))
        take(static_cast<const gpLineAbs&>(*p), op);
  }

  bool moves(docPoint point) const {
    return points_.count(point) != 0 || restsOn(rows_, point.y, point.x) ||
           restsOn(columns_, point.x, point.y) ||
           std::any_of(slanted_.begin(), slanted_.end(),
                       [&](const gpLineAbs* wire) { return liesInside(*wire, point); });
  }

private:
  using spans = std::multimap<std::int32_t, std::pair<std::int32_t, std::int32_t>>;

  void take(const gpLineAbs& line, char op) {
    // A move of a line grabbed by one end moves that end alone.
    const bool grabbedOneEnd = op == 'M' && line.selection != selectedWhole;
    if (line.beginConnects && !(grabbedOneEnd && line.selection == grabbedEnd))
      points_.insert(beginOf(line));
    if (line.endConnects && !(grabbedOneEnd && line.selection == grabbedBegin))
      points_.insert(endOf(line));
    if (line.kind != 'w' || grabbedOneEnd)
      return;
    const auto [low, high] = std::minmax({line.anchorX, line.endX});
    const auto [top, bottom] = std::minmax({line.anchorY, line.endY});
    if (line.anchorY == line.endY)
      rows_.emplace(line.anchorY, std::pair(low, high));
    else if (line.anchorX == line.endX)
      columns_.emplace(line.anchorX, std::pair(top, bottom));
    else
      slanted_.push_back(&line);
  }

  static bool restsOn(const spans& lines, std::int32_t across, std::int32_t along) {
    const auto [first, last] = lines.equal_range(across);
    return std::any_of(first, last, [&](const auto& line) {
      return line.second.first < along && along < line.second.second;
    });
  }

  // Inside a slanted wire as the connectivity pass sees it: within its extent, neither end, and
  // on the line with y computed by truncation.
  static bool liesInside(const gpLineAbs& wire, docPoint point) {
    if (point == beginOf(wire) || point == endOf(wire))
      return false;
    const auto [low, high] = std::minmax({wire.anchorX, wire.endX});
    if (point.x < low || point.x > high)
      return false;
    const std::int64_t dx = std::int64_t{wire.endX} - wire.anchorX;
    const std::int64_t y = wire.anchorY + (std::int64_t{point.x} - wire.anchorX) *
                                              (std::int64_t{wire.endY} - wire.anchorY) / dx;
    return y == point.y;
  }

  std::set<docPoint, pointOrder> points_;
  spans rows_;
  spans columns_;
  std::vector<const gpLineAbs*> slanted_;
};

docPoint transformed(docPoint p, char op, std::int32_t a, std::int32_t b) {
  transformPoint(op, p.x, p.y, a, b);
  return p;
}

// The corner of a line that would turn slanted: the one that keeps the line's direction from its
// fixed end, unless a bend of this change already uses that point (two bends meeting there would
// join nets that were apart), then the other. None when the line stays straight or was slanted
// before.
std::optional<docPoint> cornerFor(docPoint fixedEnd, docPoint before, docPoint after,
                                  const std::set<docPoint, pointOrder>& taken) {
  const bool wasHorizontal = fixedEnd.y == before.y && fixedEnd.x != before.x;
  const bool wasVertical = fixedEnd.x == before.x && fixedEnd.y != before.y;
  if (after.x == fixedEnd.x || after.y == fixedEnd.y || !(wasHorizontal || wasVertical))
    return std::nullopt;
  const docPoint keepsDirection = wasHorizontal ? docPoint{after.x, fixedEnd.y}
                                                : docPoint{fixedEnd.x, after.y};
  const docPoint turns = wasHorizontal ? docPoint{fixedEnd.x, after.y}
                                       : docPoint{after.x, fixedEnd.y};
  return taken.count(keepsDirection) == 0 ? keepsDirection : turns;
}

} // namespace

std::vector<followingEnd> findFollowingEnds(const primitiveList& primitives, char op) {
  const movedGeometry moved(primitives, op);
  std::vector<followingEnd> ends;
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    const graphPrimitive& p = *primitives[i];
    if (p.selection != 0 || !isConnectingLine(p))
      continue;
    const auto& line = static_cast<const gpLineAbs&>(p);
    if (line.beginConnects && moved.moves(beginOf(line)))
      ends.push_back({i, true});
    if (line.endConnects && moved.moves(endOf(line)))
      ends.push_back({i, false});
  }
  return ends;
}

std::vector<followedLine> followLines(const primitiveList& primitives,
                                      const std::vector<followingEnd>& ends, char op,
                                      std::int32_t a, std::int32_t b) {
  std::vector<followedLine> lines;
  std::set<docPoint, pointOrder> corners;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const followingEnd& end = ends[k];
    const auto& line = static_cast<const gpLineAbs&>(*primitives[end.position]);
    // Both ends of a line follow the same change: it goes along whole and stays as straight
    // as it was. The ends of one line come one after the other.
    if (k + 1 < ends.size() && ends[k + 1].position == end.position) {
      lines.push_back({end.position, transformed(beginOf(line), op, a, b),
                       transformed(endOf(line), op, a, b), std::nullopt, {}});
      ++k;
      continue;
    }
    const docPoint fixedEnd = end.atBegin ? endOf(line) : beginOf(line);
    const docPoint before = end.atBegin ? beginOf(line) : endOf(line);
    const docPoint after = transformed(before, op, a, b);
    if (after == before)
      continue;
    const std::optional<docPoint> corner = cornerFor(fixedEnd, before, after, corners);
    if (corner)
      corners.insert(*corner);
    const docPoint reached = corner.value_or(after);
    lines.push_back({end.position, end.atBegin ? reached : fixedEnd,
                     end.atBegin ? fixedEnd : reached, corner, after});
  }
  return lines;
}
