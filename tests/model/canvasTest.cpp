/*
 * Checks what a canvas sends to its device when it maps, selects, draws and measures, mostly by
 * comparing the calls that recordingDevice logs as text. A canvas turns document units into pixels
 * with an origin and a scale in 256ths, so 256 means one pixel a unit. Pens, fonts and brushes sit
 * in caches shared by the whole program, so the tests that count entries depend on what was cached
 * before them. A canvas puts back the device's pen and font when it goes out of scope, which is
 * why some tests draw in an inner block and look at the device after it.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/screenMetrics.h"
#include "model/canvas.h"
#include "model/drawingCaches.h"
#include "support/recordingDevice.h"

using testing::ElementsAre;

namespace {

struct mapCase {
  int scale;
  std::int32_t x, y;
  devicePoint mapped;
};

// A coordinate maps to (value - origin) * scale / 256, rounded down rather than towards zero: at
// scale 128, 8997 is -3 units from the origin, so -384 / 256 gives -2, while +3 units give 1.
TEST(canvasMapping, ShiftsArithmeticallyFromTheOrigin) {
  recordingDevice device;
  for (const mapCase& c :
       {mapCase{256, 9010, 8990, {10, -10}}, mapCase{512, 9010, 8990, {20, -20}},
        mapCase{128, 8997, 9003, {-2, 1}}, mapCase{2048, 18000, 0, {72000, -72000}}}) {
    canvas cv(device, c.scale, 9000, 9000);
    EXPECT_EQ(cv.map(c.x, c.y), c.mapped) << c.scale << " " << c.x << "," << c.y;
  }
  canvas cv(device, 384, 0, 0);
  // Lengths lose their fraction too: 3 * 384 / 256 is 4.5 and gives 4.
  EXPECT_EQ(cv.mapLength(3), 4);
}

TEST(canvasMapping, ExtremeCoordinatesStayWithinTheDevicesRange) {
  recordingDevice device;
  // The distance from this origin to the point mapped below is 4294967294, more than 32 bits hold
  // with a sign. Wrapped, it would turn into -2 and put the point on the wrong side, so the result
  // has to stay positive and be limited to 2^24 pixels.
  canvas cv(device, 2048, -2147483647, 0);
  const devicePoint p = cv.map(2147483647, 0);
  EXPECT_GT(p.x, 0);
  EXPECT_LE(p.x, 1 << 24);
}

// The pen cache lives as long as the program; each of these tests counts pens from an empty one,
// whatever the tests before it drew.
class penCache : public testing::Test {
protected:
  void SetUp() override { releasePenAndFontCaches(); }
};

// The first canvas is gone before the second asks for the same pen, so a count of 1 shows that the
// pen outlives the canvas that made it. A change of style or of width alone then adds an entry
// each.
TEST_F(penCache, SharesPensAcrossCanvasesByWidthColourAndStyle) {
  recordingDevice device;
  {
    canvas first(device, 256, 0, 0);
    first.selectPen(penSolid, 2, 0x112233);
  }
  {
    canvas second(device, 256, 0, 0);
    second.selectPen(penSolid, 2, 0x112233);
    EXPECT_EQ(programDrawingCaches().pens.size(), 1u);
    second.selectPen(penDash, 2, 0x112233);
    second.selectPen(penSolid, 3, 0x112233);
  }
  ASSERT_EQ(programDrawingCaches().pens.size(), 3u);
  // Entries stay in the order they were made, so this is the dashed pen: its style, 1, fills the
  // byte above the colour 0x112233.
  EXPECT_EQ(programDrawingCaches().pens[1].key, 0x01112233u);
}

TEST_F(penCache, ThinPensAtSmallScalesAreOnePixelWide) {
  recordingDevice device;
  canvas cv(device, 128, 0, 0);
  // One unit at scale 128 is half a pixel and comes out as 0, the device width that stands for the
  // thinnest line.
  cv.selectPen(penSolid, 1, 0);
  EXPECT_EQ(device.pen->deviceWidth, 0);
}

TEST_F(penCache, KeyKeepsHighColourBitsButThePenDoesNot) {
  recordingDevice device;
  canvas cv(device, 256, 0, 0);
  // The top byte 0x7F counts in the key, so these two selections make two entries, although both
  // pens draw in 0x0000FF.
  cv.selectPen(penSolid, 1, 0x7F0000FF);
  cv.selectPen(penSolid, 1, 0x000000FF);
  ASSERT_EQ(programDrawingCaches().pens.size(), 2u);
  EXPECT_EQ(programDrawingCaches().pens[0].color, 0x0000FFu);
}

TEST(fontCache, HeightFollowsTheScaleAndIsAtLeastOne) {
  struct fontCase {
    int scale, size, height;
  };
  recordingDevice device;
  // The height is size * scale / 256, raised to 1 where it would be less: 16 * 64 / 256 is 4, 16 *
  // 8 / 256 is half a pixel, and a negative size gives 1 as well.
  for (const fontCase& c : {fontCase{64, 16, 4}, fontCase{8, 16, 1}, fontCase{256, -5, 1}}) {
    canvas cv(device, c.scale, 0, 0);
    cv.selectFont(c.size, 0);
    EXPECT_EQ(device.font->height, c.height) << c.scale;
  }
  canvas cv(device, 256, 0, 0);
  cv.selectFont(16, 0);
  cv.selectFont(16, 90);
  // Going back to angle 0 finds the first font again. The loop left two fonts, as its last two
  // cases share height 1, and this canvas adds two.
  cv.selectFont(16, 0);
  EXPECT_EQ(programDrawingCaches().fonts.size(), 4u); // heights 4, 1 and 16 at 0 and 90 degrees
}

TEST(brushCache, SelectReturnsThePreviousBrushAndAreasEmptyTheCache) {
  recordingDevice device;
  // A new device has no brush yet, so there is none to return.
  EXPECT_EQ(selectBrush(device, 0x00FF00), nullptr);
  const brushObject* green = device.brush;
  EXPECT_EQ(selectBrush(device, 0x0000FF), green);
  // Green is still cached, so selecting it again leaves the count at 2.
  selectBrush(device, 0x00FF00);
  EXPECT_EQ(programDrawingCaches().brushes.size(), 2u);
  releaseBrushCache();
  EXPECT_TRUE(programDrawingCaches().brushes.empty());
}

TEST(canvasRelease, PutsBackWhatWasSelectedBefore) {
  recordingDevice device;
  const penObject outsidePen{5, 0, penSolid, 0};
  device.pen = &outsidePen;
  {
    canvas cv(device, 256, 0, 0);
    cv.selectPen(penSolid, 1, 0);
    // The canvas must remember the pen from before its first selection. If it remembered the one
    // before the latest, the device would end up with the width 1 pen instead of outsidePen.
    cv.selectPen(penSolid, 2, 0);
    cv.selectFont(10, 0);
  }
  EXPECT_EQ(device.pen, &outsidePen);
  EXPECT_EQ(device.font, nullptr);
  EXPECT_EQ(device.calls.back(), "font initial");
}

TEST(canvasRelease, ChangesNothingWhenNothingWasSelected) {
  recordingDevice device;
  {
    canvas cv(device, 256, 0, 0);
    // The destructor runs after this explicit release, so neither may touch the device.
    cv.releaseCanvas();
  }
  EXPECT_TRUE(device.calls.empty());
}

class canvasDrawing : public testing::Test {
protected:
  // Each test gets its own fixture and so an empty call log; tests that run several cases clear it
  // between them.
  recordingDevice device;
};

TEST_F(canvasDrawing, LinesIncludeTheirEndPixelInThePenColour) {
  canvas cv(device, 256, 0, 0);
  cv.selectPen(penSolid, 1, 0x00AA00);
  cv.canvasMoveTo(1, 2);
  // The device's lineTo is followed by a separate pixel at the end point, in the selected pen's
  // colour.
  cv.canvasLineTo(5, 6);
  EXPECT_THAT(device.calls,
              ElementsAre("pen 0 1 00aa00", "moveTo 1,2", "lineTo 5,6", "pixel 5,6 00aa00"));
}

TEST_F(canvasDrawing, HandleIsExtraUnitsPlusThreePixels) {
  {
    canvas cv(device, 256, 0, 0);
    cv.drawHandle(100, 100, 0);
  }
  {
    canvas cv(device, 1024, 0, 0);
    cv.drawHandle(100, 100, 0); // 768 / 1024 is 0 units: the square collapses
    // Two extra units reach from 98 to 102, which at four pixels a unit is 392 to 408.
    cv.drawHandle(100, 100, 2);
  }
  EXPECT_THAT(device.calls, ElementsAre("rectangle 97,97,103,103", "rectangle 400,400,400,400",
                                        "rectangle 392,392,408,408"));
}

// An open end's cross spans 3 units each way; where that is less than a pixel (below scale 86,
// which no export uses) it is left out.
TEST_F(canvasDrawing, CrossesShowDownToThreeUnitsAPixel) {
  // 3 * 85 / 256 is just under one pixel and 3 * 86 / 256 just over it.
  for (const auto& [scale, drawn] :
       {std::pair{85, false}, std::pair{86, true}, std::pair{128, true}}) {
    device.calls.clear();
    canvas cv(device, scale, 0, 0);
    cv.drawCross(300, 300);
    EXPECT_EQ(device.calls.empty(), !drawn) << scale;
  }
}

TEST_F(canvasDrawing, PolygonMapsEveryVertex) {
  canvas cv(device, 512, 10, 10);
  // With two pixels a unit from the origin (10, 10), the corner (15, 20) lands on (10, 20).
  const std::vector<docPoint> vertices{{10, 10}, {20, 10}, {15, 20}};
  cv.drawPolygon(vertices);
  EXPECT_THAT(device.calls, ElementsAre("polygon 0,0 20,0 10,20"));
}

// Only corners that can change a pixel of the visible area (or else the clip) reach the device:
// repeats of a pixel go, and so do the middle corners of a run beyond one side of the area.
TEST_F(canvasDrawing, PolygonsKeepOnlyTheCornersThatShow) {
  struct polygonCase {
    const char* name;
    std::vector<docPoint> corners;
    const char* drawn;
  };
  // A run keeps its first and last corner, because the edges entering and leaving it may cross the
  // area. Beyond the left, -50,20 and -70,80 stay and the two between them go. In the last case
  // -4,20 stays although both its neighbours lie left of 0 too, as a margin around the area counts
  // as inside.
  const polygonCase cases[] = {
      {"inside", {{10, 10}, {90, 10}, {50, 90}}, "polygon 10,10 90,10 50,90"},
      {"repeated pixels",
       {{10, 10}, {10, 10}, {90, 10}, {90, 10}, {50, 90}},
       "polygon 10,10 90,10 50,90"},
      {"run beyond the left",
       {{10, 10}, {-50, 20}, {-900, 40}, {-60, 70}, {-70, 80}, {50, 90}},
       "polygon 10,10 -50,20 -70,80 50,90"},
      {"runs beyond two sides",
       {{-500, 50}, {-500, -500}, {50, -500}, {500, -500}, {500, 50}},
       "polygon -500,50 -500,-500 500,-500 500,50"},
      {"within the margin",
       {{-3, 10}, {-4, 20}, {-2, 30}, {50, 50}},
       "polygon -3,10 -4,20 -2,30 50,50"},
  };
  for (const polygonCase& c : cases) {
    device.calls.clear();
    canvas cv(device, 256, 0, 0, deviceRect{0, 0, 100, 100});
    cv.drawPolygon(c.corners);
    EXPECT_THAT(device.calls, ElementsAre("clip 0,0,100,100", c.drawn)) << c.name;
  }
  // A visible area narrower than the clip, as a band of a picture is.
  device.calls.clear();
  canvas band(device, 256, 0, 0);
  // The corner (50, 10) lies inside the picture but above the band's first row, 40, as do its
  // neighbours, so it is dropped for this band.
  band.setVisibleArea({0, 40, 100, 60}, {0, 0, 100, 100});
  band.drawPolygon(std::vector<docPoint>{{0, 0}, {50, 10}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_THAT(device.calls, ElementsAre("polygon 0,0 100,0 100,100 0,100"));
}

// A zigzag whose 3000 edges each cross a 4000-row picture is drawn with two corners of every
// twelve, still from top to bottom, and the same in a band as whole; an area of the same picture
// with few corners keeps them all.
TEST_F(canvasDrawing, PolygonsThatCrossThePictureMillionsOfTimesAreThinnedOut) {
  std::vector<docPoint> zigzag;
  for (int k = 0; k < 3000; ++k)
    zigzag.push_back({k, k % 2 == 0 ? 0 : 4000});
  // Counts the corners that reached the device: each is written as "x,y", so there is one comma a
  // corner.
  const auto cornersDrawn = [&](std::span<const docPoint> corners, deviceRect band) {
    device.calls.clear();
    canvas cv(device, 256, 0, 0);
    cv.setVisibleArea(band, {0, 0, 3000, 4000});
    cv.drawPolygon(corners);
    return std::count(device.calls.back().begin(), device.calls.back().end(), ',');
  };
  // 3000 corners make 250 groups of twelve, and two of each group are kept.
  EXPECT_EQ(cornersDrawn(zigzag, {0, 0, 3000, 4000}), 500);
  EXPECT_THAT(device.calls.back(), testing::StartsWith("polygon 0,0 11,4000 12,0 23,4000 "));
  // Thinning goes by the whole picture, not by the ten rows of this band. Otherwise neighbouring
  // bands could draw different outlines that do not meet.
  EXPECT_EQ(cornersDrawn(zigzag, {0, 1000, 3000, 1010}), 500);
  const std::vector<docPoint> square{{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}};
  EXPECT_EQ(cornersDrawn(square, {0, 0, 3000, 4000}), 4);
}

// A cut is a percentage of the diameter: positive keeps that much from the left or top, negative
// from the right or bottom. For 75 the clip ends at 80 + 40 * 75 / 100 = 110. Sides without a cut
// lie one radius outside the circle, at 60 and 140.
TEST_F(canvasDrawing, CircleCutsBecomeAClipThatIsRestoredAfterwards) {
  struct cutCase {
    int clipX, clipY;
    const char* clip;
  };
  // Centre (100, 100), radius 20 at scale 256.
  for (const cutCase& c :
       {cutCase{50, 0, "clip 60,60,100,140"}, cutCase{-50, 0, "clip 100,60,140,140"},
        cutCase{0, 50, "clip 60,60,140,100"}, cutCase{0, -50, "clip 60,100,140,140"},
        cutCase{50, 50, "clip 60,60,100,100"}, cutCase{75, 0, "clip 60,60,110,140"}}) {
    device.calls.clear();
    canvas cv(device, 256, 0, 0);
    cv.drawCircle(100, 100, 20, c.clipX, c.clipY);
    EXPECT_THAT(device.calls, ElementsAre(c.clip, "ellipse 80,80,120,120", "clip none"))
        << c.clipX << " " << c.clipY;
  }
  device.calls.clear();
  canvas clipped(device, 256, 0, 0, deviceRect{0, 0, 50, 50});
  clipped.drawCircle(10, 10, 5, 0, 0);
  // The cut falls at 5 + 10 * 50 / 100 = 10. Afterwards the canvas's own clip comes back, not
  // "none", or later drawing would leave its 50 by 50 area.
  clipped.drawCircle(10, 10, 5, 50, 0);
  EXPECT_THAT(device.calls, ElementsAre("clip 0,0,50,50", "ellipse 5,5,15,15", "clip 0,0,10,20",
                                        "ellipse 5,5,15,15", "clip 0,0,50,50"));
}

TEST_F(canvasDrawing, TextIsMeasuredInDocumentUnitsAndDrawnAtItsCorner) {
  canvas cv(device, 512, 100, 100);
  // At two pixels a unit, 41 by 15 pixels are 20.5 by 7.5 units, and the halves are dropped.
  device.fixedExtent = textExtent{41, 15};
  const textExtent extent = cv.canvasTextExtent(u"abc");
  EXPECT_EQ(extent.width, 20);
  EXPECT_EQ(extent.height, 7);
  cv.canvasText(90, 110, u"abc");
  EXPECT_EQ(device.calls.back(), "text -20,20 abc");
}

// A text measured again in the same font is not measured on the device again; another font, or
// a canvas that has put back the device's own font, measures afresh.
TEST_F(canvasDrawing, TextsAreMeasuredOncePerFont) {
  const auto measurements = [&] {
    return std::count_if(device.calls.begin(), device.calls.end(),
                         [](const std::string& call) { return call.starts_with("measure "); });
  };
  canvas cv(device, 256, 0, 0);
  cv.selectFont(16, 0);
  const textExtent first = cv.canvasTextExtent(u"R1");
  EXPECT_EQ(cv.canvasTextExtent(u"R1").width, first.width);
  cv.canvasTextExtent(u"R2");
  EXPECT_EQ(measurements(), 2);
  cv.selectFont(32, 0);
  EXPECT_GT(cv.canvasTextExtent(u"R1").width, first.width);
  // The width measured at size 16 outlives the change to 32 and back, so the count stays at three:
  // R1 and R2 at 16, R1 at 32.
  cv.selectFont(16, 0);
  EXPECT_EQ(cv.canvasTextExtent(u"R1").width, first.width);
  EXPECT_EQ(measurements(), 3);
  cv.releaseCanvas();
  cv.canvasTextExtent(u"R1");
  EXPECT_EQ(measurements(), 4);
}

TEST(screenMetrics, MulDivRoundRoundsHalfAwayFromZero) {
  // 10 * 120 / 96 is 12.5, a true half, so it moves away from zero with either sign; 9 gives 11.25
  // and rounds down.
  EXPECT_EQ(mulDivRound(10, 120, 96), 13);
  EXPECT_EQ(mulDivRound(-10, 120, 96), -13);
  EXPECT_EQ(mulDivRound(9, 120, 96), 11);
  EXPECT_EQ(mulDivRound(0, 120, 96), 0);
}

TEST(screenMetrics, WithoutAScreenEveryAnswerIsMinusOne) {
  EXPECT_EQ(screenCaps(capsLogPixelsX), -1);
}

} // namespace
