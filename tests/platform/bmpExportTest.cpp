#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/atomicFile.h"
#include "files/bmpExport.h"
#include "model/drawingStyle.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/qtRasterSurface.h"
#include "support/recordingDevice.h"
#include "support/segments.h"

namespace {

constexpr std::uint32_t white = 0xFFFFFF;

// A BMP file read field by field, its pixels addressed top-down as a viewer shows them.
struct bmpFile {
  std::string bytes;

  std::uint32_t field(std::size_t offset, int size) const {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
      value = value << 8 | static_cast<unsigned char>(bytes.at(offset + k));
    return value;
  }
  int width() const { return static_cast<int>(field(18, 4)); }
  int height() const { return static_cast<int>(field(22, 4)); }
  // 0xRRGGBB of the pixel at (x, y), y = 0 the top row, which the file stores last.
  std::uint32_t pixel(int x, int y) const {
    const std::size_t at = 54 + (static_cast<std::size_t>(height() - 1 - y) * width() + x) * 3;
    return field(at, 3);
  }
  bool isInk(int x, int y) const { return pixel(x, y) != white; }
};

// The inclusive rectangle of the pixels that are not white.
struct inkBox {
  int left, top, right, bottom;
};

inkBox inkOf(const bmpFile& file) {
  inkBox box{file.width(), file.height(), -1, -1};
  for (int y = 0; y < file.height(); ++y)
    for (int x = 0; x < file.width(); ++x)
      if (file.isInk(x, y))
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
  return box;
}

class bmpExport : public testing::Test {
protected:
  bmpFile exported(const bmpExportOptions& options) {
    EXPECT_TRUE(exportBmp(doc, path, options, surface));
    bmpFile file;
    EXPECT_TRUE(readWholeFile(path, file.bytes));
    return file;
  }

  schematic doc;
  qtRasterSurface surface;
  std::filesystem::path path = std::filesystem::path(std::getenv("HOME")) / "export.bmp";
};

TEST_F(bmpExport, HeaderOfTheWorkedSizeExample) {
  // Bounds (0, 0)-(100, 50) at 100% with border 12: 124 rounded up to 128 by 74. A triangle
  // with its right angle at the top left shows which way up the rows are.
  auto area = std::make_unique<gpArea>();
  area->vertices = {{0, 0}, {100, 0}, {0, 50}};
  area->updateBounds();
  doc.adopt(std::move(area));
  const bmpFile file = exported({1, 12, 96, false});
  ASSERT_EQ(file.bytes.size(), 28470u);
  struct headerField {
    std::size_t offset;
    int size;
    std::uint32_t value;
  };
  const headerField fields[] = {
      {0, 2, 0x4D42}, {2, 4, 28470}, {6, 4, 0},     {10, 4, 54}, {14, 4, 40},
      {18, 4, 128},   {22, 4, 74},   {26, 2, 1},    {28, 2, 24}, {30, 4, 0},
      {34, 4, 28416}, {38, 4, 3779}, {42, 4, 3779}, {46, 4, 0},  {50, 4, 0},
  };
  for (const headerField& f : fields)
    EXPECT_EQ(file.field(f.offset, f.size), f.value) << "offset " << f.offset;
  EXPECT_TRUE(file.isInk(100, 14));
  EXPECT_FALSE(file.isInk(100, 60));
  // A standard reader sees the same picture, the same way up.
  const QImage image(QString::fromStdString(path.string()));
  ASSERT_EQ(image.size(), QSize(128, 74));
  for (const QPoint p : {QPoint(0, 0), QPoint(100, 14), QPoint(100, 60), QPoint(14, 60)})
    EXPECT_EQ(image.pixel(p) & 0xFFFFFF, file.pixel(p.x(), p.y())) << p.x() << "," << p.y();
}

TEST_F(bmpExport, ResolutionIsWrittenInPixelsPerMetre) {
  addSegment<gpLine>(doc, 0, 0, 10, 0);
  for (const auto& [dpi, perMetre] : {std::pair{96, 3779u}, {300, 11811u}, {0, 0u}}) {
    const bmpFile file = exported({1, 12, dpi, false});
    EXPECT_EQ(file.field(38, 4), perMetre) << dpi;
    EXPECT_EQ(file.field(42, 4), perMetre) << dpi;
  }
}

TEST_F(bmpExport, LineLiesWhereItBelongsInItsColour) {
  // The worked line, blue: bounds (99, 99)-(201, 101) land at (12, 12), two rows of pen.
  addSegment<gpLine>(doc, 100, 100, 200, 100, 2).color = 0x00FF0000;
  const bmpFile file = exported({1, 12, 96, false});
  ASSERT_EQ(file.width(), 128);
  ASSERT_EQ(file.height(), 26);
  for (int x : {13, 60, 112}) {
    EXPECT_EQ(file.pixel(x, 12), 0x0000FFu) << x;
    EXPECT_EQ(file.pixel(x, 13), 0x0000FFu) << x;
    EXPECT_FALSE(file.isInk(x, 11)) << x;
    EXPECT_FALSE(file.isInk(x, 14)) << x;
  }
  const inkBox ink = inkOf(file);
  EXPECT_EQ(ink.left, 12);
  EXPECT_EQ(ink.right, 12 + 102 - 1);
}

TEST_F(bmpExport, MarginIsTheBorderOnEverySideAtEveryScale) {
  // A frame of two-unit lines: its pen covers its bounds exactly at every scale.
  for (const auto& [x1, y1, x2, y2] : {std::array{100, 100, 300, 100},
                                       {300, 100, 300, 200},
                                       {300, 200, 100, 200},
                                       {100, 200, 100, 100}})
    addSegment<gpLine>(doc, x1, y1, x2, y2, 2);
  for (int scaleIndex = 0; scaleIndex < 4; ++scaleIndex) {
    for (int border : {12, 5, 0}) {
      const bmpFile file = exported({scaleIndex, border, 96, false});
      const int zoom = 128 << scaleIndex;
      const int drawingWidth = 202 * zoom >> 8, drawingHeight = 102 * zoom >> 8;
      EXPECT_EQ(file.width() % 32, 0);
      EXPECT_EQ(file.width(), (2 * border + drawingWidth + 31) / 32 * 32);
      EXPECT_EQ(file.height(), 2 * border + drawingHeight);
      const inkBox ink = inkOf(file);
      EXPECT_EQ(ink.left, border) << scaleIndex << " " << border;
      EXPECT_EQ(ink.top, border) << scaleIndex << " " << border;
      EXPECT_EQ(file.height() - 1 - ink.bottom, border) << scaleIndex << " " << border;
      // The right side has the border plus what rounding the width added.
      EXPECT_EQ(ink.right, border + drawingWidth - 1) << scaleIndex << " " << border;
    }
  }
}

TEST_F(bmpExport, DrawingWithoutExtentStillGetsItsPixel) {
  // A one-unit horizontal line has bounds of no height; without a border the picture would have
  // no rows at all.
  addSegment<gpLine>(doc, 10, 10, 40, 10);
  const bmpFile file = exported({1, 0, 96, false});
  ASSERT_EQ(file.width(), 32);
  ASSERT_EQ(file.height(), 1);
  EXPECT_TRUE(file.isInk(0, 0));
  EXPECT_TRUE(file.isInk(30, 0));
  EXPECT_FALSE(file.isInk(31, 0));
}

TEST_F(bmpExport, JunctionDotsAreBlackDiscsUnderTheWires) {
  // A T junction of blue wires at (100, 100); the dot shows in the corners the wires leave.
  for (const auto& [x1, y1, x2, y2] :
       {std::array{50, 100, 100, 100}, {100, 100, 150, 100}, {100, 100, 100, 150}})
    addSegment<gpWire>(doc, x1, y1, x2, y2).color = 0x00FF0000;
  doc.updateConnectivity();
  ASSERT_EQ(doc.junctions.size(), 1u);
  const bmpFile file = exported({2, 12, 96, false}); // 200%: the dot has a radius of 6 pixels
  const int cx = 12 + 100, cy = 12;                  // the junction's pixel
  EXPECT_EQ(file.pixel(cx, cy), 0x0000FFu);          // a wire lies on top
  for (const auto& [dx, dy] : {std::pair{-3, -3}, {3, -3}, {-3, 3}, {3, 3}, {0, -4}})
    EXPECT_EQ(file.pixel(cx + dx, cy + dy), 0u) << dx << "," << dy;
  EXPECT_FALSE(file.isInk(cx, cy - 8));
}

TEST_F(bmpExport, RemovingTheSelectionDrawsNoSelectionColour) {
  // A plain line: wires and pins mark their open ends in the selection colour whatever happens.
  addSegment<gpLine>(doc, 100, 100, 200, 100, 2).selection = selectedWhole;
  const colorRef selection = defaultSelectionColor; // what the options draw a selection in
  const std::uint32_t selectionRgb =
      (selection & 0xFF) << 16 | (selection & 0xFF00) | (selection >> 16 & 0xFF);
  const auto showsSelection = [&](const bmpFile& file) {
    for (int y = 0; y < file.height(); ++y)
      for (int x = 0; x < file.width(); ++x)
        if (file.pixel(x, y) == selectionRgb)
          return true;
    return false;
  };
  EXPECT_TRUE(showsSelection(exported({1, 12, 96, false})));
  EXPECT_EQ(doc.primitives[0]->selection, selectedWhole);
  EXPECT_FALSE(showsSelection(exported({1, 12, 96, true})));
  EXPECT_EQ(doc.primitives[0]->selection, 0);
}

TEST_F(bmpExport, TextsAreLaidOutBeforeTheBoundsAreTaken) {
  // A text as a file gives it: no layout and no bounds until it is first drawn.
  auto text = std::make_unique<gpText>();
  text->anchorX = 500;
  text->anchorY = 500;
  text->text = u"Hello";
  gpText& added = *text;
  doc.adopt(std::move(text));
  const bmpFile file = exported({1, 12, 96, false});
  const docRect& label = added.text.layout().rect;
  ASSERT_GT(label.right, label.left);
  EXPECT_EQ(file.width(), (24 + label.right - label.left + 31) / 32 * 32);
  EXPECT_EQ(file.height(), 24 + label.bottom - label.top);
  const inkBox ink = inkOf(file);
  EXPECT_GE(ink.left, 12);
  EXPECT_GE(ink.top, 12);
  EXPECT_LE(ink.bottom, file.height() - 1);
}

TEST_F(bmpExport, FailsWithoutWritingAndLeavesAnOldFileAlone) {
  std::ofstream(path) << "old";
  EXPECT_FALSE(exportBmp(doc, path, {1, 12, 96, false}, surface)); // no bounds
  addSegment<gpLine>(doc, 0, 0, 10, 10);
  for (const bmpExportOptions& bad :
       {bmpExportOptions{4, 12, 96, false}, {-1, 12, 96, false}, {1, -1, 96, false}})
    EXPECT_FALSE(exportBmp(doc, path, bad, surface));
  // Far-flung coordinates from a damaged file: too big for the format, refused.
  addSegment<gpLine>(doc, -2000000000, 0, 2000000000, 10);
  EXPECT_FALSE(exportBmp(doc, path, {3, 12, 96, false}, surface));
  std::string kept;
  ASSERT_TRUE(readWholeFile(path, kept));
  EXPECT_EQ(kept, "old");
  doc.primitives.pop_back();
  EXPECT_FALSE(
      exportBmp(doc, path.parent_path() / "missing" / "x.bmp", {1, 12, 96, false}, surface));
}

// A drawing whose every kind of primitive crosses the edges of seven-row bands: slanted, steep and
// wide lines, whole and cut circles, a slanted area, texts at the quarter turns and off them,
// labelled wires and pins with open ends, a junction, and selection marks.
void addBandCrossingDrawing(schematic& doc) {
  addSegment<gpLine>(doc, 0, 0, 300, 170);
  addSegment<gpLine>(doc, 10, 160, 290, 5, 3);
  addSegment<gpLine>(doc, 50, 0, 61, 170, 2).color = 0x000000FF;
  addSegment<gpLine>(doc, 150, 3, 150, 170, 5);
  addSegment<gpLine>(doc, 120, 40, 260, 47).selection = grabbedEnd;
  for (const auto& [x1, y1, x2, y2] :
       {std::array{20, 90, 100, 90}, {100, 90, 180, 90}, {100, 90, 100, 130}})
    addSegment<gpWire>(doc, x1, y1, x2, y2).text = u"W1";
  addSegment<gpPin>(doc, 200, 120, 200, 165).text = u"R1";
  const auto addCircle = [&](std::int32_t x, std::int32_t y, std::int32_t radius, int clipX,
                             int clipY, std::int32_t width) {
    auto circle = std::make_unique<gpCircle>(x, y);
    circle->radius = radius;
    circle->clipX = static_cast<std::int8_t>(clipX);
    circle->clipY = static_cast<std::int8_t>(clipY);
    circle->width = width;
    circle->updateBounds();
    doc.adopt(std::move(circle));
  };
  addCircle(100, 80, 41, 0, 0, 1);
  addCircle(220, 60, 33, 50, 0, 2);
  addCircle(260, 120, 27, 0, -30, 3);
  auto area = std::make_unique<gpArea>();
  area->vertices = {{230, 10}, {290, 30}, {250, 95}, {235, 60}};
  area->color = 0x0000FF00;
  area->updateBounds();
  doc.adopt(std::move(area));
  for (const auto& [x, y, angle, selected] :
       {std::array{20, 20, 0, 0}, {280, 40, 90, 0}, {60, 150, 45, 0}, {160, 130, 0, 1}}) {
    auto text = std::make_unique<gpText>();
    text->anchorX = x;
    text->anchorY = y;
    text->textAngle = angle;
    text->text = u"Band R?";
    text->autoNumber = 7;
    text->color = 0x00800080;
    text->selection = static_cast<std::uint8_t>(selected);
    doc.adopt(std::move(text));
  }
  doc.updateConnectivity();
}

TEST_F(bmpExport, BandsMakeTheSamePictureAsOneWhole) {
  addBandCrossingDrawing(doc);
  ASSERT_FALSE(doc.junctions.empty());
  for (int scaleIndex = 0; scaleIndex < 4; ++scaleIndex) {
    const bmpFile whole = exported({scaleIndex, 12, 96, false, 1 << 20});
    const bmpFile banded = exported({scaleIndex, 12, 96, false, 7});
    const bmpFile automatic = exported({scaleIndex, 12, 96, false, 0});
    ASSERT_EQ(banded.bytes.size(), whole.bytes.size()) << scaleIndex;
    int differences = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (banded.pixel(x, y) != whole.pixel(x, y) && ++differences <= 5)
          ADD_FAILURE() << "scale " << scaleIndex << " pixel " << x << "," << y;
    EXPECT_TRUE(automatic.bytes == whole.bytes) << scaleIndex;
    EXPECT_GT(inkOf(whole).right, inkOf(whole).left) << scaleIndex;
  }
}

// Areas of many corners that zigzag across many bands and beyond the picture's sides: each band
// draws only the corners near it, and the pixels are still those of the whole picture.
TEST_F(bmpExport, ManyCorneredAreasMakeTheSamePictureInBands) {
  for (const int scaleIndex : {0, 2}) {
    doc.primitives.clear();
    auto star = std::make_unique<gpArea>();
    for (int k = 0; k < 2000; ++k) {
      const double angle = k * 0.0031416 * 1.0007, radius = k % 2 == 0 ? 150 : 20 + k % 37;
      star->vertices.push_back({static_cast<std::int32_t>(160 + radius * std::cos(angle)),
                                static_cast<std::int32_t>(160 + radius * std::sin(angle))});
    }
    star->updateBounds();
    doc.adopt(std::move(star));
    addSegment<gpLine>(doc, 0, 150, 320, 170); // so the area reaches past the sides
    const bmpFile whole = exported({scaleIndex, 12, 96, false, 1 << 20});
    const bmpFile banded = exported({scaleIndex, 12, 96, false, 7});
    ASSERT_EQ(banded.bytes.size(), whole.bytes.size());
    int differences = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (banded.pixel(x, y) != whole.pixel(x, y) && ++differences <= 5)
          ADD_FAILURE() << "scale " << scaleIndex << " pixel " << x << "," << y;
    EXPECT_GT(inkOf(whole).right, inkOf(whole).left);
  }
}

// A surface that holds no picture beyond the one-pixel scratch of the label layout: it notes the
// sizes it is asked for and refuses them, so an export of any size stops before it renders.
class sizeNotingSurface : public rasterSurface {
public:
  drawingDevice* beginBand(int width, int height, devicePoint, int, int) override {
    asked.push_back({width, height});
    return width == 1 && height == 1 ? &scratch : nullptr;
  }
  void endBand() override {}
  std::span<const std::uint8_t> bgrRow(int) const override { return {}; }

  std::vector<std::pair<int, int>> asked;
  recordingDevice scratch;
};

TEST(bmpExportLimit, PicturesUpToTheFormatsLimitAreRenderedAndBiggerOnesRefused) {
  // The image size field counts 3 × width × height bytes, at most 2^32 - 1 - 54 with the headers.
  struct limitCase {
    std::int32_t width, height;
    bool fits;
  };
  const limitCase cases[] = {
      {32768, 43690, true},  {32768, 43691, false},  {32, 44739242, true}, {32, 44739243, false},
      {1431655744, 1, true}, {1431655776, 1, false}, {32, 0, false},
  };
  for (const limitCase& c : cases) {
    EXPECT_EQ(bmpCanHold(c.width, c.height), c.fits) << c.width << " x " << c.height;
    if (c.height == 0)
      continue;
    // A diagonal line whose bounds are the picture at 100% without a border.
    schematic doc;
    addSegment<gpLine>(doc, 0, 0, c.width, c.height);
    sizeNotingSurface surface;
    const auto path = std::filesystem::path(std::getenv("HOME")) / "limit.bmp";
    // Without the exports' own limit on the picture, which is far below the format's.
    bmpExportOptions options{1, 0, 96, false};
    options.limit = {INT64_MAX, INT64_MAX};
    EXPECT_FALSE(exportBmp(doc, path, options, surface));
    EXPECT_FALSE(std::filesystem::exists(path));
    const bool rendered = surface.asked.size() > 1;
    EXPECT_EQ(rendered, c.fits) << c.width << " x " << c.height;
    if (rendered) {
      EXPECT_EQ(surface.asked.back().first, c.width);
    }
  }
  EXPECT_FALSE(bmpCanHold(std::int64_t{1} << 31, 1));
}

TEST(pictureLimit, RefusesPicturesBeyondTheSideOrTheArea) {
  struct limitCase {
    std::int64_t width, height;
    bool within;
  };
  const limitCase cases[] = {
      {18000, 18000, true},
      {largestPictureSide, largestPicturePixels / largestPictureSide, true},
      {largestPictureSide, largestPicturePixels / largestPictureSide + 1, false},
      {largestPictureSide + 1, 1, false},
      {1, largestPictureSide + 1, false},
      {std::int64_t{1} << 40, std::int64_t{1} << 40, false}};
  for (const limitCase& c : cases)
    EXPECT_EQ(pictureWithinLimit(c.width, c.height, {}), c.within) << c.width << " x " << c.height;
}

// A text of size 2^31 - 1 is drawn no taller than the drawing space, and a picture beyond the
// limit is refused before anything is drawn: the export neither runs for minutes nor leaves a file.
TEST(pictureLimit, HugeTextsAndPicturesBeyondTheLimitEndAtOnce) {
  schematic doc;
  auto text = std::make_unique<gpText>();
  text->text = u"W";
  text->textSize = INT32_MAX;
  doc.adopt(std::move(text));
  qtRasterSurface surface;
  const auto plan = planRasterExport(doc, {1, 12, 96, false}, surface, false);
  ASSERT_TRUE(plan);
  EXPECT_LE(plan->height, 2 * 12 + 2 * largestShownTextSize);
  sizeNotingSurface noting;
  const auto path = std::filesystem::path(std::getenv("HOME")) / "huge.bmp";
  bmpExportOptions options{3, 12, 96, false};
  options.limit = {1000, 1000 * 1000};
  EXPECT_FALSE(exportBmp(doc, path, options, noting));
  EXPECT_EQ(noting.asked.size(), 1u); // the label layout's scratch only
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Stopped by its progress report, at once or midway, an export fails and leaves neither a file nor
// a temporary file beside it; a previous file of that name stays as it was.
TEST(exportProgress, AStoppedExportLeavesNothingBehind) {
  const auto folder = std::filesystem::path(std::getenv("HOME")) / "stopped";
  std::filesystem::create_directories(folder);
  for (const std::int64_t stopAt : {0, 1, 3}) {
    for (const bool previous : {false, true}) {
      schematic doc;
      addBandCrossingDrawing(doc);
      const auto path = folder / "stopped.bmp";
      if (previous)
        std::ofstream(path) << "old";
      std::int64_t reports = 0, lastDone = -1;
      bmpExportOptions options{3, 12, 96, false, 16};
      options.progress = [&](std::int64_t done, std::int64_t total) {
        EXPECT_GE(done, lastDone);
        EXPECT_LE(done, total);
        lastDone = done;
        return reports++ < stopAt;
      };
      qtRasterSurface surface;
      EXPECT_FALSE(exportBmp(doc, path, options, surface)) << stopAt;
      EXPECT_EQ(reports, stopAt + 1);
      std::string kept;
      EXPECT_EQ(readWholeFile(path, kept), previous) << stopAt;
      if (previous) {
        EXPECT_EQ(kept, "old");
      }
      std::filesystem::remove(path);
      EXPECT_TRUE(std::filesystem::is_empty(folder)) << stopAt << " " << previous;
    }
  }
  // Left alone, the report hears of every row by the end.
  schematic doc;
  addBandCrossingDrawing(doc);
  std::int64_t lastDone = -1, lastTotal = 0;
  bmpExportOptions options{1, 12, 96, false, 16};
  options.progress = [&](std::int64_t done, std::int64_t total) {
    lastDone = done;
    lastTotal = total;
    return true;
  };
  qtRasterSurface surface;
  EXPECT_TRUE(exportBmp(doc, folder / "whole.bmp", options, surface));
  EXPECT_EQ(lastDone, lastTotal);
  EXPECT_GT(lastTotal, 100);
}

} // namespace
