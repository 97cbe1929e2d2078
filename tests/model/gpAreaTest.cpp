/*
 * Checks how an area builds, picks, edits, bounds and draws its list of vertices. The tests mostly
 * prepare an area, run one operation and compare the vertices, bounds or selection byte, which
 * stands for nothing, the whole area or one grabbed vertex. That byte steers the edits, the
 * reported bounds and the drawing, so tests that depend on it set it before the call. Drawing goes
 * through a recording device and also fills a program-wide brush cache.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/canvas.h"
#include "model/drawingCaches.h"
#include "model/gpArea.h"
#include "support/recordingDevice.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The list must not be empty, since front() is read. Anchor and bounds are brought up to date here
// because writing the vertices directly changes neither.
gpArea areaOf(std::vector<docPoint> vertices) {
  gpArea area;
  area.vertices = std::move(vertices);
  area.anchorX = area.vertices.front().x;
  area.anchorY = area.vertices.front().y;
  area.updateBounds();
  return area;
}

// The order matters: the expected selections and edits refer to corners by index, with (10, 10) as
// vertex 2 and (0, 10) as the last.
const std::vector<docPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(areaConstruction, ToolAreasStartAsFourEqualVertices) {
  const gpArea tool(7, 8);
  EXPECT_EQ(tool.kind, 'a');
  EXPECT_THAT(tool.vertices,
              ElementsAre(docPoint{7, 8}, docPoint{7, 8}, docPoint{7, 8}, docPoint{7, 8}));
  EXPECT_TRUE(gpArea().vertices.empty());
}

// The drag's two points become vertices 0 and 2, and the others come from turning the half
// diagonal about the centre. From (100, 100) to (100, 120) the centre is (100, 110) and the half
// diagonal (0, 10) turns to (10, 0), giving (110, 110) and (90, 110).
TEST(areaDrag, DrawsTheSquareOnTheDiagonal) {
  struct dragCase {
    docPoint from, to;
    std::vector<docPoint> vertices;
  };
  for (const dragCase& c :
       {dragCase{{0, 0}, {10, 10}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        dragCase{{100, 100}, {100, 120}, {{100, 100}, {110, 110}, {100, 120}, {90, 110}}},
        dragCase{{50, 50}, {40, 40}, {{50, 50}, {40, 50}, {40, 40}, {50, 40}}}}) {
    gpArea area(c.from.x, c.from.y);
    area.dragTo(c.to.x, c.to.y);
    EXPECT_THAT(area.vertices, ElementsAreArray(c.vertices)) << c.to.x << "," << c.to.y;
    EXPECT_EQ(area.selection, selectedWhole);
  }
  gpArea still(5, 5);
  // A drag that ends where it began selects nothing and leaves the bounds empty.
  still.dragTo(5, 5);
  EXPECT_EQ(still.selection, 0);
  EXPECT_EQ(still.bounds, emptyRect());
}

// The point (9, 13) is 1 and 3 units from vertex 2 and grabs it. (5, 5) and (10, 5) are at least 5
// units from the nearest corner, past the tolerance, so they select the whole area.
TEST(areaHitTest, GrabsTheFirstNearestVertexWithinTheTolerance) {
  struct hitCase {
    std::int32_t x, y;
    std::uint8_t selection;
  };
  // The square (0, 0), (10, 0), (10, 10), (0, 10); tolerance 4.
  for (const hitCase& c : {hitCase{1, 1, grabbedVertexBase}, hitCase{5, 5, selectedWhole},
                           hitCase{9, 13, grabbedVertexBase + 2}, hitCase{10, 5, selectedWhole}}) {
    auto area = areaOf(square);
    EXPECT_TRUE(area.hitTest(c.x, c.y, 4));
    EXPECT_EQ(area.selection, c.selection) << c.x << "," << c.y;
  }
  // Three units from both vertex 1 and vertex 2: the first of them wins.
  auto flat = areaOf({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  flat.hitTest(10, 3, 4);
  EXPECT_EQ(flat.selection, grabbedVertexBase + 1);
}

// The vertices stand 100 units apart, so a tolerance of 4 reaches only one of them. Index 125 can
// still be grabbed; a hit on vertex 126 selects the whole area instead.
TEST(areaHitTest, VerticesBeyondTheSignedSelectionRangeCannotBeGrabbed) {
  std::vector<docPoint> many;
  for (int k = 0; k < 130; ++k)
    many.push_back({k * 100, 0});
  auto area = areaOf(many);
  area.hitTest(12500, 0, 4);
  EXPECT_EQ(area.selection, grabbedVertexBase + 125);
  area.hitTest(12600, 0, 4);
  EXPECT_EQ(area.selection, selectedWhole);
}

// For M, a and b are an offset; for L and H they give the point to turn about or mirror at.
struct applyCase {
  const char* what;
  std::uint8_t selection;
  char op;
  std::int32_t a, b;
  std::vector<docPoint> vertices;
  std::uint8_t newSelection;
};

// Adding or removing a vertex changes the selection to the whole area, as a kept index could name
// another vertex, while M keeps the grab. L about (0, 0) takes (x, y) to (y, -x), so (10, 0)
// becomes (0, -10). H at x = 20 takes x to 40 - x, so 10 becomes 30.
TEST(areaApply, EditsVerticesAndKeepsTheAnchorOnTheFirst) {
  for (const applyCase& c : {
           applyCase{"B adds before the last vertex",
                     0,
                     'B',
                     0,
                     0,
                     {{0, 0}, {10, 0}, {10, 10}, {48, 48}, {0, 10}},
                     selectedWhole},
           applyCase{"B adds before the grabbed vertex",
                     grabbedVertexBase + 1,
                     'B',
                     0,
                     0,
                     {{0, 0}, {48, 48}, {10, 0}, {10, 10}, {0, 10}},
                     selectedWhole},
           applyCase{"S removes the grabbed vertex",
                     grabbedVertexBase + 2,
                     'S',
                     0,
                     0,
                     {{0, 0}, {10, 0}, {0, 10}},
                     selectedWhole},
           applyCase{"S removes the last vertex",
                     selectedWhole,
                     'S',
                     0,
                     0,
                     {{0, 0}, {10, 0}, {10, 10}},
                     selectedWhole},
           applyCase{"M moves the grabbed vertex",
                     grabbedVertexBase,
                     'M',
                     3,
                     4,
                     {{3, 4}, {10, 0}, {10, 10}, {0, 10}},
                     grabbedVertexBase},
           applyCase{"M moves them all",
                     selectedWhole,
                     'M',
                     3,
                     4,
                     {{3, 4}, {13, 4}, {13, 14}, {3, 14}},
                     selectedWhole},
           applyCase{"L turns every vertex",
                     selectedWhole,
                     'L',
                     0,
                     0,
                     {{0, 0}, {0, -10}, {10, -10}, {10, 0}},
                     selectedWhole},
           applyCase{"H mirrors every vertex",
                     selectedWhole,
                     'H',
                     20,
                     0,
                     {{40, 0}, {30, 0}, {30, 10}, {40, 10}},
                     selectedWhole},
       }) {
    auto area = areaOf(square);
    area.selection = c.selection;
    area.apply(c.op, c.a, c.b);
    EXPECT_THAT(area.vertices, ElementsAreArray(c.vertices)) << c.what;
    EXPECT_EQ(area.selection, c.newSelection) << c.what;
    EXPECT_EQ(area.anchorX, area.vertices.front().x) << c.what;
    EXPECT_EQ(area.anchorY, area.vertices.front().y) << c.what;
  }
}

// Both results lie 16 past a multiple of 32: 144 is 128 + 16 and 176 is 160 + 16. With a single
// vertex the new one goes before it and so becomes the first, which the anchor has to follow.
TEST(areaApply, NewVerticesSitOnTheOffsetGrid) {
  auto area = areaOf({{100, 100}});
  area.apply('B', 0, 0);
  EXPECT_EQ(area.vertices.front(), (docPoint{144, 144}));
  area.selection = grabbedVertexBase;
  area.apply('B', 0, 0);
  EXPECT_EQ(area.vertices.front(), (docPoint{176, 176}));
  EXPECT_EQ(area.anchorX, 176);
}

// Removal is tried both without a selection and with the only vertex grabbed, as the two choose
// their vertex differently.
TEST(areaApply, TheLastVertexIsNeverRemoved) {
  auto area = areaOf({{5, 6}});
  area.apply('S', 0, 0);
  area.selection = grabbedVertexBase;
  area.apply('S', 0, 0);
  EXPECT_THAT(area.vertices, ElementsAre(docPoint{5, 6}));
  EXPECT_EQ(area.bounds, (docRect{5, 6, 5, 6}));
}

// The bounds of a new area are still empty, so they would show it if a colour change recomputed
// them.
TEST(areaApply, ColourChangesNothingElse) {
  gpArea area(1, 2);
  area.apply('C', 0x00FF00, 0);
  EXPECT_EQ(area.color, 0x00FF00u);
  EXPECT_EQ(area.bounds, emptyRect());
}

// With nothing selected the selection's bounds are absent, not an empty rectangle. A selection
// past the last vertex falls back to the bounds of the whole area.
TEST(areaBounds, SpanTheVerticesAndAGrabbedVertexIsAPoint) {
  auto area = areaOf({{20, 30}, {-5, 40}, {20000, 35}});
  EXPECT_EQ(area.bounds, (docRect{-5, 30, 20000, 40}));
  EXPECT_EQ(area.getBounds(true), std::nullopt);
  area.selection = grabbedVertexBase + 1;
  EXPECT_EQ(area.getBounds(true), (docRect{-5, 40, -5, 40}));
  area.selection = grabbedVertexBase + 7; // names no vertex
  EXPECT_EQ(area.getBounds(true), area.bounds);
}

// The temporary from areaOf is gone before the drawing starts, so its destruction cannot empty the
// cache that is counted here. The canvas is closed before the area is destroyed.
TEST(areaLifetime, DestroyingAnAreaDropsEveryCachedBrush) {
  recordingDevice device;
  auto area = std::make_unique<gpArea>(areaOf(square));
  {
    canvas c(device, 256, 0, 0);
    area->draw(c);
  }
  EXPECT_EQ(programDrawingCaches().brushes.size(), 1u);
  area.reset();
  EXPECT_TRUE(programDrawingCaches().brushes.empty());
}

// The selected area is drawn in 5858ff, not in its own colour. The brush goes back before the
// handle, a square reaching 4 units each way from the grabbed vertex (5, 8), while the pen stays
// until the end.
TEST(areaDraw, FillsAndOutlinesInOneColourAndPutsTheBrushBack) {
  recordingDevice device;
  auto area = areaOf({{0, 0}, {10, 0}, {5, 8}});
  area.color = 0x00FF00;
  area.selection = grabbedVertexBase + 2;
  {
    canvas c(device, 256, 0, 0);
    area.draw(c);
  }
  EXPECT_THAT(device.calls, ElementsAre("brush 5858ff", "pen 0 0 5858ff", "polygon 0,0 10,0 5,8",
                                        "brush initial", "rectangle 1,4,9,12", "pen initial"));
}

} // namespace
