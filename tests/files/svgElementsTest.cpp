#include <gtest/gtest.h>

#include "files/svgElements.h"
#include "model/canvas.h"
#include "model/gpArea.h"
#include "support/primitives.h"
#include "support/recordingDevice.h"
#include "support/segments.h"

namespace {

std::u16string elementOf(const graphPrimitive& p, std::int32_t dx = 0, std::int32_t dy = 0) {
  std::u16string out;
  appendSvgElement(out, p, dx, dy);
  return out;
}

TEST(svgElements, ASegmentIsOneShiftedLineItsLabelAndCrossesApart) {
  auto wire = makeSegment<gpWire>(100, 100, 200, 100, 2);
  wire->color = 0x00FF0000;
  wire->text = u"not exported";
  EXPECT_EQ(elementOf(*wire, -87, -87),
            u"<line x1=\"13\" y1=\"13\" x2=\"113\" y2=\"13\" stroke=\"#0000ff\" "
            u"stroke-width=\"2\" />");
}

TEST(svgElements, OneCutMakesAnArcAndOtherCirclesStayWhole) {
  struct svgCase {
    int clipX, clipY;
    const char16_t* element;
  };
  const std::u16string tail = u" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" />";
  for (const svgCase& c : {svgCase{50, 0, u"<path d=\"M100,80 A20,20 0 0,0 100,120\""},
                           svgCase{-50, 0, u"<path d=\"M100,120 A20,20 0 0,0 100,80\""},
                           svgCase{0, 50, u"<path d=\"M120,100 A20,20 0 0,0 80,100\""},
                           svgCase{0, -50, u"<path d=\"M80,100 A20,20 0 0,0 120,100\""},
                           svgCase{75, 0, u"<path d=\"M110,82 A20,20 0 1,0 110,117\""},
                           svgCase{100, 0, u"<path d=\"M120,100 A20,20 0 1,0 120,100\""},
                           svgCase{0, 0, u"<circle cx=\"100\" cy=\"100\" r=\"20\""},
                           svgCase{50, 50, u"<circle cx=\"100\" cy=\"100\" r=\"20\""},
                           svgCase{127, 0, u"<circle cx=\"100\" cy=\"100\" r=\"20\""},
                           svgCase{0, -128, u"<circle cx=\"100\" cy=\"100\" r=\"20\""}})
    EXPECT_EQ(elementOf(circleAt(100, 100, 20, c.clipX, c.clipY)), c.element + tail)
        << c.clipX << " " << c.clipY;
  auto blue = circleAt(100, 100, 20);
  blue.color = 0xFF0000;
  blue.width = 3;
  EXPECT_EQ(elementOf(blue, -87, 13),
            u"<circle cx=\"13\" cy=\"113\" r=\"20\" fill=\"none\" stroke=\"#0000ff\" "
            u"stroke-width=\"3\" />");
}

// Labels laid out as the export lays them out, on a device whose characters are half the
// font's height wide.
template <typename Labelled> void layOut(Labelled& p) {
  recordingDevice device;
  canvas c(device, 256, 0, 0);
  p.layOutLabel(c);
}

const std::u16string textStart = u"<text x=\"0\" y=\"0\" font-family=\"'DejaVu Sans', Tahoma, "
                                 u"sans-serif\" ";

TEST(svgElements, TextsStandWhereTheDrawingLaysThemOut) {
  // "R3" at size 16 is 16 wide and 16 high: its cell's top-left corner follows from the anchor
  // (100, 50) and the alignment, and the baseline lies 13 (the face's ascent of a 16 cell) below
  // it. The point given is where the anchor style measures from: the start, middle or end.
  struct svgCase {
    std::uint8_t align;
    const char16_t* styleAndPlace;
  };
  for (const svgCase& c :
       {svgCase{0, u" dominant-baseline=\"auto\" transform=\"rotate(0) translate(10,73)\">"},
        svgCase{9, u"style=\"text-anchor:middle;text-align:center\" dominant-baseline=\"auto\" "
                   u"transform=\"rotate(0) translate(10,57)\">"},
        svgCase{6, u"style=\"text-anchor:end;text-align:end\" dominant-baseline=\"auto\" "
                   u"transform=\"rotate(0) translate(10,65)\">"},
        svgCase{15, u" dominant-baseline=\"auto\" transform=\"rotate(0) translate(2,65)\">"}}) {
    auto t = textAt(100, 50, u"R?", 0, c.align);
    t.color = 0xFF0000;
    t.autoNumber = 3;
    layOut(t);
    EXPECT_EQ(elementOf(t, -90, 10),
              textStart + u"fill=\"#0000ff\" font-size=\"14px\" " + c.styleAndPlace + u"R3</text>")
        << int(c.align);
  }
}

TEST(svgElements, FontSizeIsTheEmOfTheCellHeight) {
  // The face's cell is 2384/2048 of its em; the drawing rounds the em to whole pixels.
  for (const auto& [size, em] : {std::pair{16, u"14px"},
                                 {6, u"5px"},
                                 {1, u"1px"},
                                 {0, u"1px"},
                                 {41, u"35px"},
                                 {100, u"86px"}}) {
    auto t = textAt(0, 0, u"x");
    t.textSize = size;
    EXPECT_NE(elementOf(t).find(u"font-size=\"" + std::u16string(em) + u"\""), std::u16string::npos)
        << size;
  }
}

TEST(svgElements, TurnedTextsStandWhereTheDrawingTurnsThem) {
  // rotate(-a) translate(p) puts the text's origin at R(-a)·p: p is the cell's corner turned back
  // by the angle, plus the way to the baseline along the text's own axes. A text not laid out
  // yet stands on its anchor.
  struct turnCase {
    std::int32_t angle;
    bool laidOut;
    const char16_t* transform;
  };
  for (const turnCase& c : {turnCase{90, false, u"rotate(-90) translate(-60,10)"},
                            turnCase{180, false, u"rotate(-180) translate(-10,-60)"},
                            turnCase{270, false, u"rotate(-270) translate(60,-10)"},
                            // reads upwards from (10, 60): the baseline 13 to the right
                            turnCase{90, true, u"rotate(-90) translate(-60,23)"},
                            // upside down, its cell from (2, 44) to (10, 60)
                            turnCase{180, true, u"rotate(-180) translate(-10,-47)"},
                            // laid out unturned at the anchor, the font turned about it
                            turnCase{30, true, u"rotate(-30) translate(-21,70)"}}) {
    auto t = textAt(10, 60, u"x", c.angle);
    if (c.laidOut)
      layOut(t);
    EXPECT_NE(elementOf(t).find(c.transform), std::u16string::npos) << c.angle;
  }
}

TEST(svgElements, TextWithoutAStringWritesNothing) { EXPECT_TRUE(elementOf(gpText()).empty()); }

TEST(svgElements, AnAreaIsOneFilledPolygon) {
  gpArea area;
  area.vertices = {{400, 400}, {432, 400}, {432, 432}, {400, 432}};
  area.color = 0x00FF00;
  EXPECT_EQ(elementOf(area, -390, 10),
            u"<polygon points=\"10,410 42,410 42,442 10,442\" fill=\"#00ff00\" />");
}

} // namespace

namespace {

std::u16string marksOf(const gpLineAbs& s, std::int32_t dx = 0, std::int32_t dy = 0) {
  std::u16string out;
  appendSegmentMarks(out, s, 0x005858FF, 0x0000FF, dx, dy);
  return out;
}

std::u16string cross(const char16_t* first, const char16_t* second) {
  return std::u16string(u"<line ") + first + u" stroke=\"#ff5858\" stroke-width=\"1\" />\n<line " +
         second + u" stroke=\"#ff5858\" stroke-width=\"1\" />\n";
}

} // namespace

TEST(svgElements, OpenEndsGetTheCrossesOfTheDrawing) {
  // The two diagonals of the square 3 units around each open end, in the cross colour.
  const std::u16string atBegin =
      cross(u"x1=\"10\" y1=\"10\" x2=\"16\" y2=\"16\"", u"x1=\"16\" y1=\"10\" x2=\"10\" y2=\"16\"");
  const std::u16string atEnd = cross(u"x1=\"110\" y1=\"10\" x2=\"116\" y2=\"16\"",
                                     u"x1=\"116\" y1=\"10\" x2=\"110\" y2=\"16\"");
  auto wire = makeSegment<gpWire>(100, 100, 200, 100);
  EXPECT_EQ(marksOf(*wire, -87, -87), atBegin + atEnd);
  wire->beginLinks = 1; // joined to one other end
  EXPECT_EQ(marksOf(*wire, -87, -87), atEnd);
  wire->endLinks = 2; // a junction
  EXPECT_EQ(marksOf(*wire, -87, -87), u"");
  // A pin's inner end never connects, so it never shows a cross; a plain line has no ends.
  EXPECT_EQ(marksOf(*makeSegment<gpPin>(100, 100, 200, 100), -87, -87), atEnd);
  EXPECT_EQ(marksOf(*makeSegment<gpLine>(100, 100, 200, 100)), u"");
}

TEST(svgElements, WireAndPinLabelsStandWhereTheDrawingShowsThem) {
  // "IN" is 16 by 16, centred on the wire's middle (150, 100) and standing on it.
  auto wire = makeSegment<gpWire>(100, 100, 200, 100);
  wire->beginLinks = wire->endLinks = 1;
  wire->text = u"IN";
  EXPECT_EQ(marksOf(*wire), u""); // not laid out yet: no place to show it
  layOut(*wire);
  EXPECT_EQ(marksOf(*wire, -87, -87),
            textStart + u"fill=\"#ff0000\" font-size=\"14px\" style=\"text-anchor:middle;"
                        u"text-align:center\" dominant-baseline=\"auto\" transform=\"rotate(0) "
                        u"translate(63,10)\">IN</text>\n");
  // A vertical pin reads its label upwards, standing left of it.
  auto pin = makeSegment<gpPin>(100, 100, 100, 200);
  pin->endLinks = 1;
  pin->text = u"A&B";
  pin->updateBounds(); // turns the label along the pin
  layOut(*pin);
  const std::u16string pinMarks = marksOf(*pin);
  EXPECT_TRUE(pinMarks.ends_with(u"transform=\"rotate(-90) translate(-150,97)\">A&amp;B</text>\n"))
      << std::string(pinMarks.begin(), pinMarks.end());
  // A plain line never shows its label.
  auto line = makeSegment<gpLine>(100, 100, 200, 100);
  line->text = u"hidden";
  layOut(*line);
  EXPECT_EQ(marksOf(*line), u"");
}
