#include "wireFollowing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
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

// Whether two segments that touch share the point p alone.
bool meetOnlyAt(docPoint p, docPoint a, docPoint b, docPoint c, docPoint d) {
  if (!onSegment(p, a, b) || !onSegment(p, c, d))
    return false;
  if (cross(a, b, c) != 0 || cross(a, b, d) != 0)
    return true; // not in line: they cross at one point, which is p
  const bool alongX = a.x != b.x || c.x != d.x;
  const auto at = [alongX](docPoint q) { return alongX ? q.x : q.y; };
  return std::max(std::min(at(a), at(b)), std::min(at(c), at(d))) ==
         std::min(std::max(at(a), at(b)), std::max(at(c), at(d)));
}

// The way a followed end takes from the line's fixed end: straight, or through corners.
struct route {
  docPoint fixedEnd;
  std::vector<docPoint> corners;
  docPoint after;

  template <typename Visit> void forEachPiece(Visit visit) const {
    docPoint from = fixedEnd;
    for (const docPoint corner : corners) {
      visit(from, corner);
      from = corner;
    }
    visit(from, after);
  }

  std::int64_t length() const {
    std::int64_t sum = 0;
    forEachPiece([&](docPoint from, docPoint to) {
      sum += std::abs(std::int64_t{to.x} - from.x) + std::abs(std::int64_t{to.y} - from.y);
    });
    return sum;
  }
};

// The ways worth trying, best first: straight where the moved end stays in line, or a slanted
// line that stays slanted; else through the corner that keeps the line's direction from its
// fixed end, then through the other.
std::vector<route> routesFor(docPoint fixedEnd, docPoint before, docPoint after) {
  const bool wasHorizontal = fixedEnd.y == before.y && fixedEnd.x != before.x;
  const bool wasVertical = fixedEnd.x == before.x && fixedEnd.y != before.y;
  const bool inLine = after.x == fixedEnd.x || after.y == fixedEnd.y;
  if (!inLine && fixedEnd == before) // a new way from a junction: either corner
    return {{fixedEnd, {{after.x, fixedEnd.y}}, after}, {fixedEnd, {{fixedEnd.x, after.y}}, after}};
  if (inLine || !(wasHorizontal || wasVertical))
    return {{fixedEnd, {}, after}};
  const docPoint keepsDirection =
      wasHorizontal ? docPoint{after.x, fixedEnd.y} : docPoint{fixedEnd.x, after.y};
  const docPoint turns =
      wasHorizontal ? docPoint{fixedEnd.x, after.y} : docPoint{after.x, fixedEnd.y};
  return {{fixedEnd, {keepsDirection}, after}, {fixedEnd, {turns}, after}};
}

// How many grid steps beyond the changed selection a way around it may run.
constexpr std::int32_t detourReach = 3;

std::int32_t gridFloor(std::int32_t v, std::int32_t step) {
  return static_cast<std::int32_t>(std::floor(static_cast<double>(v) / step) * step);
}

std::int32_t gridCeil(std::int32_t v, std::int32_t step) {
  return static_cast<std::int32_t>(std::ceil(static_cast<double>(v) / step) * step);
}

// The way from `from` through `corners` to `to` with repeated points and corners that do not turn
// left out; none when it doubles back on itself or needs no corner.
std::optional<route> tidyRoute(docPoint from, std::initializer_list<docPoint> corners,
                               docPoint to) {
  std::vector<docPoint> points{from};
  for (const docPoint p : corners)
    if (p != points.back())
      points.push_back(p);
  if (to != points.back())
    points.push_back(to);
  std::vector<docPoint> kept{points.front()};
  for (std::size_t k = 1; k + 1 < points.size(); ++k) {
    const docPoint before = kept.back(), here = points[k], next = points[k + 1];
    if (cross(before, here, next) != 0) {
      kept.push_back(here);
      continue;
    }
    const std::int64_t along = (std::int64_t{here.x} - before.x) * (std::int64_t{next.x} - here.x) +
                               (std::int64_t{here.y} - before.y) * (std::int64_t{next.y} - here.y);
    if (along < 0)
      return std::nullopt; // turns back over itself
  }
  if (kept.size() < 2)
    return std::nullopt;
  return route{from, {kept.begin() + 1, kept.end()}, to};
}

// The ways around the changed selection, shortest first: out from the fixed end to a row above or
// below it (or a column left or right of it), along that row, and back in to where the followed
// end went. The rows and columns lie on the grid, one to detourReach steps beyond its bounds.
std::vector<route> detoursFor(docPoint fixedEnd, docPoint after, const docRect& around,
                              std::int32_t step) {
  std::vector<route> detours;
  const auto add = [&](docPoint first, docPoint second) {
    if (auto r = tidyRoute(fixedEnd, {first, second}, after))
      detours.push_back(std::move(*r));
  };
  for (std::int32_t k = 1; k <= detourReach; ++k) {
    for (const std::int32_t row :
         {gridFloor(around.top, step) - k * step, gridCeil(around.bottom, step) + k * step})
      add({fixedEnd.x, row}, {after.x, row});
    for (const std::int32_t column :
         {gridFloor(around.left, step) - k * step, gridCeil(around.right, step) + k * step})
      add({column, fixedEnd.y}, {column, after.y});
  }
  std::stable_sort(detours.begin(), detours.end(),
                   [](const route& a, const route& b) { return a.length() < b.length(); });
  return detours;
}

struct segment {
  docPoint from;
  docPoint to;
};

// What the routes of one change may not run into, so that no two nets join.
//
// A move keeps the selection's shape, and its routes differ only in where they bend: a route is
// clear unless its corner is one an earlier route bends at. A turn or a flip may carry a pin's
// end across the part to where another pin was, so its routes are checked against everything
// near: a route is clear when it meets no earlier route of another net, passes over no
// connectable end of the changed selection but its own, and keeps clear of the lines of other
// nets that neither change nor follow (no end of theirs on it, none of its corners on them). When
// no straight or bent way is clear, a way around the changed selection is tried. A followed end
// with no clear route stays where it is, its connection shown open, rather than joining nets.
class routeCheck {
public:
  routeCheck(const primitiveList& primitives, const std::vector<followingEnd>& ends, char op,
             std::int32_t a, std::int32_t b, std::int32_t gridStep)
      : strict_(op != 'M') {
    if (!strict_)
      return;
    for (const auto& p : primitives) {
      if (p->selection == 0)
        continue;
      includeTransformed(p->bounds, op, a, b);
      if (!isConnectingLine(*p))
        continue;
      const auto& line = static_cast<const gpLineAbs&>(*p);
      const segment changed{transformed(beginOf(line), op, a, b),
                            transformed(endOf(line), op, a, b)};
      changedLines_.push_back(changed);
      if (line.beginConnects)
        selectionEnds_.push_back(changed.from);
      if (line.endConnects)
        selectionEnds_.push_back(changed.to);
    }
    gatherFixedLines(primitives, ends, gridStep);
    for (const followingEnd& end : ends) {
      const auto& line = static_cast<const gpLineAbs&>(*primitives[end.position]);
      const docPoint follows = end.atBegin ? beginOf(line) : endOf(line);
      waiting_.try_emplace(end.position, takenPiece{beginOf(line), endOf(line),
                                                    transformed(follows, op, a, b), follows});
    }
  }

  bool turnsOrFlips() const { return strict_; }

  // Whether the changed selection would join a line from `from` to `to`: a connectable end of it
  // on the line, or a connecting line of it over the line's end at `to`.
  bool changeMeets(docPoint from, docPoint to) const {
    return coveredAfterTheChange(to) ||
           std::any_of(selectionEnds_.begin(), selectionEnds_.end(),
                       [&](docPoint end) { return onSegment(end, from, to); });
  }

  // Whether a connecting line of the changed selection lies over the point.
  bool coveredAfterTheChange(docPoint point) const {
    return std::any_of(changedLines_.begin(), changedLines_.end(),
                       [&](const segment& line) { return onSegment(point, line.from, line.to); });
  }
  const docRect& changedBounds() const { return changedBounds_; }

  // The followed line at position stays where it is: a way may not pass its followed end.
  void keepsItsPlace(std::size_t position) {
    if (const auto line = waiting_.find(position); line != waiting_.end())
      line->second.leaving.reset();
  }

  // Whether the route is clear; the followed line at `replacing`, which it replaces, aside.
  bool clear(const route& r, std::optional<std::size_t> replacing = std::nullopt) {
    if (!strict_)
      return r.corners.empty() || corners_.count(r.corners.front()) == 0;
    bool clear = true;
    r.forEachPiece([&](docPoint from, docPoint to) {
      for (const docPoint end : selectionEnds_)
        clear = clear && (end == r.after || !onSegment(end, from, to));
      const auto meets = [&](const takenPiece& piece) {
        return piece.net != r.after && touch(from, to, piece.from, piece.to) &&
               !(piece.leaving && meetOnlyAt(*piece.leaving, from, to, piece.from, piece.to));
      };
      clear = clear && std::none_of(taken_.begin(), taken_.end(), meets) &&
              std::none_of(waiting_.begin(), waiting_.end(), [&](const auto& entry) {
                return entry.first != replacing && meets(entry.second);
              });
    });
    for (const docPoint corner : r.corners)
      for (const segment& line : changedLines_)
        clear = clear && !onSegment(corner, line.from, line.to);
    return clear && clearOfFixedLines(r);
  }

  // Takes the route's place; its pieces belong to the net of the ends that go to `net`, or to a
  // net of their own. The followed line at `replacing` no longer lies where it was.
  void take(const route& r, std::optional<docPoint> net, std::optional<std::size_t> replacing) {
    if (!r.corners.empty())
      corners_.insert(r.corners.front());
    if (!strict_)
      return;
    r.forEachPiece([&](docPoint from, docPoint to) {
      taken_.push_back({from, to, net, std::nullopt});
    });
    if (replacing)
      waiting_.erase(*replacing);
  }

private:
  struct fixedLine {
    segment line;
    bool beginConnects;
    bool endConnects;
  };

  // A piece of a route taken, or of a line that stays at a junction, and where the followed ends
  // of its net went (none for a line pulled back from a pin). Ends that go to one point came from
  // one point, a single net, and their routes may meet.
  struct takenPiece {
    docPoint from;
    docPoint to;
    std::optional<docPoint> net;
    std::optional<docPoint> leaving; // a waiting line's followed end, which leaves its place
  };

  void includeTransformed(const docRect& r, char op, std::int32_t a, std::int32_t b) {
    if (r.right < r.left || r.bottom < r.top)
      return;
    for (const docPoint corner : {docPoint{r.left, r.top}, docPoint{r.right, r.bottom}}) {
      const docPoint p = transformed(corner, op, a, b);
      includePoint(changedBounds_, p.x, p.y);
    }
  }

  // The connecting lines that neither change nor follow within reach of a route: every route
  // keeps within the changed selection's bounds and the followed lines' fixed ends, widened by
  // the furthest way around. A turn of one part looks at the lines near it, not the drawing.
  void gatherFixedLines(const primitiveList& primitives, const std::vector<followingEnd>& ends,
                        std::int32_t gridStep) {
    docRect reach = changedBounds_;
    std::set<std::size_t> following;
    for (const followingEnd& end : ends) {
      following.insert(end.position);
      const auto& line = static_cast<const gpLineAbs&>(*primitives[end.position]);
      const docPoint fixedEnd = end.atBegin ? endOf(line) : beginOf(line);
      includePoint(reach, fixedEnd.x, fixedEnd.y);
    }
    const std::int64_t margin = std::int64_t{detourReach + 1} * gridStep;
    const std::int64_t left = reach.left - margin, right = reach.right + margin;
    const std::int64_t top = reach.top - margin, bottom = reach.bottom + margin;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
      const graphPrimitive& p = *primitives[i];
      if (p.selection != 0 || !isConnectingLine(p) || following.count(i) != 0)
        continue;
      const auto& line = static_cast<const gpLineAbs&>(p);
      if (std::max(line.anchorX, line.endX) < left || std::min(line.anchorX, line.endX) > right ||
          std::max(line.anchorY, line.endY) < top || std::min(line.anchorY, line.endY) > bottom)
        continue;
      if (line.beginConnects)
        endsAt_.emplace(beginOf(line), fixedLines_.size());
      if (line.endConnects)
        endsAt_.emplace(endOf(line), fixedLines_.size());
      fixedLines_.push_back({{beginOf(line), endOf(line)}, line.beginConnects, line.endConnects});
    }
  }

  static bool passesOver(const route& r, docPoint point) {
    bool over = false;
    r.forEachPiece([&](docPoint from, docPoint to) { over = over || onSegment(point, from, to); });
    return over;
  }

  bool meets(const route& r, const fixedLine& fixed) const {
    for (const docPoint corner : r.corners)
      if (onSegment(corner, fixed.line.from, fixed.line.to))
        return true;
    return (fixed.beginConnects && fixed.line.from != r.after && passesOver(r, fixed.line.from)) ||
           (fixed.endConnects && fixed.line.to != r.after && passesOver(r, fixed.line.to));
  }

  // Whether the route meets only fixed lines of its own net.
  bool clearOfFixedLines(const route& r) {
    for (std::size_t i = 0; i < fixedLines_.size(); ++i)
      if (meets(r, fixedLines_[i]) && !netOf(r.fixedEnd)[i])
        return false;
    return true;
  }

  // Marks the fixed lines joined to point: those through it, then those whose ends meet theirs,
  // and so on. An end resting inside a line further on is not followed, nor is a net that leaves
  // the lines gathered, which can only turn down a way that was clear.
  const std::vector<bool>& netOf(docPoint point) {
    auto [known, added] = nets_.try_emplace(point, fixedLines_.size(), false);
    std::vector<bool>& reached = known->second;
    if (!added)
      return reached;
    std::vector<docPoint> frontier;
    const auto reach = [&](std::size_t i) {
      reached[i] = true;
      if (fixedLines_[i].beginConnects)
        frontier.push_back(fixedLines_[i].line.from);
      if (fixedLines_[i].endConnects)
        frontier.push_back(fixedLines_[i].line.to);
    };
    for (std::size_t i = 0; i < fixedLines_.size(); ++i)
      if (onSegment(point, fixedLines_[i].line.from, fixedLines_[i].line.to))
        reach(i);
    while (!frontier.empty()) {
      const docPoint p = frontier.back();
      frontier.pop_back();
      const auto [first, last] = endsAt_.equal_range(p);
      for (auto it = first; it != last; ++it)
        if (!reached[it->second])
          reach(it->second);
    }
    return reached;
  }

  bool strict_;
  docRect changedBounds_ = emptyRect();
  std::vector<segment> changedLines_;
  std::vector<docPoint> selectionEnds_;
  std::vector<fixedLine> fixedLines_;
  std::multimap<docPoint, std::size_t, pointOrder> endsAt_; // connectable ends of fixedLines_
  std::map<docPoint, std::vector<bool>, pointOrder> nets_;  // netOf by point, worked out once
  std::set<docPoint, pointOrder> corners_;
  std::vector<takenPiece> taken_;
  // The followed lines where they are until their way is taken, by position: a way may not run
  // into a line of another net that stays, or has yet to find where it goes.
  std::unordered_map<std::size_t, takenPiece> waiting_;
};

bool inside(const docRect& r, docPoint p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// The first clear way for a followed end: straight or bent, else around the changed selection.
// After a turn or flip, a bend outside the changed selection comes before one on it, so that the
// wire does not run over the part.
std::optional<route> clearRoute(routeCheck& check, docPoint fixedEnd, docPoint before,
                                docPoint after, std::int32_t gridStep) {
  std::vector<route> routes = routesFor(fixedEnd, before, after);
  if (check.turnsOrFlips())
    std::stable_partition(routes.begin(), routes.end(), [&](const route& r) {
      return std::none_of(r.corners.begin(), r.corners.end(),
                          [&](docPoint corner) { return inside(check.changedBounds(), corner); });
    });
  for (route& r : routes)
    if (check.clear(r))
      return std::move(r);
  if (!check.turnsOrFlips())
    return std::nullopt;
  for (route& r : detoursFor(fixedEnd, after, check.changedBounds(), gridStep))
    if (check.clear(r))
      return std::move(r);
  return std::nullopt;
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

namespace {

// Where an end with no clear way goes when the changed selection comes to meet its line where it
// is (a pin swapped onto its end, or turned onto its middle): back along its line, a grid step at
// a time, to the first point from which the line is clear, so that it joins no net of the
// selection but shows open beside it. None when it may stay or no such point is found.
std::optional<docPoint> pulledBack(routeCheck& check, std::size_t position, docPoint fixedEnd,
                                   docPoint before, std::int32_t gridStep) {
  if (!check.changeMeets(fixedEnd, before))
    return std::nullopt;
  const double dx = static_cast<double>(fixedEnd.x) - before.x;
  const double dy = static_cast<double>(fixedEnd.y) - before.y;
  const double length = std::hypot(dx, dy);
  for (std::int32_t k = 1; k * static_cast<double>(gridStep) < length; ++k) {
    const double along = k * gridStep / length;
    const docPoint pulled{saturate32(before.x + std::llround(dx * along)),
                          saturate32(before.y + std::llround(dy * along))};
    const route stub{fixedEnd, {}, pulled};
    if (!check.changeMeets(fixedEnd, pulled) && check.clear(stub, position)) {
      check.take(stub, std::nullopt, position);
      return pulled;
    }
  }
  return std::nullopt;
}

// Where each end found lies before the change, counted, for the lines of which only that end
// follows.
std::map<docPoint, int, pointOrder> singleEndsByPoint(const primitiveList& primitives,
                                                      const std::vector<followingEnd>& ends) {
  std::map<docPoint, int, pointOrder> counts;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const bool wholeLine = (k + 1 < ends.size() && ends[k + 1].position == ends[k].position) ||
                           (k > 0 && ends[k - 1].position == ends[k].position);
    if (wholeLine)
      continue;
    const auto& line = static_cast<const gpLineAbs&>(*primitives[ends[k].position]);
    ++counts[ends[k].atBegin ? beginOf(line) : endOf(line)];
  }
  return counts;
}

} // namespace

namespace {

// One routing of the followed ends. The lines at `staying` keep their place; the positions of the
// others that find no way and stay where they are go to `stuck`.
std::vector<followedLine> routeOnce(const primitiveList& primitives,
                                    const std::vector<followingEnd>& ends, char op, std::int32_t a,
                                    std::int32_t b, std::int32_t gridStep,
                                    const std::set<std::size_t>& staying,
                                    std::vector<std::size_t>& stuck) {
  std::vector<followedLine> lines;
  routeCheck check(primitives, ends, op, a, b, gridStep);
  // A turn or flip leaves a junction of two or more lines on a pin where it is and runs one new
  // way from it to where the pin went: one route rather than one for each line, which would need
  // room side by side round the part. Where the changed selection comes to cover the junction (a
  // pin swapped onto it), each line goes its own way instead. A move stretches each line, as its
  // routes cannot cross.
  std::map<docPoint, int, pointOrder> junctions;
  if (check.turnsOrFlips()) {
    junctions = singleEndsByPoint(primitives, ends);
    std::erase_if(junctions, [&check](const auto& entry) {
      return entry.second < 2 || check.coveredAfterTheChange(entry.first);
    });
  }
  const auto beforeOf = [&](const followingEnd& end) {
    const auto& line = static_cast<const gpLineAbs&>(*primitives[end.position]);
    return end.atBegin ? beginOf(line) : endOf(line);
  };
  for (const followingEnd& end : ends)
    if (staying.count(end.position) != 0 || junctions.count(beforeOf(end)) != 0)
      check.keepsItsPlace(end.position);
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const followingEnd& end = ends[k];
    const auto& line = static_cast<const gpLineAbs&>(*primitives[end.position]);
    // Both ends of a line follow the same change: it goes along whole and stays as straight
    // as it was. The ends of one line come one after the other.
    if (k + 1 < ends.size() && ends[k + 1].position == end.position) {
      const followedLine whole{end.position,
                               transformed(beginOf(line), op, a, b),
                               transformed(endOf(line), op, a, b),
                               {}};
      check.take({whole.begin, {}, whole.end}, whole.end, end.position);
      lines.push_back(whole);
      ++k;
      continue;
    }
    const docPoint fixedEnd = end.atBegin ? endOf(line) : beginOf(line);
    const docPoint before = beforeOf(end);
    const docPoint after = transformed(before, op, a, b);
    if (after == before || staying.count(end.position) != 0)
      continue;
    if (const auto junction = junctions.find(before); junction != junctions.end()) {
      if (junction->second == 0)
        continue; // its way is already there
      junction->second = 0;
      if (const std::optional<route> way = clearRoute(check, before, before, after, gridStep)) {
        check.take(*way, after, std::nullopt); // the junction's lines stay
        followedLine stays{end.position, beginOf(line), endOf(line), {before}};
        stays.addedWay.insert(stays.addedWay.end(), way->corners.begin(), way->corners.end());
        stays.addedWay.push_back(after);
        lines.push_back(std::move(stays));
      }
      continue;
    }
    const std::optional<route> way = clearRoute(check, fixedEnd, before, after, gridStep);
    if (!way) {
      if (const auto pulled = pulledBack(check, end.position, fixedEnd, before, gridStep))
        lines.push_back(
            {end.position, end.atBegin ? *pulled : fixedEnd, end.atBegin ? fixedEnd : *pulled, {}});
      else
        stuck.push_back(end.position);
      continue;
    }
    check.take(*way, after, end.position);
    const docPoint reached = way->corners.empty() ? after : way->corners.front();
    followedLine followed{
        end.position, end.atBegin ? reached : fixedEnd, end.atBegin ? fixedEnd : reached, {}};
    if (!way->corners.empty()) {
      followed.addedWay = way->corners;
      followed.addedWay.push_back(after);
    }
    lines.push_back(std::move(followed));
  }
  return lines;
}

} // namespace

std::vector<followedLine> followLines(const primitiveList& primitives,
                                      const std::vector<followingEnd>& ends, char op,
                                      std::int32_t a, std::int32_t b, std::int32_t gridStep) {
  // A route may run past the place of a followed end that was to leave it; when that end finds
  // no way and stays, the routing starts again with its line kept in place. Each round keeps more
  // lines, so the rounds end.
  std::set<std::size_t> staying;
  for (;;) {
    std::vector<std::size_t> stuck;
    std::vector<followedLine> lines =
        routeOnce(primitives, ends, op, a, b, gridStep, staying, stuck);
    if (op == 'M' || stuck.empty())
      return lines;
    staying.insert(stuck.begin(), stuck.end());
  }
}
