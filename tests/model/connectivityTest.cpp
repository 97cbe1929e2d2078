#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "connectivityOracle.h"
#include "model/connectivity.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "support/segments.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

TEST(connectivity, TwoWiresMeetingIsAPlainConnection) {
  primitiveList list;
  auto& a = addSegment<gpWire>(list, 0, 0, 10, 0);
  auto& b = addSegment<gpWire>(list, 10, 0, 10, 10);
  EXPECT_THAT(updateConnectivity(list), IsEmpty());
  EXPECT_EQ(a.endLinks, 1);
  EXPECT_EQ(b.beginLinks, 1);
  EXPECT_EQ(a.beginLinks, 0);
  EXPECT_EQ(b.endLinks, 0);
}

TEST(connectivity, ThreeEndsMakeOneJunction) {
  primitiveList list;
  auto& a = addSegment<gpWire>(list, 0, 0, 10, 0);
  auto& b = addSegment<gpWire>(list, 10, 0, 10, 10);
  auto& c = addSegment<gpWire>(list, 20, 0, 10, 0);
  EXPECT_THAT(updateConnectivity(list), ElementsAre(docPoint{10, 0}));
  EXPECT_EQ(a.endLinks, 2);
  EXPECT_EQ(b.beginLinks, 2);
  EXPECT_EQ(c.endLinks, 2);
}

TEST(connectivity, AnEndInsideAWireIsAJunction) {
  primitiveList list;
  auto& bar = addSegment<gpWire>(list, 0, 0, 40, 0);
  auto& stem = addSegment<gpWire>(list, 20, 30, 20, 0);
  auto& pin = addSegment<gpPin>(list, 0, -30, 30, 0);
  EXPECT_THAT(updateConnectivity(list), ElementsAre(docPoint{20, 0}, docPoint{30, 0}));
  EXPECT_EQ(stem.endLinks, 2);
  EXPECT_EQ(pin.endLinks, 2);
  EXPECT_EQ(bar.beginLinks, 0);
}

TEST(connectivity, PinsConnectAtTheirEndOnly) {
  primitiveList list;
  auto& p1 = addSegment<gpPin>(list, 5, 5, 0, 0);
  auto& p2 = addSegment<gpPin>(list, 5, 5, 10, 0);
  auto& wire = addSegment<gpWire>(list, 0, 0, -10, 0);
  EXPECT_THAT(updateConnectivity(list), IsEmpty());
  EXPECT_EQ(p1.beginLinks, 0); // begin points of pins never connect
  EXPECT_EQ(p2.beginLinks, 0);
  EXPECT_EQ(p1.endLinks, 1);
  EXPECT_EQ(wire.beginLinks, 1);
}

TEST(connectivity, LinesAndCirclesTakeNoPart) {
  primitiveList list;
  auto& wire = addSegment<gpWire>(list, 0, 0, 10, 0);
  addSegment<gpLine>(list, 10, 0, 20, 0);
  addSegment<gpLine>(list, 5, -5, 5, 5);
  list.push_back(std::make_unique<gpCircle>(0, 0));
  EXPECT_THAT(updateConnectivity(list), IsEmpty());
  EXPECT_EQ(wire.beginLinks, 0);
  EXPECT_EQ(wire.endLinks, 0);
}

TEST(connectivity, SlantedWiresHoldThePointsOfTheirTruncatedLine) {
  struct slantCase {
    std::int32_t x, y;
    bool onWire;
  };
  for (const slantCase& c : {slantCase{15, 10, true}, slantCase{16, 10, true},
                             slantCase{14, 10, false}, slantCase{30, 20, false}}) {
    primitiveList list;
    addSegment<gpWire>(list, 0, 0, 30, 20);
    auto& probe = addSegment<gpPin>(list, c.x - 5, c.y, c.x, c.y);
    updateConnectivity(list);
    EXPECT_EQ(probe.endLinks, c.onWire ? 2 : (c.x == 30 ? 1 : 0)) << c.x << "," << c.y;
  }
}

TEST(connectivity, CountersStartAfreshAndZeroLengthWiresCountOnce) {
  primitiveList list;
  auto& pin = addSegment<gpPin>(list, 0, 0, 10, 10);
  pin.beginLinks = 9; // stale counters from an earlier pass
  auto& dot = addSegment<gpWire>(list, 10, 10, 10, 10);
  updateConnectivity(list);
  EXPECT_EQ(pin.beginLinks, 0);
  EXPECT_EQ(pin.endLinks, 2); // both ends of the zero-length wire
  EXPECT_EQ(dot.beginLinks, 1);
  EXPECT_EQ(dot.endLinks, 1);
}

// Wires across the whole 32-bit range, as a damaged file can give them: the slope's product of two
// differences near 2^32 must not overflow, and the points on such wires are found as on short ones.
// Many probes make the pass look for them by buckets instead of by columns.
TEST(connectivity, WiresAcrossTheWholeCoordinateRangeHoldTheirPoints) {
  constexpr std::int32_t low = INT32_MIN, high = INT32_MAX;
  struct extremeCase {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    int probes;
    docPoint (*pointAt)(std::int64_t t); // the wire's point at t in low..high
  };
  const auto falling = [](std::int64_t t) { return docPoint{int32_t(t), int32_t(t)}; };
  const auto rising = [](std::int64_t t) { return docPoint{int32_t(t), int32_t(-1 - t)}; };
  const auto row = [](std::int64_t t) { return docPoint{int32_t(t), 0}; };
  const auto column = [](std::int64_t t) { return docPoint{0, int32_t(t)}; };
  for (const extremeCase& c :
       {extremeCase{"falling", low, low, high, high, 4, falling},
        extremeCase{"rising", low, high, high, low, 4, rising},
        extremeCase{"falling, many probes", low, low, high, high, 400, falling},
        extremeCase{"rising, many probes", low, high, high, low, 400, rising},
        extremeCase{"row", low, 0, high, 0, 4, row},
        extremeCase{"column", 0, low, 0, high, 4, column}}) {
    primitiveList list;
    addSegment<gpWire>(list, c.x1, c.y1, c.x2, c.y2);
    // Pins from far away ending on points of the wire, every other one a unit beside it.
    for (int k = 0; k < c.probes; ++k) {
      const std::int64_t t = low + (std::int64_t{high} - low) / (c.probes + 1) * (k + 1);
      const docPoint p = c.pointAt(t);
      const bool vertical = c.x1 == c.x2;
      addSegment<gpPin>(list, 5, 7, p.x + (vertical ? k % 2 : 0), p.y + (vertical ? 0 : k % 2));
    }
    primitiveList oracle;
    for (const auto& p : list)
      oracle.push_back(p->clone());
    EXPECT_EQ(updateConnectivity(list), pairwiseConnectivity(oracle)) << c.name;
    for (std::size_t i = 1; i < list.size(); ++i)
      EXPECT_EQ(static_cast<const gpLineAbs&>(*list[i]).endLinks, i % 2 == 1 ? 2 : 0)
          << c.name << " probe " << i;
  }
}

// Random drawings, so that ends coincide, T-joints and slanted wires occur and points lie next to
// wires as often as on them: pins are often aimed at a point of an earlier slanted wire.
primitiveList randomDrawing(std::mt19937& random, int count, int span) {
  std::uniform_int_distribution<int> coordinate(0, span);
  std::uniform_int_distribution<int> kind(0, 9);
  primitiveList list;
  const gpLineAbs* slanted = nullptr;
  for (int i = 0; i < count; ++i) {
    const int x = coordinate(random), y = coordinate(random);
    const int k = kind(random);
    int x2 = coordinate(random), y2 = coordinate(random);
    if (k < 4)
      y2 = y; // horizontal
    else if (k < 7)
      x2 = x; // vertical
    if (k == 8 && slanted) {
      // A point of the slanted wire, by the truncating rule, or one unit beside it.
      const auto [left, right] = std::minmax(slanted->anchorX, slanted->endX);
      x2 = std::uniform_int_distribution<int>(left, right)(random);
      y2 = slanted->anchorY +
           (slanted->endY - slanted->anchorY) * (x2 - slanted->anchorX) /
               (slanted->endX - slanted->anchorX) +
           kind(random) / 8;
    }
    if (k == 9)
      addSegment<gpLine>(list, x, y, x2, y2);
    else if (k == 8)
      addSegment<gpPin>(list, x, y, x2, y2);
    else if (gpLineAbs& w = addSegment<gpWire>(list, x, y, x2, y2); x != x2 && y != y2)
      slanted = &w;
  }
  return list;
}

TEST(connectivity, MatchesThePairwisePassOnRandomDrawings) {
  // Small spans make ends meet often; large ones make long slanted wires that cross many columns
  // of points, so that both ways of finding points on slanted wires are taken.
  std::mt19937 random(20261216);
  const std::array spans{6, 40, 600};
  for (int round = 0; round < 300; ++round) {
    const int span = spans[static_cast<std::size_t>(round) % spans.size()];
    primitiveList fast = randomDrawing(random, 5 + round % 60, span);
    primitiveList oracle;
    for (const auto& p : fast)
      oracle.push_back(p->clone());
    const auto fastJunctions = updateConnectivity(fast);
    const auto oracleJunctions = pairwiseConnectivity(oracle);
    ASSERT_EQ(fastJunctions, oracleJunctions) << "round " << round;
    for (std::size_t i = 0; i < fast.size(); ++i) {
      const auto& a = static_cast<const gpLineAbs&>(*fast[i]);
      const auto& b = static_cast<const gpLineAbs&>(*oracle[i]);
      ASSERT_EQ(a.beginLinks, b.beginLinks) << "round " << round << " primitive " << i;
      ASSERT_EQ(a.endLinks, b.endLinks) << "round " << round << " primitive " << i;
    }
  }
}

} // namespace
