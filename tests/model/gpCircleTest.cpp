/*
 * Checks a circle that may be cut on a side: its bounds, picking, dragging, edits and drawing. The
 * selection byte tells a grabbed radius handle from a wholly selected circle, and so decides
 * whether a move resizes or shifts it and which bounds are reported. The cuts are signed numbers
 * that must turn and mirror along with the centre. Most tests build a circle with a shared helper,
 * run one operation and compare the fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/canvas.h"
#include "model/gpCircle.h"
#include "support/primitives.h"
#include "support/recordingDevice.h"

using testing::ElementsAre;

namespace {

TEST(circleConstruction, ToolCirclesStartAtTheirCentre) {
  const gpCircle fresh(5, 6);
  EXPECT_EQ(fresh.kind, 'c');
  EXPECT_EQ(fresh.anchorX, 5);
  EXPECT_EQ(fresh.radius, 0);
  EXPECT_EQ(fresh.width, 1);
}

// The cut is the percentage kept of the diameter, with 0 for no cut; positive values keep the left
// or top, negative ones the right or bottom. For clipY -75, 30 of the 40 units stay, so the top is
// 120 - 30 = 90. Width 3 adds a margin of 3 / 2 = 1 on uncut sides only.
TEST(circleBounds, CutSidesCarryNoPenMargin) {
  struct boundsCase {
    int clipX, clipY, width;
    docRect bounds;
  };
  // Radius 20 around (100, 100).
  for (const boundsCase& c :
       {boundsCase{0, 0, 3, {79, 79, 121, 121}}, boundsCase{50, 0, 1, {80, 80, 100, 120}},
        boundsCase{100, 0, 1, {80, 80, 120, 120}}, boundsCase{-50, 0, 3, {100, 79, 121, 121}},
        boundsCase{0, 50, 3, {79, 79, 121, 100}}, boundsCase{0, -75, 1, {80, 90, 120, 120}},
        boundsCase{50, 50, 1, {80, 80, 100, 100}}}) {
    EXPECT_EQ(circleAt(100, 100, 20, c.clipX, c.clipY, c.width).bounds, c.bounds)
        << c.clipX << " " << c.clipY;
  }
}

// The handle sits at the rightmost point of the outline, (120, 100), and its square reaches 2
// units each way.
TEST(circleBounds, GrabbedHandleReportsItsSquare) {
  auto c = circleAt(100, 100, 20, 0, 0, 5);
  EXPECT_EQ(c.getBounds(true), std::nullopt);
  c.selection = grabbedRadius;
  EXPECT_EQ(c.getBounds(true), (docRect{118, 98, 122, 102}));
  c.selection = selectedWhole;
  EXPECT_EQ(c.getBounds(true), c.bounds);
}

// Distance from the outline decides a hit: (82, 100) is 2 units inside it, (126, 100) is 6 outside
// and misses, and so does the centre. (115, 108) still grabs the handle although it is 8 units
// below it.
TEST(circleHitTest, PicksTheOutlineAndGrabsTheHandleOnTheRight) {
  struct hitCase {
    std::int32_t x, y;
    bool hit;
    std::uint8_t selection;
  };
  // Radius 20 around (100, 100), tolerance 5.
  for (const hitCase& c :
       {hitCase{100, 100, false, 0}, hitCase{82, 100, true, selectedWhole},
        hitCase{118, 100, true, grabbedRadius}, hitCase{115, 108, true, grabbedRadius},
        hitCase{100, 118, true, selectedWhole}, hitCase{126, 100, false, 0}}) {
    auto circle = circleAt(100, 100, 20);
    EXPECT_EQ(circle.hitTest(c.x, c.y, 5), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(circle.selection, c.selection) << c.x << "," << c.y;
  }
}

// The offset (3, 4) gives radius 5. The second drag is measured from the centre again, not from
// the previous pen position, so the radius can shrink.
TEST(circleDrag, TheRadiusFollowsThePen) {
  gpCircle c(10, 10);
  c.dragTo(13, 14);
  EXPECT_EQ(c.radius, 5);
  c.dragTo(11, 11); // 1.41 truncates to 1
  EXPECT_EQ(c.radius, 1);
  EXPECT_EQ(c.selection, selectedWhole);
  EXPECT_EQ(c.bounds, (docRect{9, 9, 11, 11}));
}

// L takes an offset or cut (x, y) to (y, -x), and R takes it to (-y, x): the cut (50, 75) becomes
// (75, -50) under L. H negates clipX and V negates clipY. The value -128 stays as it is, since 128
// does not fit in a signed byte.
TEST(circleApply, CutsTurnAndMirrorWithTheCircle) {
  struct cutCase {
    char op;
    int clipX, clipY;
    int newClipX, newClipY;
    std::int32_t x, y; // centre afterwards, from (30, 10) about (20, 10)
  };
  for (const cutCase& c :
       {cutCase{'L', 50, 0, 0, -50, 20, 0}, cutCase{'R', 50, 0, 0, 50, 20, 20},
        cutCase{'L', 50, 75, 75, -50, 20, 0}, cutCase{'H', 50, 0, -50, 0, 10, 10},
        cutCase{'H', 0, 50, 0, 50, 10, 10}, cutCase{'V', 30, -40, 30, 40, 30, 10},
        cutCase{'H', -128, 0, -128, 0, 10, 10}}) {
    auto circle = circleAt(30, 10, 5, c.clipX, c.clipY);
    circle.apply(c.op, 20, 10);
    EXPECT_EQ(circle.clipX, c.newClipX) << c.op << " " << c.clipX << "," << c.clipY;
    EXPECT_EQ(circle.clipY, c.newClipY) << c.op << " " << c.clipX << "," << c.clipY;
    EXPECT_EQ(circle.anchorX, c.x) << c.op;
    EXPECT_EQ(circle.anchorY, c.y) << c.op;
  }
  // Four turns must restore both cuts: (50, -25), (-25, -50), (-50, 25), (25, 50) and back.
  auto circle = circleAt(0, 0, 5, 50, -25);
  for (int turn = 0; turn < 4; ++turn)
    circle.apply('L', 0, 0);
  EXPECT_EQ(circle.clipX, 50);
  EXPECT_EQ(circle.clipY, -25);
}

// The new radius is the distance from the centre to the moved handle: (-20, 15) takes it from
// (120, 100) to (100, 115), so 15. A handle dropped on the centre leaves the radius at 20, and
// with width 20 the radius stops at half the width, 10. A grouped circle moves as a whole even
// with its handle grabbed.
TEST(circleApply, HandleResizesOnlyUngroupedCircles) {
  struct resizeCase {
    std::uint32_t group;
    std::uint8_t selection;
    std::int32_t width, dx, dy;
    std::int32_t radius, x; // afterwards
  };
  for (const resizeCase& c : {resizeCase{0, grabbedRadius, 1, 0, 0, 20, 100},
                              resizeCase{0, grabbedRadius, 1, -20, 0, 20, 100},
                              resizeCase{0, grabbedRadius, 1, 10, 0, 30, 100},
                              resizeCase{0, grabbedRadius, 1, -20, 15, 15, 100},
                              resizeCase{0, grabbedRadius, 20, -15, 0, 10, 100},
                              resizeCase{3, grabbedRadius, 1, 10, 0, 20, 110},
                              resizeCase{0, selectedWhole, 1, 10, 0, 20, 110}}) {
    auto circle = circleAt(100, 100, 20, 0, 0, c.width);
    circle.group = c.group;
    circle.selection = c.selection;
    circle.apply('M', c.dx, c.dy);
    EXPECT_EQ(circle.radius, c.radius) << c.group << " " << c.dx << "," << c.dy;
    EXPECT_EQ(circle.anchorX, c.x) << c.group << " " << c.dx << "," << c.dy;
    EXPECT_EQ(circle.bounds.left, circle.anchorX - circle.radius - circle.width / 2);
  }
}

TEST(circleApply, WidthStaysBetweenOneAndTheRadiusAndColourChangesNothingElse) {
  struct widthCase {
    char op;
    std::int32_t width, radius, newWidth;
  };
  for (const widthCase& c : {widthCase{'B', 3, 20, 4}, widthCase{'B', 20, 20, 20},
                             widthCase{'S', 3, 20, 2}, widthCase{'S', 1, 20, 1}}) {
    auto circle = circleAt(0, 0, c.radius, 0, 0, c.width);
    circle.apply(c.op, 0, 0);
    EXPECT_EQ(circle.width, c.newWidth) << c.op << " " << c.width;
  }
  gpCircle circle(100, 100);
  // Setting the radius directly leaves the bounds empty, so a recomputation by the colour change
  // would show.
  circle.radius = 20;
  circle.apply('C', 0x0000FF, 0);
  EXPECT_EQ(circle.color, 0x0000FFu);
  EXPECT_EQ(circle.bounds, emptyRect());
}

// The cut is made by a clip box whose right edge is at the centre, 100, while its other sides lie
// two radii out, clear of the pen. Clipping ends before the handle and the centre cross are drawn,
// as the handle at (120, 100) lies in the part cut away.
TEST(circleDraw, SelectedCircleShowsItsHandleAndCentre) {
  recordingDevice device;
  auto circle = circleAt(100, 100, 20, 50, 0, 2);
  circle.selection = grabbedRadius;
  {
    canvas c(device, 256, 0, 0);
    circle.draw(c);
  }
  EXPECT_THAT(device.calls, ElementsAre("pen 0 2 5858ff", "clip 60,60,100,140",
                                        "ellipse 80,80,120,120", "clip none", "pen 0 0 5858ff",
                                        "rectangle 115,95,125,105", "moveTo 97,100",
                                        "lineTo 103,100", "pixel 103,100 5858ff", "moveTo 100,97",
                                        "lineTo 100,103", "pixel 100,103 5858ff", "pen initial"));
}

} // namespace
