#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "base/settingsTable.h"
#include "editor/viewport.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "base/settingsTable.h"
#include "services/settingsStore.h"
#include "support/memorySettings.h"

namespace {

// An empty document on grid 16 with both snaps on, a 240 × 300 drawing area at 96 dpi (so the
// view starts at zoom 256 and origin (9000, 9000)), the program's settings in memory with the
// default zoom step, and a count of the view-changed reports.
class viewportTest : public testing::Test {
protected:
  viewportTest() {
    doc.gridSize = 16;
    programSettings().open(std::make_unique<memorySettingsBackend>(settings), [] { return true; });
    rebuild();
  }
  ~viewportTest() override { programSettings().close(); }

  void rebuild(int dpi = 96) {
    vp = std::make_unique<viewport>(doc, pixelSize{240, 300}, dpi);
    vp->setViewChangedHandler([this] { ++changes; });
  }

  schematic doc;
  memorySettings settings{{{"0cff", u"150"}}, {}, 0, true};
  std::unique_ptr<viewport> vp;
  int changes = 0;
};

TEST_F(viewportTest, NewEditorOnEmptyDocumentShowsOneUnitPerPixelAt96DpiInTheMiddle) {
  EXPECT_EQ(vp->current(), (view{9000, 9000, 256}));
  EXPECT_EQ(vp->currentGridPattern(), (gridPattern{16, 3}));
  EXPECT_TRUE(vp->history().empty());
}

TEST_F(viewportTest, NewEditorAtAnOddDensityKeepsAGridStepAWholeNumberOfPixels) {
  rebuild(110); // 256 × 110 / 96 = 293 would put a grid step at 18.3 pixels
  EXPECT_EQ(vp->zoom(), 288);
  EXPECT_EQ(vp->currentGridPattern(), (gridPattern{18, 3}));
}

TEST_F(viewportTest, NewEditorOnDocumentWithPrimitivesFitsItWithoutHistory) {
  auto wire = std::make_unique<gpWire>(100, 100);
  wire->endX = 500;
  wire->endY = 200;
  wire->updateBounds();
  doc.adopt(std::move(wire));
  ASSERT_EQ(doc.documentBounds(false), (docRect{100, 100, 500, 200}));
  rebuild();
  EXPECT_EQ(vp->current(), (view{88, 8, 144}));
  EXPECT_TRUE(vp->history().empty());
}

TEST_F(viewportTest, ZoomIsLoweredToTheGridAndKeptWithinItsLimits) {
  struct testCase {
    std::int32_t grid, asked, expected;
  };
  for (const testCase& c : {testCase{16, 384, 384},
                            {16, 147, 144},
                            {4, 200, 192},
                            {4, 3000, 2048},
                            {4, 10, 16},
                            {32, 2047, 2040},
                            {8, 0, 16}}) {
    doc.gridSize = c.grid;
    vp->setZoom(c.asked);
    EXPECT_EQ(vp->zoom(), c.expected) << "grid " << c.grid << ", zoom " << c.asked;
  }
}

TEST_F(viewportTest, OriginStaysInsideTheDrawingSpaceHalfAGridStepBeforeAGridLine) {
  struct testCase {
    std::int32_t grid, x, y, expectedX, expectedY;
  };
  for (const testCase& c : {testCase{16, 9000, 9000, 9000, 9000},
                            {16, 5, 20000, 8, 17992},
                            {16, -500, 103, 8, 88},
                            {32, 9000, 9000, 8976, 8976}}) {
    doc.gridSize = c.grid;
    vp->setView({c.x, c.y, 256});
    EXPECT_EQ(vp->originX(), c.expectedX) << "grid " << c.grid << ", x " << c.x;
    EXPECT_EQ(vp->originY(), c.expectedY) << "grid " << c.grid << ", y " << c.y;
  }
}

// Zoom In, Zoom Out and Scale 100% keep the document point at the centre of the view there (to
// within the grid step the origin keeps to), and each records the view it leaves.
TEST_F(viewportTest, ZoomStepsKeepTheCentreAndReturn) {
  struct stepCase {
    void (viewport::*step)();
    std::int32_t zoom;
  };
  for (const stepCase& c :
       {stepCase{&viewport::zoomIn, 384}, stepCase{&viewport::zoomOut, 256},
        stepCase{&viewport::zoomOut, 160}, stepCase{&viewport::zoomToActualSize, 256}}) {
    const docPoint centre = vp->toDocument({120, 150});
    (vp.get()->*c.step)();
    EXPECT_EQ(vp->zoom(), c.zoom);
    const docPoint now = vp->toDocument({120, 150});
    EXPECT_LE(std::abs(now.x - centre.x), doc.gridSize) << c.zoom;
    EXPECT_LE(std::abs(now.y - centre.y), doc.gridSize) << c.zoom;
  }
  EXPECT_EQ(vp->history().size(), 4u);
  vp->setZoom(2048);
  const int changed = changes;
  vp->zoomIn(); // at the limit nothing changes
  EXPECT_EQ(vp->zoom(), 2048);
  EXPECT_EQ(changes, changed);
}

// A step in from the smallest zooms reaches the next zoom the grid allows, where the zoom step
// alone would round back to the zoom it started from (16 × 150 % = 24, which grid 16 lowers to 16).
TEST_F(viewportTest, ZoomInAlwaysEnlargesBelowTheLimit) {
  struct stepCase {
    std::int32_t grid, from, to;
  };
  for (const stepCase& c : {stepCase{16, 16, 32}, stepCase{8, 32, 64}, stepCase{4, 64, 128},
                            stepCase{32, 16, 24}, stepCase{16, 32, 48}}) {
    doc.gridSize = c.grid;
    vp->setZoom(c.from);
    ASSERT_EQ(vp->zoom(), c.from) << c.grid;
    vp->zoomIn();
    EXPECT_EQ(vp->zoom(), c.to) << "grid " << c.grid << " from " << c.from;
    vp->setZoom(c.from);
    vp->zoomStepsAbout({10, 10}, 1);
    EXPECT_EQ(vp->zoom(), c.to) << "wheel, grid " << c.grid << " from " << c.from;
  }
}

TEST_F(viewportTest, ZoomStepOutsideItsRangeReadsAsTheDefault) {
  for (const std::int32_t stored : {0, 100, 12801}) {
    programSettings().setNumber(settingZoomStep, stored);
    vp->setZoom(256);
    vp->zoomOut();
    EXPECT_EQ(vp->zoom(), 160) << "step " << stored; // 256 / 1.5 = 170, lowered to the grid
  }
}

TEST_F(viewportTest, FitCentresAlongTheAxisWithRoomToSpare) {
  struct testCase {
    pixelSize area;
    docRect r;
    view expected;
  };
  for (const testCase& c : {
           // zx = 61440 / 416 = 147, zy = 76800 / 116 = 662: centred vertically, (100, -116) asked
           testCase{{240, 300}, {100, 100, 500, 200}, {88, 8, 144}},
           // the same turned: centred horizontally, (784, 1000) asked
           {{300, 240}, {1000, 1000, 1100, 1400}, {776, 1000, 144}},
           // corners given the other way round span the same rectangle
           {{240, 300}, {500, 200, 100, 100}, {88, 8, 144}},
       }) {
    vp->setViewSize(c.area);
    vp->setView({9000, 9000, 256});
    vp->fitRect(c.r);
    EXPECT_EQ(vp->current(), c.expected) << c.area.width << " x " << c.area.height;
    EXPECT_EQ(vp->history().back(), (view{9000, 9000, 256})); // the view that was left
  }
}

// An editor made before its window has painted (a file opened at start-up) has no size to fit
// into: the fit waits for the first size and is made then, silently and without history, so that
// the first paint shows the drawing fitted. A view chosen in the meantime replaces it.
TEST_F(viewportTest, FitWaitsForTheFirstSizeOfTheDrawingArea) {
  auto wire = std::make_unique<gpWire>(100, 100);
  wire->endX = 500;
  wire->endY = 200;
  wire->updateBounds();
  doc.adopt(std::move(wire));
  const view fitted{88, 8, 144}; // as in a 240 x 300 area from the start
  const auto unsized = [&] {
    vp = std::make_unique<viewport>(doc, pixelSize{0, 0}, 96);
    vp->setViewChangedHandler([this] { ++changes; });
  };

  unsized();
  EXPECT_EQ(vp->current(), (view{9000, 9000, 256}));
  EXPECT_FALSE(vp->setViewSize({0, 300})); // still no area
  EXPECT_TRUE(vp->setViewSize({240, 300}));
  EXPECT_EQ(vp->current(), fitted);
  EXPECT_TRUE(vp->history().empty());
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(vp->setViewSize({240, 300})); // made once
  EXPECT_EQ(vp->current(), fitted);

  // Show All asked for before the first paint waits the same way.
  unsized();
  vp->setViewSize({0, 0});
  vp->showAll();
  EXPECT_TRUE(vp->setViewSize({240, 300}));
  EXPECT_EQ(vp->current(), fitted);

  for (const auto& choose : std::initializer_list<std::function<void()>>{
           [&] {
             vp->setView({4000, 4000, 512});
           },
           [&] { vp->onArrowKey(arrowKey::left, false); },
       }) {
    unsized();
    choose();
    const view chosen = vp->current();
    EXPECT_FALSE(vp->setViewSize({240, 300}));
    EXPECT_EQ(vp->current(), chosen);
  }
}

TEST_F(viewportTest, FitOfNothingChangesNothing) {
  vp->fitRect(std::nullopt);
  vp->showAll();
  vp->showSelected();
  EXPECT_EQ(vp->current(), (view{9000, 9000, 256}));
  EXPECT_TRUE(vp->history().empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(viewportTest, PreviousViewTakesTwoStepsPerEntryAfterTheFirst) {
  const view start = vp->current();
  const view middle{1000, 1000, 256};
  vp->setView(middle);
  vp->setView({2000, 2000, 512});
  vp->previousView();
  EXPECT_EQ(vp->current(), middle);
  vp->previousView(); // consumes the entry the first one left
  EXPECT_EQ(vp->current(), middle);
  vp->previousView();
  EXPECT_EQ(vp->current(), start);
  vp->previousView();
  EXPECT_EQ(vp->current(), start);
  EXPECT_TRUE(vp->history().empty());
  const int changesSoFar = changes;
  vp->previousView();
  EXPECT_EQ(changes, changesSoFar);
}

TEST_F(viewportTest, HistoryKeepsTheNewest500DistinctViews) {
  vp->setView(vp->current());
  EXPECT_EQ(vp->history().size(), 1u);
  for (std::int32_t i = 0; i < 510; ++i)
    vp->setView({8 + 16 * i, 8, 256});
  ASSERT_EQ(vp->history().size(), 500u);
  // Recorded: the start, then views 0 to 508; the oldest ten are gone.
  EXPECT_EQ(vp->history().front(), (view{8 + 16 * 9, 8, 256}));
  EXPECT_EQ(vp->history().back(), (view{8 + 16 * 508, 8, 256}));
}

TEST_F(viewportTest, ScrollStepIsWholeMultiplesOf32Units) {
  for (const auto& [zoom, step] :
       {std::pair{16, 512}, {48, 160}, {64, 128}, {512, 32}, {2048, 32}}) {
    vp->setZoom(zoom);
    EXPECT_EQ(vp->scrollStep(), step) << "zoom " << zoom;
  }
}

TEST_F(viewportTest, ArrowKeysMoveTheDrawingTheWayOfTheArrowWithoutHistory) {
  struct testCase {
    std::int32_t zoom;
    bool landscape;
    arrowKey key;
    std::int32_t dx, dy;
  };
  for (const testCase& c : {
           testCase{512, false, arrowKey::left, 32, 0},
           {512, false, arrowKey::right, -32, 0},
           {512, false, arrowKey::up, 0, 32},
           {512, false, arrowKey::down, 0, -32},
           {512, true, arrowKey::left, 0, -32},
           {512, true, arrowKey::right, 0, 32},
           {512, true, arrowKey::up, 32, 0},
           {512, true, arrowKey::down, -32, 0},
           {64, false, arrowKey::left, 128, 0},
           {64, true, arrowKey::left, 0, -128},
       }) {
    vp->setView({9000, 9000, c.zoom});
    const auto historySize = vp->history().size();
    const int changesBefore = changes;
    vp->onArrowKey(c.key, c.landscape);
    EXPECT_EQ(vp->current(), (view{9000 + c.dx, 9000 + c.dy, c.zoom}))
        << "zoom " << c.zoom << (c.landscape ? " landscape" : " portrait") << ", key "
        << static_cast<int>(c.key);
    EXPECT_EQ(vp->history().size(), historySize);
    EXPECT_EQ(changes, changesBefore + 1);
  }
}

TEST_F(viewportTest, ArrowKeysHideTheBottomBarWhenItHidesAutomatically) {
  EXPECT_FALSE(vp->onArrowKey(arrowKey::left, false));
  programSettings().setNumber(settingBottomBar, 1);
  EXPECT_TRUE(vp->onArrowKey(arrowKey::left, false));
}

TEST_F(viewportTest, EdgeZoneIsAFifteenthOfTheWidthOnEverySide) {
  struct testCase {
    pixelPoint p;
    std::uint8_t flags;
  };
  for (const testCase& c : {testCase{{120, 150}, 0},
                            {{16, 17}, edgeLeft},
                            {{17, 16}, edgeTop},
                            {{224, 150}, edgeRight},
                            {{120, 284}, edgeBottom},
                            {{0, 300}, edgeLeft | edgeBottom},
                            {{239, 0}, edgeRight | edgeTop}}) {
    EXPECT_EQ(vp->edgeFlagsAt(c.p), c.flags) << c.p.x << ", " << c.p.y;
  }
}

TEST_F(viewportTest, DraggingAtAnEdgeScrollsEveryTickAndRecordsTheFirstTickOnly) {
  const view start = vp->current();
  vp->setEdgeFlags(vp->edgeFlagsAt({235, 150}));
  vp->onAutoScrollTick(); // not dragging
  EXPECT_EQ(vp->current(), start);

  vp->setDragging(true);
  for (std::int32_t tick = 1; tick <= 3; ++tick) {
    vp->onAutoScrollTick();
    EXPECT_EQ(vp->current(), (view{9000 + 32 * tick, 9000, 256}));
  }
  EXPECT_EQ(vp->history().size(), 1u);
  EXPECT_EQ(vp->history().back(), start);

  vp->setEdgeFlags(0); // the pointer left the zone
  vp->onAutoScrollTick();
  EXPECT_EQ(vp->originX(), 9096);
  vp->setEdgeFlags(edgeLeft | edgeTop); // a new scroll records again
  vp->onAutoScrollTick();
  EXPECT_EQ(vp->current(), (view{9064, 8968, 256}));
  EXPECT_EQ(vp->history().back(), (view{9096, 9000, 256}));
}

TEST_F(viewportTest, EachDragStartsItsOwnScroll) {
  vp->setDragging(true);
  vp->setEdgeFlags(edgeRight);
  vp->onAutoScrollTick();
  vp->setDragging(false); // lifted inside the zone
  vp->setDragging(true);
  vp->onAutoScrollTick();
  EXPECT_EQ(vp->history().size(), 2u);
}

TEST_F(viewportTest, DragModeMovesTheViewWithoutHistory) {
  vp->panBy(-96, 48); // whole grid steps, as the snapped drag gives
  EXPECT_EQ(vp->current(), (view{8904, 9048, 256}));
  EXPECT_TRUE(vp->history().empty());
}

TEST_F(viewportTest, GridPatternFollowsZoomGridAndSnap) {
  struct testCase {
    std::int32_t grid;
    bool snapX, snapY;
    std::int32_t zoom;
    std::optional<gridPattern> expected;
  };
  for (const testCase& c : {
           testCase{16, true, true, 256, gridPattern{16, 3}},
           {16, true, false, 512, gridPattern{32, 6}},
           {16, false, false, 1024, std::nullopt},
           {16, false, false, 2048, gridPattern{128, 0}}, // the unit dots still show
           {4, false, true, 2048, gridPattern{32, 6}},
           {4, true, true, 16, std::nullopt}, // a quarter pixel per grid step
       }) {
    doc.gridSize = c.grid;
    doc.snapX = c.snapX;
    doc.snapY = c.snapY;
    vp->setZoom(c.zoom);
    EXPECT_EQ(vp->currentGridPattern(), c.expected)
        << "grid " << c.grid << ", snap " << c.snapX << c.snapY << ", zoom " << c.zoom;
  }
}

TEST_F(viewportTest, PixelsAndDocumentUnitsMapThroughTheZoom) {
  struct testCase {
    std::int32_t zoom;
    docPoint document;
    pixelPoint pixel;
  };
  for (const testCase& c : {testCase{256, {9010, 8990}, {10, -10}},
                            {512, {9010, 8990}, {20, -20}},
                            {384, {8999, 9001}, {-2, 1}}}) { // shifts round toward minus infinity
    vp->setView({9000, 9000, c.zoom});
    EXPECT_EQ(vp->toPixel(c.document), c.pixel) << "zoom " << c.zoom;
  }
  vp->setView({9000, 9000, 512});
  EXPECT_EQ(vp->toDocument({-3, 3}), (docPoint{8999, 9001})); // divisions truncate toward zero
  EXPECT_EQ(vp->visibleRect(), (docRect{9000, 9000, 9120, 9150}));
}

} // namespace
