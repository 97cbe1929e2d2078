/*
 * Paints onto a small in-memory image and checks single pixels or counts of inked ones. Most tests
 * send a primitive through a canvas, which maps document units to pixels, and then through
 * qtPainterDevice, which draws with a QPainter; a few call the device directly. Each painter must
 * end before the image is read or refilled, so painters live in a helper or an inner block. The
 * last tests leave the image aside and ask the platform for its font and its screen measures.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "base/screenMetrics.h"
#include "model/canvas.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/drawingStyle.h"
#include "platform/qtPainterDevice.h"
#include "platform/qtPlatform.h"

namespace {

// Opaque, because pixel() on an RGB32 image reports full alpha, and a white without it would never
// compare equal.
constexpr QRgb white = 0xFFFFFFFF;

// Draws primitives on a white image through the QPainter device, one pixel per unit.
class paintedImage : public testing::Test {
protected:
  // A scale of 256 is one pixel per unit, 512 doubles that and 64 gives a quarter. The locals are
  // destroyed in reverse order, so the painter outlives the device and canvas that use it and has
  // let go of the image on return.
  void paint(graphPrimitive& p, int scale = 256) {
    QPainter painter(&image);
    qtPainterDevice device(painter);
    canvas c(device, scale, 0, 0);
    p.draw(c);
  }
  // Whatever is not pure white counts, so the paler edge pixels of smoothed shapes are ink too.
  bool isInk(int x, int y) const { return image.pixel(x, y) != white; }
  int inkInRow(int y) const {
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
      count += isInk(x, y);
    return count;
  }
  int inkInColumn(int x) const {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      count += isInk(x, y);
    return count;
  }

  // The QImage constructor leaves the pixels uninitialised, so the image is filled before a test
  // can count ink in it.
  QImage image = [] {
    QImage i(120, 60, QImage::Format_RGB32);
    i.fill(white);
    return i;
  }();
};

TEST_F(paintedImage, WireCoversBothEndPixelsAndNothingBeyond) {
  gpWire wire(10, 10);
  wire.endX = 50;
  wire.endY = 10;
  // Document colours hold blue in the high byte and red in the low one, the reverse of QRgb:
  // 0xFF0000 is compared with qRgb(0, 0, 255) below.
  wire.color = 0x00FF0000; // blue
  // Links at both ends make them count as connected, so no cross for an open end puts ink beside
  // the line.
  wire.beginLinks = wire.endLinks = 1;
  paint(wire);
  for (int x = 10; x <= 50; ++x)
    EXPECT_EQ(image.pixel(x, 10), qRgb(0, 0, 255)) << x;
  EXPECT_FALSE(isInk(9, 10));
  EXPECT_FALSE(isInk(51, 10));
  EXPECT_EQ(inkInRow(9) + inkInRow(11), 0);
}

TEST_F(paintedImage, WideLineAtDoubleScaleKeepsItsWidthAndEnds) {
  gpLine line(5, 10);
  line.endX = 45;
  line.endY = 10;
  line.width = 2;
  paint(line, 512);
  // Device width 4 along y = 20, from x = 10 to x = 90 plus the round ends.
  EXPECT_EQ(inkInColumn(50), 4);
  EXPECT_TRUE(isInk(90, 20));
  EXPECT_TRUE(isInk(10, 20));
  // The round ends reach about half the width, 2 pixels, past 10 and 90, so 5 and 95 must stay
  // white.
  EXPECT_FALSE(isInk(95, 20));
  EXPECT_FALSE(isInk(5, 20));
}

TEST_F(paintedImage, OpenEndsShowCrossesInTheSelectionColour) {
  gpPin pin(20, 20);
  pin.endX = 60;
  pin.endY = 20;
  paint(pin);
  // In document order this is 0x005858FF, the selection colour that drawingStyleOf falls back to
  // when no settings can be read.
  const QRgb selection = qRgb(0xFF, 0x58, 0x58);
  // The cross at the end point: both diagonals of ±3 units, far ends included.
  for (int d = -3; d <= 3; ++d) {
    EXPECT_EQ(image.pixel(60 + d, 20 + d), selection) << d;
    EXPECT_EQ(image.pixel(60 + d, 20 - d), selection) << d;
  }
  EXPECT_FALSE(isInk(20, 17)); // a pin's begin point never connects: no cross there
}

TEST_F(paintedImage, LabelIsDrawnInsideItsLaidOutRectangle) {
  gpWire wire(10, 40);
  wire.endX = 110;
  wire.endY = 40;
  wire.beginLinks = wire.endLinks = 1;
  wire.text = u"NET1";
  paint(wire);
  const docRect r = wire.text.layout().rect;
  ASSERT_GT(r.right, r.left);
  // The label stands on the wire, its bottom at the wire's y, and is centred between the ends: (10
  // + 110) / 2 = 60.
  EXPECT_EQ(r.bottom, 40);
  EXPECT_EQ((r.left + r.right) / 2, 60);
  int inside = 0, outside = 0;
  // Stops at row 38 so that the wire itself, at y = 40, is not counted as ink outside the label.
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < image.width(); ++x)
      (x >= r.left && x < r.right && y >= r.top && y < r.bottom ? inside : outside) += isInk(x, y);
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

TEST_F(paintedImage, HalfCircleKeepsItsLeftHalf) {
  gpCircle circle(60, 30);
  circle.radius = 20;
  // The cut checked below runs through the centre at x = 60, not through clipX: ink is expected at
  // 59 and none from 61 on.
  circle.clipX = 50;
  paint(circle);
  EXPECT_TRUE(isInk(40, 30));  // leftmost point
  EXPECT_TRUE(isInk(59, 10));  // top, just left of the cut
  EXPECT_FALSE(isInk(60, 30)); // hollow inside
  for (int x = 61; x < image.width(); ++x)
    EXPECT_EQ(inkInColumn(x), 0) << x;
}

TEST_F(paintedImage, AreaIsFilledInItsColourWhereItsVerticesAre) {
  gpArea area;
  area.vertices = {{20, 10}, {60, 10}, {60, 40}, {20, 40}};
  area.color = 0x0000FF; // red
  paint(area);
  const QRgb red = qRgb(255, 0, 0);
  // The probes keep a pixel or two away from the edges, so the test does not fix which edge pixels
  // the outline covers.
  for (const QPoint inside : {QPoint(21, 11), QPoint(40, 25), QPoint(58, 38)})
    EXPECT_EQ(image.pixel(inside), red) << inside.x() << "," << inside.y();
  for (const QPoint outside : {QPoint(19, 25), QPoint(40, 8), QPoint(62, 25), QPoint(40, 42)})
    EXPECT_FALSE(isInk(outside.x(), outside.y())) << outside.x() << "," << outside.y();
}

// Zigzags of many corners per pixel column (and, turned, per pixel row) at a quarter pixel per
// unit: the canvas leaves out corners, and the picture must be the one every corner makes.
TEST_F(paintedImage, ZigzagAreasLookAsIfEveryCornerWereDrawn) {
  image = QImage(120, 120, QImage::Format_RGB32);
  for (const bool turned : {false, true}) {
    std::vector<docPoint> corners;
    for (int k = 0; k < 1500; ++k) {
      // The zigzag moves one unit along every four corners, and a pixel is four units, so about 16
      // corners share a column. Across, it jumps between 8 to 20 and 194 to 200: k = 0 gives (40,
      // 8), k = 1 gives (40, 199).
      const int along = 40 + k / 4, across = k % 2 == 0 ? 8 + k % 13 : 200 - k % 7;
      corners.push_back(turned ? docPoint{across, along} : docPoint{along, across});
    }
    corners.push_back(turned ? docPoint{0, 430} : docPoint{430, 0});
    // Both pictures use the same pen, brush and mapping, so they can differ only through the
    // corners that drawPolygon leaves out.
    const auto drawBoth = [&](QImage& target, bool throughCanvas) {
      target.fill(white);
      QPainter painter(&target);
      qtPainterDevice device(painter);
      canvas c(device, 64, 0, 0);
      const brushObject* previous = selectBrush(device, 0x0000FF);
      c.selectPen(penSolid, 0, 0x0000FF);
      if (throughCanvas) {
        c.drawPolygon(corners);
      } else {
        std::vector<devicePoint> mapped;
        for (const docPoint& p : corners)
          mapped.push_back(c.map(p.x, p.y));
        device.polygon(mapped);
      }
      // The earlier brush goes back while the device is still alive.
      device.selectBrush(previous);
    };
    QImage expected(image.size(), image.format());
    drawBoth(expected, false);
    drawBoth(image, true);
    EXPECT_EQ(image, expected) << (turned ? "rows" : "columns");
    // Two blank pictures would be equal as well, so this makes sure that something was drawn.
    EXPECT_GT(inkInRow(30), 10);
  }
}

TEST_F(paintedImage, DeviceLinesLeaveOutTheirEndPixelInEveryDirection) {
  struct lineCase {
    QPoint from, to, lastDrawn;
  };
  // The cases run right, left, up, along a diagonal, and along a shallow and a steep slope. From
  // (40, 10) to (70, 20) the line steps in x, so its last pixel is at x = 69, where y = 19.67
  // rounds to 20.
  for (const lineCase& c :
       {lineCase{{5, 5}, {15, 5}, {14, 5}}, lineCase{{15, 8}, {5, 8}, {6, 8}},
        lineCase{{20, 30}, {20, 10}, {20, 11}}, lineCase{{30, 10}, {24, 16}, {25, 15}},
        lineCase{{40, 10}, {70, 20}, {69, 20}}, lineCase{{80, 50}, {90, 20}, {90, 21}}}) {
    image.fill(white);
    {
      QPainter painter(&image);
      qtPainterDevice device(painter);
      device.moveTo({c.from.x(), c.from.y()});
      device.lineTo({c.to.x(), c.to.y()});
    }
    EXPECT_TRUE(isInk(c.from.x(), c.from.y())) << c.from.x() << "," << c.from.y();
    EXPECT_TRUE(isInk(c.lastDrawn.x(), c.lastDrawn.y())) << c.to.x() << "," << c.to.y();
    EXPECT_FALSE(isInk(c.to.x(), c.to.y())) << c.to.x() << "," << c.to.y();
  }
}

// A view zoomed far out leaves out texts too small to read; others are drawn as usual.
TEST_F(paintedImage, TextsBelowTheSmallestHeightAreLeftOut) {
  // The limit set below is 4 and is itself still drawn: 3 vanishes, 4 stays.
  for (const auto& [height, drawn] :
       {std::pair{3, false}, std::pair{4, true}, std::pair{20, true}}) {
    image.fill(Qt::white);
    const fontObject font{height, 0};
    {
      QPainter painter(&image);
      qtPainterDevice device(painter);
      device.setSmallestTextHeight(4);
      device.selectFont(&font);
      device.textOut({2, 2}, u"WWWW");
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      ink += inkInRow(y);
    EXPECT_EQ(ink > 0, drawn) << height;
  }
}

TEST(qtPlatform, DrawingFaceResolvesToTheBundledFontAtItsCellHeight) {
  for (int height : {8, 13, 16, 32, 64}) {
    const QFont font = drawingFont(height);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    // The height asked for is that of the whole line, ascent plus descent, and rounding to whole
    // pixels may miss it by one.
    EXPECT_NEAR(QFontMetrics(font).height(), height, 1) << height;
  }
  // Heights only a damaged file asks for still measure sensibly.
  EXPECT_GT(QFontMetrics(drawingFont(1 << 24)).height(), 0);
}

TEST(qtPlatform, ScreenAnswersCapabilityQuestions) {
  EXPECT_GT(screenCaps(capsLogPixelsX), 0);
  EXPECT_GT(screenCaps(capsHorizontalResolution), 0);
  // An index the screen does not know is answered with -1, which tells it apart from a real
  // measure.
  EXPECT_EQ(screenCaps(12345), -1);
}

} // namespace
