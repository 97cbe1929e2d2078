#include <gtest/gtest.h>

#include "files/svgElements.h"
#include "model/gpArea.h"
#include "support/primitives.h"
#include "support/segments.h"

namespace {

std::u16string elementOf(const graphPrimitive& p, std::int32_t dx = 0, std::int32_t dy = 0) {
  std::u16string out;
  appendSvgElement(out, p, dx, dy);
  return out;
}

TEST(svgElements, ASegmentIsOneShiftedLineWithoutItsLabel) {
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

TEST(svgElements, TextsCarryTheirAnchorStyleBaselineAndNumber) {
  struct svgCase {
    std::uint8_t align;
    const char16_t* style;
  };
  for (const svgCase& c :
       {svgCase{0, u" dominant-baseline=\"auto\" "},
        svgCase{9,
                u"style=\"text-anchor:middle;text-align:center\" dominant-baseline=\"hanging\" "},
        svgCase{6, u"style=\"text-anchor:end;text-align:end\" dominant-baseline=\"mathematical\" "},
        svgCase{15, u" dominant-baseline=\"auto\" "}}) {
    auto t = textAt(100, 50, u"R?", 0, c.align);
    t.color = 0xFF0000;
    t.autoNumber = 3;
    EXPECT_EQ(elementOf(t, -90, 10),
              std::u16string(u"<text x=\"0\" y=\"0\" font-family=\"Tahoma\" fill=\"#0000ff\" "
                             u"font-size-adjust=\"16px\" ") +
                  c.style + u"transform=\"rotate(0) translate(10,60)\">R3</text>")
        << int(c.align);
  }
}

TEST(svgElements, TextsEscapeMarkupAndKeepPercentSigns) {
  EXPECT_TRUE(elementOf(textAt(0, 0, u"a<b & 5% ]]> \u0001x"))
                  .ends_with(u">a&lt;b &amp; 5% ]]&gt; \uFFFDx</text>"));
}

TEST(svgElements, TurnedTextsStandAtTheirAnchor) {
  // rotate(-a) translate(p) puts the text's origin at R(-a)·p, which must be the anchor.
  struct turnCase {
    std::int32_t angle;
    const char16_t* transform;
  };
  for (const turnCase& c : {turnCase{90, u"rotate(-90) translate(-60,10)"},
                            turnCase{180, u"rotate(-180) translate(-10,-60)"},
                            turnCase{270, u"rotate(-270) translate(60,-10)"}})
    EXPECT_NE(elementOf(textAt(10, 60, u"x", c.angle)).find(c.transform), std::u16string::npos)
        << c.angle;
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
