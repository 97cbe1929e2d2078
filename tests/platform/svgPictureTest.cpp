// An exported SVG, drawn by librsvg (rsvg-convert) and by Qt's renderer, shows what the PNG export
// of the same drawing at the same scale shows: the same strokes, fills, texts, labels, crosses and
// dots, in the same places, sizes and colours. The pixels differ only where a renderer smooths an
// edge that the PNG draws hard.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "files/pngExport.h"
#include "files/svgElements.h"
#include "files/svgExport.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/qtPlatform.h"
#include "platform/qtRasterSurface.h"
#include "support/segments.h"
#include "support/svgRendering.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch() { return fs::path(std::getenv("HOME")); }

// The file as rsvg-convert draws it at its own size on white; a null image when it fails.
QImage drawnByRsvg(const QString& program, const fs::path& svg) {
  QByteArray errors;
  return svgDrawnByRsvg(program, svg, scratch() / "rsvg.png", errors);
}

// How much ink a pixel puts on white paper, channel by channel.
struct ink {
  int c[3];
  int strength() const { return std::max({c[0], c[1], c[2]}); }
};

ink inkOf(QRgb p) { return {{255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)}}; }

// The tolerance. The PNG draws hard-edged: a one-pixel line covers the pixel after its
// coordinate, an area's one-pixel outline reaches a pixel beyond its corners, a glyph is hinted
// to the pixel grid. A renderer of the SVG smooths: the same line straddles the edge between two
// pixels and shows in both at half strength, the area stops at its corners, a glyph's edge is a
// blend of ink and paper. So a clearly inked pixel of one picture (a channel at least 96 below
// white) counts as matched when the other picture has, within one pixel of it, a pixel carrying
// at least a third of its ink in much the same colour (every channel's share of the strongest
// within a third): a stroke half a pixel off and half as strong passes, a missing stroke, text,
// cross or dot does not, and neither does a wrong colour.
constexpr int clearInk = 96;

bool smoothedFrom(const ink& a, const ink& b) {
  const int sa = a.strength(), sb = b.strength();
  if (3 * sb < sa)
    return false;
  for (int k = 0; k < 3; ++k)
    if (std::abs(a.c[k] * sb - b.c[k] * sa) * 3 > sa * sb)
      return false;
  return true;
}

struct pictureDifference {
  long long inked = 0;     // clearly inked pixels of either picture
  long long unmatched = 0; // of those, the ones the other picture has nothing like nearby
};

void countUnmatched(const QImage& a, const QImage& b, pictureDifference& d) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const ink i = inkOf(a.pixel(x, y));
      if (i.strength() < clearInk)
        continue;
      ++d.inked;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int bx = x + dx, by = y + dy;
          found = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() &&
                  smoothedFrom(i, inkOf(b.pixel(bx, by)));
        }
      d.unmatched += !found;
    }
}

pictureDifference compare(const QImage& a, const QImage& b) {
  pictureDifference d;
  countUnmatched(a, b, d);
  countUnmatched(b, a, d);
  return d;
}

// A few pixels may still go unmatched where the two rasterisers cut the end of a thick arc or
// hint a glyph's stem differently: on the samples at most 0.09% of the inked pixels, on the small
// drawings none. Leaving out the labels and crosses leaves 0.5% to 3.3% unmatched on every sample
// that has any, and texts written with their cell height as the font size leave 1% to 3.3% on
// every sample, so a quarter of a percent lies well between.
constexpr double unmatchedShare = 0.0025;

// Without rsvg-convert the drawings are still compared as Qt's renderer draws them, and the test
// then says it was skipped for librsvg.
class svgPicture : public testing::Test {
protected:
  void SetUp() override { rsvg_ = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")); }
  void TearDown() override {
    if (rsvg_.isEmpty())
      GTEST_SKIP() << "rsvg-convert is missing: scripts/install-deps.sh installs librsvg2-bin";
  }

  void expectLooksLikeItsPng(schematic& doc, const std::string& name) {
    qtRasterSurface surface;
    const fs::path svg = scratch() / "drawing.svg", png = scratch() / "drawing.png";
    ASSERT_TRUE(exportSvg(doc, svg, {12}, surface)) << name;
    ASSERT_TRUE(exportPng(doc, png, {1, 12, 96, false, 0}, surface)) << name;
    const QImage raster = QImage(qtPath(png)).convertToFormat(QImage::Format_RGB32);
    std::vector<std::pair<const char*, QImage>> pictures{{"Qt", svgDrawnByQt(svg)}};
    if (!rsvg_.isEmpty())
      pictures.emplace_back("librsvg", drawnByRsvg(rsvg_, svg));
    for (const auto& [reader, picture] : pictures) {
      ASSERT_FALSE(picture.isNull()) << name << ", " << reader;
      ASSERT_EQ(picture.size(), raster.size()) << name << ", " << reader;
      const pictureDifference d = compare(raster, picture);
      EXPECT_GT(d.inked, 0) << name << ", " << reader;
      EXPECT_LE(d.unmatched, unmatchedShare * static_cast<double>(d.inked))
          << name << ", " << reader << ": " << d.unmatched << " of " << d.inked
          << " inked pixels unmatched";
    }
  }

  QString rsvg_;
};

TEST_F(svgPicture, SampleSchematicsLookLikeTheirPng) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVEL_RESOURCES) / "schemes"))
    if (entry.path().extension() == ".sch")
      files.push_back(entry.path());
  ASSERT_FALSE(files.empty());
  files.push_back(fs::path(KORVEL_TEST_DATA) / "sch" / "workedExample.sch");
  for (const fs::path& file : files) {
    std::string bytes;
    schematic doc;
    ASSERT_TRUE(readWholeFile(file, bytes)) << file;
    ASSERT_TRUE(loadDocument(doc, bytes)) << file;
    doc.updateConnectivity();
    doc.numberTexts();
    expectLooksLikeItsPng(doc, file.filename().string());
  }
}

gpText& addText(schematic& doc, int x, int y, std::u16string text, std::uint8_t align = 0,
                int angle = 0, int size = 16, colorRef color = 0) {
  auto t = std::make_unique<gpText>();
  t->anchorX = x;
  t->anchorY = y;
  t->text = std::move(text);
  t->textAlign = align;
  t->textAngle = angle;
  t->textSize = size;
  t->color = color;
  gpText& added = *t;
  doc.adopt(std::move(t));
  return added;
}

template <typename Segment>
Segment& addLabelled(schematic& doc, int x1, int y1, int x2, int y2, std::u16string label) {
  Segment& s = addSegment<Segment>(doc.primitives, x1, y1, x2, y2);
  s.text = std::move(label);
  return s;
}

constexpr colorRef red = 0x000000FF, blue = 0x00FF0000, green = 0x00008000;

TEST_F(svgPicture, SmallDrawingsLookLikeTheirPng) {
  struct drawingCase {
    const char* name;
    std::function<void(schematic&)> build;
  };
  const drawingCase cases[] = {
      {"a wire with its label and two open ends",
       [](schematic& doc) { addLabelled<gpWire>(doc, 100, 100, 200, 100, u"IN"); }},
      {"a vertical pin reads its label upwards and crosses its outer end only",
       [](schematic& doc) { addLabelled<gpPin>(doc, 100, 100, 100, 160, u"OUT"); }},
      {"joined wires: no crosses where they meet, a dot where three meet",
       [](schematic& doc) {
         addLabelled<gpWire>(doc, 100, 100, 200, 100, u"VCC");
         addSegment<gpWire>(doc.primitives, 200, 100, 300, 100);
         addSegment<gpWire>(doc.primitives, 200, 100, 200, 180);
         addSegment<gpWire>(doc.primitives, 250, 100, 250, 60); // a T on the inside
         addSegment<gpPin>(doc.primitives, 330, 100, 300, 100);
       }},
      {"labels take the colour of the last text before them",
       [](schematic& doc) {
         addLabelled<gpWire>(doc, 100, 60, 200, 60, u"black");
         addText(doc, 100, 100, u"R1", 0, 0, 16, red);
         addLabelled<gpWire>(doc, 100, 160, 200, 160, u"red");
         addText(doc, 250, 100, u"C1", 0, 0, 16, blue);
         addLabelled<gpPin>(doc, 250, 160, 300, 160, u"blue");
       }},
      {"texts in every alignment",
       [](schematic& doc) {
         int k = 0;
         for (const std::uint8_t align : {0, 1, 2, 4, 5, 6, 8, 9, 10, 3, 12, 15}) {
           addText(doc, 100 + 90 * (k % 4), 100 + 50 * (k / 4), u"Ag" + std::u16string(1, u'a' + k),
                   align);
           ++k;
         }
       }},
      {"turned texts in every quarter and off the quarters",
       [](schematic& doc) {
         int x = 100;
         for (const int angle : {90, 180, 270, 30})
           for (const std::uint8_t align : {0, 9, 6}) {
             addText(doc, x, 100 + 40 * (align % 3), u"R12 4k7", align, angle, 16, green);
             x += 100;
           }
       }},
      {"texts of many sizes, numbered and in Cyrillic",
       [](schematic& doc) {
         int y = 100;
         for (const int size : {6, 9, 12, 14, 20, 26, 41, 60}) {
           addText(doc, 100, y, u"R? \u0421\u0445\u0435\u043c\u0430 %&<", 0, 0, size);
           y += size + 4;
         }
       }},
  };
  for (const drawingCase& c : cases) {
    schematic doc;
    c.build(doc);
    doc.updateConnectivity();
    doc.numberTexts();
    expectLooksLikeItsPng(doc, c.name);
  }
}

// The SVG asks for the em size that gives a text the cell height the drawing lays it out with, as
// the drawing's own font does, for the sizes texts come in and far beyond.
TEST(svgFontSize, IsTheEmSizeOfTheDrawingsFont) {
  for (int size = 1; size <= 600; ++size)
    ASSERT_EQ(svgFontSize(size), drawingFont(size).pixelSize()) << size;
  for (const int size : {1000, 4097, 12345, 18000})
    EXPECT_EQ(svgFontSize(size), drawingFont(size).pixelSize()) << size;
  EXPECT_EQ(svgFontSize(0), 1);
  EXPECT_EQ(svgFontSize(-5), 1);
  EXPECT_EQ(svgFontSize(2'000'000'000), svgFontSize(18000)); // drawn no larger than the space
}

} // namespace
