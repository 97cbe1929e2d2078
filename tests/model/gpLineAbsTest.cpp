/*
 * Tests the line, wire and pin segments: how they are built and copied, how their bounds follow
 * points, pen and label, what a click picks, what the operation letters change and which device
 * calls a draw makes. Fields are written directly, and writing one refreshes nothing, so a test
 * calls updateBounds, apply, dragTo or draw before it looks at derived values. A label counts
 * towards the bounds only once it has been laid out, which a draw does. Drawing goes through a
 * canvas to recordingDevice, whose calls are compared as strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/canvas.h"
#include "model/gpLineAbs.h"
#include "support/recordingDevice.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

// The constructor takes only the first point, so the end and the width are set afterwards and
// updateBounds comes last. Called any earlier, it would work from an end still at (0, 0).
template <typename Segment = gpLine>
Segment makeSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t width = 1) {
  Segment s(x1, y1);
  s.endX = x2;
  s.endY = y2;
  s.width = width;
  s.updateBounds();
  return s;
}

TEST(segmentConstruction, KindsAndEndsOfNewSegments) {
  const gpLine line(100, 100);
  const gpWire wire(1, 2);
  const gpPin pin(3, 4);
  EXPECT_EQ(line.kind, 'l');
  EXPECT_EQ(wire.kind, 'w');
  EXPECT_EQ(pin.kind, 'p');
  EXPECT_EQ(wire.width, 1);
  EXPECT_EQ(pin.width, 1);
  // Only the end of a pin connects, so the drawing tests below expect no cross at its begin.
  EXPECT_FALSE(pin.beginConnects);
  EXPECT_TRUE(pin.endConnects);
  EXPECT_EQ(pin.textAlign, 9);
  EXPECT_EQ(line.bounds, emptyRect());
  // Never dragged: the end point is still the origin.
  EXPECT_EQ(line.anchorX, 100);
  EXPECT_EQ(line.endX, 0);
  EXPECT_EQ(line.endY, 0);
}

TEST(segmentConstruction, CloneCopiesEverythingButLayout) {
  auto pin = makeSegment<gpPin>(1, 2, 3, 4);
  pin.text = u"R1";
  // Cleared so that the true found in the copy must come from cloning, not from the source's own
  // flag.
  pin.textDirty = false;
  pin.beginLinks = 2;
  pin.endLinks = 3;
  pin.reserved = 99;
  const auto copy = pin.clone();
  // A cast to a reference throws std::bad_cast if clone made another kind, so the test fails here
  // rather than reading the wrong type.
  const auto& segment = dynamic_cast<const gpPin&>(*copy);
  EXPECT_EQ(segment.endX, 3);
  EXPECT_EQ(segment.endY, 4);
  EXPECT_EQ(segment.beginLinks, 2);
  EXPECT_EQ(segment.endLinks, 3);
  EXPECT_EQ(segment.reserved, 99u);
  EXPECT_EQ(segment.bounds, pin.bounds);
  EXPECT_EQ(segment.text, u"R1");
  EXPECT_TRUE(segment.textDirty);
}

struct boundsCase {
  std::int32_t x1, y1, x2, y2, width;
  docRect bounds;
};

// Half the pen is rounded down: width 3 adds 1 on each side, turning (10, 20)-(30, 20) into {9,
// 19, 31, 21}, and width 1 adds nothing. The last two cases show the clamps: left and top go no
// higher than 18000, right and bottom no lower than 0, and the other sides stay as computed.
TEST(segmentBounds, WidenThePointsByHalfThePenWithinTheClamps) {
  for (const boundsCase& c :
       {boundsCase{10, 20, 30, 20, 3, {9, 19, 31, 21}},
        boundsCase{10, 20, 30, 20, 1, {10, 20, 30, 20}},
        boundsCase{100, 100, 200, 100, 50, {75, 75, 225, 125}},
        boundsCase{20000, 20000, 21000, 20500, 1, {18000, 18000, 21000, 20500}},
        boundsCase{-50, -60, -10, -20, 1, {-50, -60, 0, 0}}}) {
    const auto line = makeSegment(c.x1, c.y1, c.x2, c.y2, c.width);
    EXPECT_EQ(line.bounds, c.bounds) << c.x1 << "," << c.y1 << " width " << c.width;
  }
}

TEST(segmentBounds, LabelTurnsUpwardsOnSteepSegments) {
  struct angleCase {
    std::int32_t x2, y2, width, angle;
  };
  // The angle is chosen in updateBounds from the rise and the run. Equal ones, 39 by 39, still
  // count as flat and give 0.
  for (const angleCase& c :
       {angleCase{0, 40, 1, 90}, angleCase{40, 0, 1, 0}, angleCase{39, 39, 2, 0}}) {
    auto pin = makeSegment<gpPin>(0, 0, 0, 0);
    pin.text = u"R1";
    pin.endX = c.x2;
    pin.endY = c.y2;
    pin.width = c.width;
    pin.updateBounds();
    EXPECT_EQ(pin.textAngle, c.angle) << c.x2 << "," << c.y2;
  }
}

TEST(segmentBounds, TakeInTheLabelOnceItIsLaidOut) {
  auto wire = makeSegment<gpWire>(100, 100, 200, 100);
  wire.text = u"NET";
  wire.updateBounds();
  EXPECT_EQ(wire.bounds, (docRect{100, 100, 200, 100})); // not laid out yet

  recordingDevice device;
  device.fixedExtent = textExtent{30, 10};
  canvas c(device, 256, 0, 0);
  // The draw lays the label out and also refreshes the wire's bounds; no updateBounds follows it
  // here. Centred on the midpoint (150, 100) and 30 wide, the label spans 135 to 165 and stands on
  // y = 100, so only the top of the bounds moves, to 90.
  wire.draw(c);
  EXPECT_EQ(wire.text.layout().rect, (docRect{135, 90, 165, 100}));
  EXPECT_EQ(wire.bounds, (docRect{100, 90, 200, 100}));
}

TEST(segmentBounds, GrabbedEndReportsItsHandleSquare) {
  auto line = makeSegment(10, 20, 100, 20, 5);
  // Passing true asks for the selected part only: nothing while unselected, a square reaching 2
  // units around a grabbed end, or the full bounds when the whole segment is selected. Passing
  // false gives the full bounds.
  EXPECT_EQ(line.getBounds(true), std::nullopt);
  EXPECT_EQ(line.getBounds(false), line.bounds);
  line.selection = grabbedBegin;
  EXPECT_EQ(line.getBounds(true), (docRect{8, 18, 12, 22}));
  line.selection = grabbedEnd;
  EXPECT_EQ(line.getBounds(true), (docRect{98, 18, 102, 22}));
  line.selection = selectedWhole;
  EXPECT_EQ(line.getBounds(true), line.bounds);
}

struct hitCase {
  const char* what;
  std::int32_t x, y;
  bool hit;
  std::uint8_t selection;
};

TEST(segmentHitTest, GrabsEndsThenLabelThenLine) {
  // A wire from (0, 0) to (100, 0) whose label covers (40, -20)..(60, -10); tolerance 5.
  for (const hitCase& c :
       {hitCase{"near the begin", 3, 3, true, grabbedBegin},
        hitCase{"near the end", 97, 4, true, grabbedEnd},
        hitCase{"on the label", 50, -15, true, selectedWhole},
        hitCase{"beside the label", 50, -25, false, 0},
        hitCase{"on the line", 50, 5, true, selectedWhole},
        hitCase{"just off the line", 50, 6, false, 0}, hitCase{"far off", 50, 30, false, 0}}) {
    auto wire = makeSegment<gpWire>(0, 0, 100, 0);
    wire.text = u"NET";
    // The rectangle is written straight into the layout, so the hit test needs no device and no
    // draw.
    wire.text.layoutToMeasure().rect = {40, -20, 60, -10};
    // A leftover value that no case expects: hitTest has to overwrite it on a miss too, where the
    // selection ends as 0.
    wire.selection = 77;
    EXPECT_EQ(wire.hitTest(c.x, c.y, 5), c.hit) << c.what;
    EXPECT_EQ(wire.selection, c.selection) << c.what;
  }
}

// The point (6, 0) also lies on the line itself, yet an end wins over the whole segment. The ends
// reach one unit further than the line does, which at tolerance 5 is already missed at distance 6.
TEST(segmentHitTest, ATieBetweenTheEndsGrabsTheEnd) {
  auto line = makeSegment(0, 0, 12, 0);
  // Tolerance 5: both ends at distance 6 = tolerance + 1.
  EXPECT_TRUE(line.hitTest(6, 0, 5));
  EXPECT_EQ(line.selection, grabbedEnd);
}

// With tolerance 4, (53, 54) is the root of 9 + 16 = 5 away, just within the extra unit the ends
// get, while (56, 50) is 6 away. Both ends coincide, so the tie goes to the end.
TEST(segmentHitTest, AZeroLengthSegmentIsHitOnlyAtItsPoint) {
  auto line = makeSegment(50, 50, 50, 50);
  EXPECT_TRUE(line.hitTest(53, 54, 4));
  EXPECT_EQ(line.selection, grabbedEnd);
  EXPECT_FALSE(line.hitTest(56, 50, 4));
  EXPECT_EQ(line.selection, 0);
}

// apply: what each letter does to each kind.
struct applyCase {
  char kind;
  char op;
  std::int32_t a, b;
  std::uint8_t selection;
  std::int32_t width; // before
  // expected afterwards
  std::int32_t x1, y1, x2, y2, newWidth;
  colorRef color;
};

// Each segment starts as (10, 20)-(30, 20), the points from which the expected values in the table
// below are worked out. The bounds are deliberately left empty, which the check for 'C' relies on.
std::unique_ptr<gpLineAbs> segmentOfKind(char kind) {
  std::unique_ptr<gpLineAbs> s;
  if (kind == 'l')
    s = std::make_unique<gpLine>(10, 20);
  else if (kind == 'w')
    s = std::make_unique<gpWire>(10, 20);
  else
    s = std::make_unique<gpPin>(10, 20);
  s->endX = 30;
  s->endY = 20;
  s->color = 0x0000FF;
  return s;
}

TEST(segmentApply, ChangesWhatTheLetterSays) {
  // 'M' moves both points, or just the grabbed one. 'H' with a = 0 takes x to 2 * 0 - 10 = -10,
  // and 'V' with b = 30 takes y to 60 - 20 = 40. 'B' and 'S' step a line's width by 1, but not
  // above 50 or below 1. Wires and pins ignore 'B', 'S' and 'C', and the unknown 'Z' moves
  // nothing.
  for (const applyCase& c :
       {applyCase{'l', 'M', 5, 6, selectedWhole, 1, 15, 26, 35, 26, 1, 0x0000FF},
        applyCase{'w', 'M', 5, 6, grabbedBegin, 1, 15, 26, 30, 20, 1, 0x0000FF},
        applyCase{'p', 'M', 5, 6, grabbedEnd, 1, 10, 20, 35, 26, 1, 0x0000FF},
        applyCase{'l', 'H', 0, 0, 0, 1, -10, 20, -30, 20, 1, 0x0000FF},
        applyCase{'w', 'V', 0, 30, 0, 1, 10, 40, 30, 40, 1, 0x0000FF},
        applyCase{'p', 'L', 10, 20, 0, 1, 10, 20, 10, 0, 1, 0x0000FF},
        applyCase{'l', 'R', 10, 20, 0, 1, 10, 20, 10, 40, 1, 0x0000FF},
        applyCase{'w', 'Z', 3, 3, 0, 1, 10, 20, 30, 20, 1, 0x0000FF},
        applyCase{'l', 'B', 0, 0, 0, 3, 10, 20, 30, 20, 4, 0x0000FF},
        applyCase{'l', 'B', 0, 0, 0, 50, 10, 20, 30, 20, 50, 0x0000FF},
        applyCase{'l', 'S', 0, 0, 0, 3, 10, 20, 30, 20, 2, 0x0000FF},
        applyCase{'l', 'S', 0, 0, 0, 1, 10, 20, 30, 20, 1, 0x0000FF},
        applyCase{'w', 'B', 0, 0, 0, 1, 10, 20, 30, 20, 1, 0x0000FF},
        applyCase{'p', 'B', 0, 0, 0, 1, 10, 20, 30, 20, 1, 0x0000FF},
        applyCase{'w', 'S', 0, 0, 0, 2, 10, 20, 30, 20, 2, 0x0000FF},
        applyCase{'p', 'S', 0, 0, 0, 2, 10, 20, 30, 20, 2, 0x0000FF},
        applyCase{'l', 'C', 0x00FF00, 0, 0, 1, 10, 20, 30, 20, 1, 0x00FF00},
        applyCase{'w', 'C', 0x00FF00, 0, 0, 1, 10, 20, 30, 20, 1, 0x0000FF},
        applyCase{'p', 'C', 0x00FF00, 0, 0, 1, 10, 20, 30, 20, 1, 0x0000FF}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.op << " selection " << int(c.selection));
    auto s = segmentOfKind(c.kind);
    s->selection = c.selection;
    s->width = c.width;
    s->text = u"R1";
    s->textDirty = false;
    s->apply(c.op, c.a, c.b);
    EXPECT_EQ(s->anchorX, c.x1);
    EXPECT_EQ(s->anchorY, c.y1);
    EXPECT_EQ(s->endX, c.x2);
    EXPECT_EQ(s->endY, c.y2);
    EXPECT_EQ(s->width, c.newWidth);
    EXPECT_EQ(s->color, c.color);
    // A colour change leaves the layout and the bounds alone, even on wires and pins, which ignore
    // it. Bounds that are still empty prove that nothing was recomputed.
    if (c.op == 'C') {
      EXPECT_FALSE(s->textDirty);
      EXPECT_EQ(s->bounds, emptyRect());
    } else {
      // Every other letter recomputes the bounds and asks for a new label layout.
      EXPECT_TRUE(s->textDirty);
      EXPECT_NE(s->bounds, emptyRect());
    }
  }
}

TEST(segmentDrag, TheDraggedEndFollowsAndTheLabelStays) {
  gpPin pin(0, 0);
  pin.text = u"R8";
  pin.dragTo(40, 0);
  EXPECT_EQ(pin.selection, grabbedEnd);
  EXPECT_TRUE(pin.textDirty);
  EXPECT_EQ(pin.bounds, (docRect{0, 0, 40, 0}));
  pin.dragTo(0, 60);
  EXPECT_EQ(pin.text, u"R8");

  gpWire wire(0, 0);
  wire.dragTo(40, 0);
  // Dragging a wire must not give it a label it never had.
  EXPECT_FALSE(wire.text.has_value());
  EXPECT_EQ(wire.endX, 40);
}

class segmentDraw : public testing::Test {
protected:
  // At scale 256 without offset one document unit is one device unit, so the expected strings hold
  // document coordinates. The device lives as long as the test, so the calls of several draws add
  // up unless they are cleared.
  std::vector<std::string> draw(gpLineAbs& s) {
    canvas c(device, 256, 0, 0);
    s.draw(c);
    return device.calls;
  }
  recordingDevice device;
};

TEST_F(segmentDraw, WireShowsACrossOnlyAtItsOpenEnd) {
  auto wire = makeSegment<gpWire>(10, 10, 50, 10);
  wire.color = 0x0000AA;
  wire.beginLinks = 0;
  wire.endLinks = 2;
  // The cross stands at the begin, which has no links: its strokes run from 3 units before (10,
  // 10) to 4 past it. The end has two links and gets none.
  EXPECT_THAT(draw(wire), ElementsAre("pen 0 1 0000aa", "moveTo 10,10", "lineTo 50,10",
                                      "pixel 50,10 0000aa", "pen 0 0 5858ff", "moveTo 7,7",
                                      "lineTo 14,14", "moveTo 13,7", "lineTo 6,14"));
}

TEST_F(segmentDraw, SelectedLineShowsItsGrabbedHandleInTheSelectionColour) {
  auto line = makeSegment(10, 10, 50, 10, 4);
  line.selection = grabbedEnd;
  // ElementsAre matches the whole list, so a single measure or text call for this label would fail
  // the test.
  line.text = u"lines show no label";
  EXPECT_THAT(draw(line),
              ElementsAre("pen 0 4 5858ff", "moveTo 10,10", "lineTo 50,10", "pixel 50,10 5858ff",
                          "pen 0 0 5858ff", "rectangle 43,3,57,17"));
}

// A wire drawn with one label, then given another as a relabel gives it: the new label is drawn and
// bounded where it has text, and nothing is drawn or bounded for an empty one.
TEST_F(segmentDraw, AWireShowsTheLabelItIsGiven) {
  struct relabelCase {
    std::optional<std::u16string> from;
    std::u16string to;
  };
  for (const relabelCase& c : {relabelCase{std::nullopt, u"N2"}, relabelCase{u"", u"N2"},
                               relabelCase{u"N1", u"N2"}, relabelCase{u"N1", u""}}) {
    SCOPED_TRACE(std::string(c.to.begin(), c.to.end()));
    auto wire = makeSegment<gpWire>(0, 0, 100, 0);
    // Links at both ends keep crosses out of the calls.
    wire.beginLinks = wire.endLinks = 1;
    wire.text = c.from;
    // This first draw leaves the old label's layout behind, which the new text would otherwise
    // keep; hence the dirty flag below.
    draw(wire);
    device.calls.clear();
    wire.text = c.to;
    wire.textDirty = true;
    wire.updateBounds();
    const auto calls = draw(wire);
    if (c.to.empty()) {
      EXPECT_THAT(calls, Not(Contains(testing::StartsWith("text"))));
      EXPECT_EQ(wire.bounds, (docRect{0, 0, 100, 0}));
    } else {
      EXPECT_THAT(calls, Contains("text 42,-16 N2")); // 16 × 16, centred, standing on (50, 0)
      EXPECT_EQ(wire.bounds, (docRect{0, -16, 100, 0}));
    }
  }
}

// Rounding toward zero would put the midpoint at -5 and the text at -13 instead of -6 - 8 = -14.
TEST_F(segmentDraw, PinDrawsItsLabelAtTheMidpoint) {
  auto pin = makeSegment<gpPin>(-11, 0, 0, 0);
  pin.endLinks = 1;
  pin.text = u"R1";
  const auto calls = draw(pin);
  // Midpoint (-6, 0), halved toward minus infinity; label 16 × 16 centred, standing on it.
  EXPECT_THAT(calls, Contains("measure R1"));
  EXPECT_THAT(calls, Contains("text -14,-16 R1"));
  EXPECT_THAT(calls, Not(Contains("moveTo -14,-3"))); // a pin's begin never shows a cross
  EXPECT_EQ(pin.text.layout().rect, (docRect{-14, -16, 2, 0}));
  // The label reaches past both ends of the pin, so its rectangle alone makes up the bounds.
  EXPECT_EQ(pin.bounds, (docRect{-14, -16, 2, 0}));
}

} // namespace
