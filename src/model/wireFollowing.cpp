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

std::int64_t cross(docPoint o, docPoint a, docPoint b) {
  return (std::int64_t{a.x} - o.x) * (std::int64_t{b.y} - o.y) -
         (std::int64_t{a.y} - o.y) * (std::int64_t{b.x} - o.x);
}

bool onSegment(docPoint p, docPoint a, docPoint b) {
  return cross(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// Whether two segments share a point.
bool touch(docPoint a, docPoint b, docPoint c, docPoint d) {
  const std::int64_t d1 = cross(c, d, a), d2 = cross(c, d, b);
  const std::int64_t d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return onSegment(a, c, d) || onSegment(b, c, d) || onSegment(c, a, b) || onSegment(d, a, b);
}

// The way a followed end takes from the line's fixed end: straight, or through a corner.
struct route {
  docPoint fixedEnd;
  std::optional<docPoint> corner;
  docPoint after;

  template <typename Visit> void forEachPiece(Visit visit) const {
    if (corner) {
      visit(fixedEnd, *corner);
      visit(*corner, after);
    } else {
      visit(fixedEnd, after);
    }
  }
};

// The ways worth trying, best first: straight where the moved end stays in line, or a slanted
// line that stays slanted; else through the corner that keeps the line's direction from its
// fixed end, then through the other.
std::vector<route> routesFor(docPoint fixedEnd, docPoint before, docPoint after) {
  const bool wasHorizontal = fixedEnd.y == before.y && fixedEnd.x != before.x;
  const bool wasVertical = fixedEnd.x == before.x && fixedEnd.y != before.y;
  if (after.x == fixedEnd.x || after.y == fixedEnd.y || !(wasHorizontal || wasVertical))
    return {{fixedEnd, std::nullopt, after}};
  const docPoint keepsDirection =
      wasHorizontal ? docPoint{after.x, fixedEnd.y} : docPoint{fixedEnd.x, after.y};
  const docPoint turns =
      wasHorizontal ? docPoint{fixedEnd.x, after.y} : docPoint{after.x, fixedEnd.y};
  return {{fixedEnd, keepsDirection, after}, {fixedEnd, turns, after}};
}

// What the routes of one change may not run into, so that no two nets join.
//
// A move keeps the selection's shape, and its routes differ only in where they bend: a route is
// clear unless its corner is one an earlier route bends at. A turn or a flip may carry a pin's
// end across the part to where another pin was: a route is clear only when it meets no earlier
// route and passes over no connectable end of the changed selection but its own. A followed end
// with no clear route stays where it is, its connection shown open, rather than joining nets.
class routeCheck {
public:
  routeCheck(const primitiveList& primitives, char op, std::int32_t a, std::int32_t b)
      : strict_(op != 'M') {
    if (!strict_)
      return;
    for (const auto& p : primitives)
      if (p->selection != 0 && isConnectingLine(*p)) {
        const auto& line = static_cast<const gpLineAbs&>(*p);
        if (line.beginConnects)
          selectionEnds_.push_back(transformed(beginOf(line), op, a, b));
        if (line.endConnects)
          selectionEnds_.push_back(transformed(endOf(line), op, a, b));
      }
  }

  bool clear(const route& r) const {
    if (!strict_)
      return !r.corner || corners_.count(*r.corner) == 0;
    bool clear = true;
    r.forEachPiece([&](docPoint from, docPoint to) {
      for (const docPoint end : selectionEnds_)
        clear = clear && (end == r.after || !onSegment(end, from, to));
      for (const auto& [s, t] : taken_)
        clear = clear && !touch(from, to, s, t);
    });
    return clear;
  }

  void take(const route& r) {
    if (r.corner)
      corners_.insert(*r.corner);
    if (strict_)
      r.forEachPiece([&](docPoint from, docPoint to) { taken_.emplace_back(from, to); });
  }

private:
  bool strict_;
  std::vector<docPoint> selectionEnds_;
  std::set<docPoint, pointOrder> corners_;
  std::vector<std::pair<docPoint, docPoint>> taken_;
};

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
  routeCheck check(primitives, op, a, b);
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const followingEnd& end = ends[k];
    const auto& line = static_cast<const gpLineAbs&>(*primitives[end.position]);
    // Both ends of a line follow the same change: it goes along whole and stays as straight
    // as it was. The ends of one line come one after the other.
    if (k + 1 < ends.size() && ends[k + 1].position == end.position) {
      const followedLine whole{end.position,
                               transformed(beginOf(line), op, a, b),
                               transformed(endOf(line), op, a, b),
                               std::nullopt,
                               {}};
      check.take({whole.begin, std::nullopt, whole.end});
      lines.push_back(whole);
      ++k;
      continue;
    }
    const docPoint fixedEnd = end.atBegin ? endOf(line) : beginOf(line);
    const docPoint before = end.atBegin ? beginOf(line) : endOf(line);
    const docPoint after = transformed(before, op, a, b);
    if (after == before)
      continue;
    for (const route& r : routesFor(fixedEnd, before, after)) {
      if (!check.clear(r))
        continue;
      check.take(r);
      const docPoint reached = r.corner.value_or(after);
      lines.push_back({end.position, end.atBegin ? reached : fixedEnd,
                       end.atBegin ? fixedEnd : reached, r.corner, after});
      break;
    }
  }
  return lines;
}
