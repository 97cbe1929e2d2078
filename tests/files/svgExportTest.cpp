#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/atomicFile.h"
#include "files/rasterSurface.h"
#include "files/svgExport.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "model/version.h"
#include "support/recordingDevice.h"
#include "support/segments.h"

namespace {

// The file's text without its byte-order mark, as UTF-8 for readable failures; an empty string
// when the file is missing, has no little-endian mark or an odd length.
std::string exportedText(const std::filesystem::path& path) {
  std::string bytes;
  if (!readWholeFile(path, bytes) || bytes.size() % 2 != 0 || bytes.rfind("\xFF\xFE", 0) != 0)
    return {};
  std::string text;
  for (std::size_t k = 2; k < bytes.size(); k += 2) {
    const unsigned c =
        static_cast<unsigned char>(bytes[k]) | static_cast<unsigned char>(bytes[k + 1]) << 8;
    if (c < 0x80) {
      text.push_back(static_cast<char>(c));
    } else { // two-byte UTF-8 covers the Cyrillic letters the tests use
      text.push_back(static_cast<char>(0xC0 | c >> 6));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return text;
}

gpCircle& addCircle(schematic& doc, int x, int y, int radius, int clipX, int clipY) {
  auto c = std::make_unique<gpCircle>(x, y);
  c->radius = radius;
  c->clipX = static_cast<std::int8_t>(clipX);
  c->clipY = static_cast<std::int8_t>(clipY);
  c->updateBounds();
  gpCircle& added = *c;
  doc.adopt(std::move(c));
  return added;
}

gpText& addText(schematic& doc, int x, int y, std::u16string text, std::uint8_t align) {
  auto t = std::make_unique<gpText>();
  t->anchorX = x;
  t->anchorY = y;
  t->text = std::move(text);
  t->textAlign = align;
  gpText& added = *t;
  doc.adopt(std::move(t));
  return added;
}

// A surface whose scratch pictures are a recording device, on which characters are half the
// font's height wide.
class recordingSurface : public rasterSurface {
public:
  drawingDevice* beginBand(int, int, devicePoint, int, int) override { return &device; }
  void endBand() override {}
  std::span<const std::uint8_t> bgrRow(int) const override { return {}; }

  recordingDevice device;
};

class svgExport : public testing::Test {
protected:
  std::string exported(int border = 12) {
    EXPECT_TRUE(exportSvg(doc, path, {border}, surface));
    return exportedText(path);
  }
  // A golden file names the version as @KORVEL_VERSION@, so that a new version needs no new files.
  static std::string golden(const char* name) {
    std::string text = exportedText(std::filesystem::path(KORVEL_TEST_DATA) / "svg" / name);
    const std::string placeholder = "@KORVEL_VERSION@";
    if (const auto at = text.find(placeholder); at != std::string::npos)
      text.replace(at, placeholder.size(), KORVEL_VERSION_TEXT);
    return text;
  }

  schematic doc;
  recordingSurface surface;
  std::filesystem::path path = std::filesystem::path(std::getenv("HOME")) / "export.svg";
};

TEST_F(svgExport, WorkedLineExampleMatchesItsGoldenFile) {
  // Bounds (99, 99, 201, 101) with half the pen: 102 + 24 by 2 + 24 px, origin (87, 87).
  doc.fileName = u"/home/user/Worked.sch";
  addSegment<gpLine>(doc, 100, 100, 200, 100).width = 2;
  doc.primitives.back()->updateBounds();
  const std::string text = exported();
  EXPECT_NE(text.find(" width = \"126px\" height = \"26px\">\n"), std::string::npos);
  EXPECT_NE(text.find("<line x1=\"13\" y1=\"13\" x2=\"113\" y2=\"13\" "), std::string::npos);
  EXPECT_EQ(text, golden("workedLine.svg"));
}

TEST_F(svgExport, MixedDocumentMatchesItsGoldenFile) {
  doc.fileName = u"/home/user/RC stage.sch";
  constexpr colorRef blue = 0x00FF0000;
  addSegment<gpWire>(doc, 100, 100, 200, 100).text =
      u"IN"; // its label widens the bounds upwards
  addSegment<gpWire>(doc, 200, 100, 200, 160);
  addSegment<gpWire>(doc, 200, 100, 260, 100);
  for (auto& p : doc.primitives)
    p->color = blue;
  addCircle(doc, 300, 130, 20, 0, -50).color = 0;
  auto area = std::make_unique<gpArea>();
  area->vertices = {{100, 150}, {140, 150}, {120, 180}};
  area->color = 0x0000FF00;
  area->updateBounds();
  doc.adopt(std::move(area));
  addText(doc, 250, 40, u"R?", alignCentreX | alignBottom).autoNumber = 3;
  addText(doc, 100, 200, u"A&B<%", 0);
  doc.updateConnectivity(); // three wire ends meet at (200, 100)
  EXPECT_EQ(exported(), golden("rcStage.svg"));
}

TEST_F(svgExport, LabelsTakeTheColourOfTheLastTextBeforeThemAndCrossesTheOptionsColour) {
  // Each text's drawing sets the colour the labels after it are drawn in; black before any.
  const auto labelled = [&](int y, std::u16string label) {
    gpLineAbs& s = addSegment<gpWire>(doc.primitives, 100, y, 200, y);
    s.text = std::move(label);
    s.updateBounds();
  };
  labelled(100, u"first");
  addText(doc, 300, 100, u"R1", 0).color = 0x000000FF;
  labelled(200, u"second");
  addText(doc, 300, 200, u"C1", 0).color = 0x00FF0000;
  auto pin = makeSegment<gpPin>(100, 300, 200, 300);
  pin->text = u"third";
  pin->updateBounds();
  doc.adopt(std::move(pin));
  doc.updateConnectivity();
  ASSERT_TRUE(exportSvg(doc, path, {12, 0x00563412}, surface));
  const std::string text = exportedText(path);
  const auto labelColour = [&](const char* label) {
    const auto end = text.find(std::string(">") + label + "</text>");
    const auto fill = text.rfind("fill=\"", end);
    return end == std::string::npos || fill == std::string::npos ? std::string()
                                                                 : text.substr(fill + 6, 7);
  };
  EXPECT_EQ(labelColour("first"), "#000000");
  EXPECT_EQ(labelColour("second"), "#ff0000");
  EXPECT_EQ(labelColour("third"), "#0000ff");
  // Two open ends on each wire, one on the pin: two strokes each, in the colour asked for.
  std::size_t strokes = 0;
  for (auto at = text.find("stroke=\"#123456\" stroke-width=\"1\" />\n"); at != std::string::npos;
       at = text.find("stroke=\"#123456\"", at + 1))
    ++strokes;
  EXPECT_EQ(strokes, 10u);
  // The marks follow every primitive's own element, one per line as ever, and precede the end.
  EXPECT_LT(text.find("C1</text>"), text.find("first</text>"));
  EXPECT_LT(text.rfind("#123456"), text.find("</svg>"));
}

TEST_F(svgExport, FileIsLittleEndianUtf16WithLineFeedsAndNoFinalOne) {
  addSegment<gpLine>(doc, 10, 10, 20, 10);
  ASSERT_TRUE(exportSvg(doc, path, {0}, surface));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFE<\0?\0", 6));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("g\0>\0", 4)); // "</svg>" ends it
  const std::string text = exportedText(path);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find(" width = \"10px\" height = \"0px\">\n"), std::string::npos);
}

TEST_F(svgExport, ArcsWriteTheLargeArcFlagBeyondHalfACircle) {
  struct arcCase {
    int clipX, clipY;
    const char* path;
  };
  // Radius 20 at (100, 100), border 0: the picture starts at the left and top of the bounds,
  // which end at the cut line.
  const arcCase cases[] = {
      {50, 0, "<path d=\"M20,0 A20,20 0 0,0 20,40\""}, // the left half
      {75, 0, "<path d=\"M30,2 A20,20 0 1,0 30,37\""}, // three quarters across from the left
      {-75, 0, "<path d=\"M0,37 A20,20 0 1,0 0,2\""},  // from the right, bounds left at 90
      {0, 75, "<path d=\"M37,30 A20,20 0 1,0 2,30\""}, // from the top
  };
  for (const arcCase& c : cases) {
    doc.primitives.clear();
    addCircle(doc, 100, 100, 20, c.clipX, c.clipY);
    EXPECT_NE(exported(0).find(c.path), std::string::npos) << c.clipX << "," << c.clipY;
  }
}

TEST_F(svgExport, JunctionDotsFollowThePrimitivesShiftedLikeThem) {
  // Three T junctions along a wire: each has the wire's middle and a branch's end.
  addSegment<gpWire>(doc, 100, 100, 400, 100);
  for (int x : {150, 250, 350})
    addSegment<gpWire>(doc, x, 100, x, 150);
  doc.updateConnectivity();
  ASSERT_EQ(doc.junctions.size(), 3u);
  const std::string text = exported(12);
  EXPECT_NE(text.find("stroke-width=\"1\" />\n"
                      "<circle cx=\"62\" cy=\"12\" r=\"3\" />\n"
                      "<circle cx=\"162\" cy=\"12\" r=\"3\" />\n"
                      "<circle cx=\"262\" cy=\"12\" r=\"3\" />\n"
                      "</svg>"),
            std::string::npos)
      << text;
}

TEST_F(svgExport, TitleIsEscapedAndKeepsOtherCharacters) {
  doc.fileName = u"/home/user/R&D <\u0421\u0445\u0435\u043c\u0430>.sch";
  addSegment<gpLine>(doc, 0, 0, 10, 10);
  EXPECT_NE(exported().find("<title>R&amp;D &lt;Схема></title>\n"
                            "<desc>Created with Korvel v" KORVEL_VERSION_TEXT
                            " https://korvel.dev/dravik/</desc>\n"),
            std::string::npos);
}

TEST_F(svgExport, LaysOutTextsThatCountInTheBounds) {
  // A text read from a file has no bounds until it is laid out: "AB" at size 16 is 16 by 16.
  addSegment<gpLine>(doc, 100, 100, 110, 100);
  addText(doc, 200, 50, u"AB", 0);
  EXPECT_NE(exported(0).find(" width = \"116px\" height = \"50px\">\n"), std::string::npos);
}

TEST_F(svgExport, FailsWithoutWritingAndLeavesAnOldFileAlone) {
  std::ofstream(path) << "old";
  EXPECT_FALSE(exportSvg(doc, path, {12}, surface)); // an empty document has no bounds
  addSegment<gpLine>(doc, 0, 0, 10, 10);
  EXPECT_FALSE(exportSvg(doc, path, {-1}, surface));
  std::string kept;
  ASSERT_TRUE(readWholeFile(path, kept));
  EXPECT_EQ(kept, "old");
  EXPECT_FALSE(exportSvg(doc, path.parent_path() / "missing" / "export.svg", {12}, surface));
}

} // namespace
