/*
 * Counts how many other wire or pin ends share the point of each end, and returns the points where
 * that count passes one. The steps depend on their order: counters are cleared while the segments
 * are gathered, ends are compared in pairs, ends inside a wire are raised to two, and the counters
 * then pick the junctions. The counters stay in the primitives for the caller to read.
 */
#include "connectivityOracle.h"

#include <algorithm>

#include "model/gpLineAbs.h"

namespace {

// A wire's own ends do not count as on it, because the pairwise loop already counts ends that
// meet. So a segment can be tested against itself, and a zero-length wire holds no point.
bool onWire(const std::vector<gpLineAbs*>& segments, std::int64_t x, std::int64_t y) {
  for (const gpLineAbs* w : segments) {
    if (w->kind != 'w')
      continue;
    const std::int64_t x1 = w->anchorX, y1 = w->anchorY, x2 = w->endX, y2 = w->endY;
    if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) ||
        y > std::max(y1, y2))
      continue;
    if ((x == x1 && y == y1) || (x == x2 && y == y2))
      continue;
    // In 128 bits: across the whole coordinate range the product needs 64 bits and a sign.
    __extension__ using wideInt = __int128;
    // The division truncates toward zero, counted from the anchor: on (0, 0) to (30, 20), x = 16
    // gives 320 / 30 = 10. Vertical wires must be accepted first, as x2 - x1 would be a zero
    // divisor.
    if (x1 == x2 || y == y1 + static_cast<std::int64_t>(wideInt{y2 - y1} * (x - x1) / (x2 - x1)))
      return true;
  }
  return false;
}

} // namespace

std::vector<docPoint> pairwiseConnectivity(primitiveList& primitives) {
  std::vector<gpLineAbs*> segments;
  for (auto& p : primitives) {
    if (p->kind == 'w' || p->kind == 'p') {
      segments.push_back(static_cast<gpLineAbs*>(p.get()));
      segments.back()->beginLinks = segments.back()->endLinks = 0;
    }
  }
  const auto same = [](std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return ax == bx && ay == by;
  };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    for (std::size_t j = i + 1; j < segments.size(); ++j) {
      gpLineAbs& a = *segments[i];
      gpLineAbs& b = *segments[j];
      if (a.beginConnects) {
        if (b.beginConnects && same(a.anchorX, a.anchorY, b.anchorX, b.anchorY))
          ++a.beginLinks, ++b.beginLinks;
        if (same(a.anchorX, a.anchorY, b.endX, b.endY))
          ++a.beginLinks, ++b.endLinks;
      }
      if (b.beginConnects && same(a.endX, a.endY, b.anchorX, b.anchorY))
        ++a.endLinks, ++b.beginLinks;
      if (same(a.endX, a.endY, b.endX, b.endY))
        ++a.endLinks, ++b.endLinks;
    }
  }
  for (gpLineAbs* p : segments) {
    // Needs the finished pair counts: a count of two or more is kept, not lowered to 2.
    if (p->beginConnects && p->beginLinks < 2 && onWire(segments, p->anchorX, p->anchorY))
      p->beginLinks = 2;
    if (p->endLinks < 2 && onWire(segments, p->endX, p->endY))
      p->endLinks = 2;
  }
  std::vector<docPoint> junctions;
  const auto add = [&](docPoint point) {
    if (std::find(junctions.begin(), junctions.end(), point) == junctions.end())
      junctions.push_back(point);
  };
  for (const gpLineAbs* p : segments) {
    if (p->beginLinks > 1)
      add({p->anchorX, p->anchorY});
    if (p->endLinks > 1)
      add({p->endX, p->endY});
  }
  std::sort(junctions.begin(), junctions.end(), [](docPoint a, docPoint b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return junctions;
}
