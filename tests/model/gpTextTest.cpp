#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/canvas.h"
#include "model/gpText.h"
#include "support/primitives.h"
#include "support/recordingDevice.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

TEST(textConstruction, PlacedTextsHaveAnEmptyLabelAndLoadedOnesNone) {
  const gpText placed(10, 20);
  EXPECT_EQ(placed.text, u"");
  EXPECT_EQ(placed.kind, 't');
  EXPECT_EQ(placed.textAlign, 0);
  const gpText loaded;
  EXPECT_FALSE(loaded.text.has_value());
  EXPECT_EQ(loaded.textSize, 16);
  EXPECT_EQ(loaded.bounds, emptyRect());
}

TEST(textApply, SizeStepsByEighthsAndNinths) {
  struct sizeCase {
    char op;
    std::int32_t size, newSize;
  };
  for (const sizeCase& c : {sizeCase{'B', 16, 18}, sizeCase{'B', 18, 20}, sizeCase{'S', 16, 14},
                            sizeCase{'S', 6, 5}, sizeCase{'S', 5, 5}, sizeCase{'S', -3, -3}}) {
    auto t = textAt(0, 0, u"x");
    t.textSize = c.size;
    t.apply(c.op, 0, 0);
    EXPECT_EQ(t.textSize, c.newSize) << c.op << " " << c.size;
  }
}

TEST(textApply, QuarterTurnsNormaliseTheAngle) {
  struct turnCase {
    std::int32_t angle;
    char op;
    std::int32_t newAngle;
  };
  for (const turnCase& c :
       {turnCase{0, 'L', 90}, turnCase{0, 'R', 90}, turnCase{270, 'L', 0}, turnCase{450, 'M', 90},
        turnCase{-90, 'M', 270}, turnCase{-7200090, 'M', 270}}) {
    auto t = textAt(0, 0, u"x", c.angle);
    t.apply(c.op, 0, 0);
    EXPECT_EQ(t.textAngle, c.newAngle) << c.angle << " " << c.op;
  }
}

TEST(textApply, MirrorsFlipTheAlignmentAlongTheMirroredAxis) {
  struct mirrorCase {
    std::int32_t angle;
    std::uint8_t align;
    char op;
    std::uint8_t newAlign;
  };
  for (const mirrorCase& c :
       {mirrorCase{0, 0, 'H', 2}, mirrorCase{0, 2, 'H', 0}, mirrorCase{0, 1, 'H', 1},
        mirrorCase{0, 0, 'V', 8}, mirrorCase{0, 4, 'V', 4}, mirrorCase{90, 0, 'H', 8},
        mirrorCase{90, 0, 'V', 2}, mirrorCase{45, 0, 'H', 8}, mirrorCase{135, 0, 'H', 8},
        mirrorCase{44, 0, 'H', 2}, mirrorCase{136, 0, 'H', 2}, mirrorCase{270, 9, 'H', 9},
        mirrorCase{-90, 0, 'H', 2}}) {
    auto t = textAt(30, 10, u"x", c.angle, c.align);
    t.apply(c.op, 20, 0);
    EXPECT_EQ(t.textAlign, c.newAlign) << c.angle << " " << int(c.align) << " " << c.op;
  }
  auto t = textAt(30, 10, u"x");
  t.apply('H', 20, 0);
  EXPECT_EQ(t.anchorX, 10);
  EXPECT_TRUE(t.textDirty);
}

// A turn or a mirror that would leave a text upside down (180 degrees) or reading downwards (270)
// turns it half round instead, with its alignment mirrored both ways, so that it reads the usual
// way and covers exactly the place the turned text would have covered.
TEST(textApply, TurnsAndMirrorsKeepTextsReadableInTheSamePlace) {
  struct readableCase {
    std::int32_t angle;
    char op;
    std::int32_t unreadable, readable;
  };
  recordingDevice device;
  canvas c(device, 256, 0, 0);
  const auto laidOut = [&](gpText t) {
    t.layOutLabel(c);
    return t.text.layout().rect;
  };
  for (const readableCase& r : {readableCase{90, 'L', 180, 0}, readableCase{0, 'R', 270, 90},
                                readableCase{180, 'L', 270, 90}, readableCase{270, 'R', 180, 0},
                                readableCase{180, 'H', 180, 0}, readableCase{270, 'V', 270, 90}})
    for (const std::uint8_t align : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
      SCOPED_TRACE(testing::Message() << r.angle << " " << r.op << " align " << int(align));
      auto t = textAt(300, 200, u"R12", r.angle, align);
      t.apply(r.op, 300, 200); // about the anchor, which stays where it is
      EXPECT_EQ(t.textAngle, r.readable);
      // Where the text would have stood: turned, with its alignment; mirrored (across its own
      // reading direction in both cases here), with the alignment flipped along the line.
      auto turned = textAt(300, 200, u"R12", r.unreadable, align);
      if (r.op == 'H' || r.op == 'V') {
        auto mirroredAtZero = textAt(300, 200, u"R12", 0, align);
        mirroredAtZero.apply('H', 300, 200);
        turned.textAlign = mirroredAtZero.textAlign;
      }
      EXPECT_EQ(laidOut(t), laidOut(turned));
    }
}

// A readable turn keeps its angle and mirrored alignment in the fields the file stores.
TEST(textApply, AReadableTurnIsKeptInTheUsualFields) {
  auto t = textAt(300, 200, u"R1", 90, 0);
  t.apply('L', 300, 200);
  EXPECT_EQ(t.textAngle, 0);
  EXPECT_EQ(t.textAlign, alignRight | alignBottom);
  EXPECT_EQ(t.anchorX, 300);
  EXPECT_EQ(t.anchorY, 200);
}

TEST(textApply, ColourChangesNothingElse) {
  auto t = textAt(30, 10, u"x");
  t.textDirty = false;
  t.apply('C', 0xFF, 0);
  EXPECT_EQ(t.color, 0xFFu);
  EXPECT_FALSE(t.textDirty);
}

TEST(textPicking, AlwaysHitsAndDragMovesTheAnchor) {
  auto t = textAt(0, 0, u"x");
  EXPECT_TRUE(t.hitTest(5000, 5000, 1));
  EXPECT_EQ(t.selection, selectedWhole);
  t.selection = 0;
  t.textDirty = false;
  t.dragTo(40, 50);
  EXPECT_EQ(t.anchorX, 40);
  EXPECT_EQ(t.anchorY, 50);
  EXPECT_TRUE(t.textDirty);
  EXPECT_EQ(t.selection, selectedWhole);
}

class textDraw : public testing::Test {
protected:
  void draw(gpText& t) {
    canvas c(device, 256, 0, 0);
    t.draw(c);
  }
  recordingDevice device;
};

TEST_F(textDraw, UnselectedTextTakesItsColourAndNumber) {
  auto t = textAt(100, 200, u"R?", 0, 9);
  t.color = 0x0000FF;
  t.autoNumber = 4;
  draw(t);
  // Font 16: "R4" measures 16 × 16, centred and standing on the anchor.
  EXPECT_THAT(device.calls, ElementsAre("textColor 0000ff", "font 16 0", "measure R4",
                                        "text 92,184 R4", "font initial"));
  EXPECT_EQ(t.bounds, (docRect{92, 184, 108, 200}));
  EXPECT_EQ(t.text, u"R?"); // the number is shown, not kept
}

TEST_F(textDraw, SelectedTextShowsItsAnchorAndKeepsTheCallersColour) {
  auto t = textAt(10, 10, u"A");
  t.selection = selectedWhole;
  draw(t);
  EXPECT_THAT(device.calls, Not(Contains(testing::StartsWith("textColor"))));
  EXPECT_THAT(device.calls, Contains("moveTo 7,10"));
  EXPECT_THAT(device.calls, Contains("lineTo 10,13"));
}

TEST_F(textDraw, TextWithoutAStringDrawsNothingAndStaysUnknown) {
  gpText t;
  draw(t);
  EXPECT_THAT(device.calls, Not(Contains(testing::StartsWith("text "))));
  EXPECT_EQ(t.bounds, emptyRect());
}

} // namespace
