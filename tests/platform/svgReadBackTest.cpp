// Exported SVG files open without a complaint in two independent readers, Qt's renderer and
// librsvg's rsvg-convert, and show the drawing where it belongs.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/svgExport.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/qtRasterSurface.h"
#include "support/segments.h"
#include "support/svgRendering.h"

namespace {

// Collects what Qt's SVG module reports while a file is read.
class svgMessages {
public:
  svgMessages() : previous_(qInstallMessageHandler(&svgMessages::collect)) { messages().clear(); }
  ~svgMessages() { qInstallMessageHandler(previous_); }
  svgMessages(const svgMessages&) = delete;
  svgMessages& operator=(const svgMessages&) = delete;

  static std::vector<std::string>& messages() {
    static std::vector<std::string> collected;
    return collected;
  }

private:
  static void collect(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QString(context.category).startsWith(QStringLiteral("qt.svg")))
      messages().push_back(text.toStdString());
  }
  QtMessageHandler previous_;
};

// The file as Qt's renderer draws it at its own size; a null image when it cannot be read.
QImage renderedByQt(const std::filesystem::path& path) {
  const svgMessages messages;
  const QImage image = svgDrawnByQt(path);
  for (const std::string& m : svgMessages::messages())
    ADD_FAILURE() << path << ": " << m;
  return image;
}

// The file as rsvg-convert draws it; a null image when it fails or says anything.
QImage renderedByRsvg(const std::filesystem::path& path) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  if (program.isEmpty()) {
    ADD_FAILURE() << "rsvg-convert is missing: scripts/install-deps.sh installs it";
    return {};
  }
  // The picture goes to the scratch home, whatever folder the file is read from.
  std::filesystem::path png = std::filesystem::path(std::getenv("HOME")) / path.filename();
  png += ".png";
  QByteArray errors;
  const QImage image = svgDrawnByRsvg(program, path, png, errors);
  EXPECT_TRUE(errors.isEmpty()) << path << ": " << errors.toStdString();
  return image;
}

bool isDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

void addCircle(schematic& doc, int x, int y, int clipX, int clipY) {
  auto c = std::make_unique<gpCircle>(x, y);
  c->radius = 20;
  c->clipX = static_cast<std::int8_t>(clipX);
  c->clipY = static_cast<std::int8_t>(clipY);
  c->updateBounds();
  doc.adopt(std::move(c));
}

void addText(schematic& doc, int x, int y, std::u16string text, std::uint8_t align, int angle) {
  auto t = std::make_unique<gpText>();
  t->anchorX = x;
  t->anchorY = y;
  t->text = std::move(text);
  t->textAlign = align;
  t->textAngle = angle;
  doc.adopt(std::move(t));
}

// Every kind of element the export writes, with the awkward cases among them: an arc whose ends
// coincide, a text with nothing but markup characters, a turned text, Cyrillic, a junction.
void buildEveryKind(schematic& doc) {
  doc.fileName = u"/home/user/R&D <\u0421\u0445\u0435\u043c\u0430>.sch";
  addSegment<gpWire>(doc, 100, 100, 200, 100).text = u"NET&1";
  addSegment<gpWire>(doc, 200, 100, 200, 160);
  addSegment<gpWire>(doc, 200, 100, 260, 100);
  addSegment<gpPin>(doc, 260, 100, 290, 100).text = u"R?";
  addSegment<gpLine>(doc, 100, 200, 300, 240).width = 5;
  addCircle(doc, 350, 100, 0, 0);
  addCircle(doc, 350, 160, 50, 0);
  addCircle(doc, 350, 220, 0, -75);
  addCircle(doc, 420, 100, 100, 0);
  addCircle(doc, 420, 160, 50, 50);
  auto area = std::make_unique<gpArea>();
  area->vertices = {{100, 260}, {140, 260}, {120, 290}};
  area->updateBounds();
  doc.adopt(std::move(area));
  addText(doc, 450, 250, u"<&>%\"'", alignCentreX | alignBottom, 0);
  addText(doc, 480, 100, u"\u0421\u0445\u0435\u043c\u0430 R?", alignRight | alignCentreY, 90);
  doc.updateConnectivity();
  doc.numberTexts();
}

TEST(svgReadBack, GoldenFilesOpenInBothReaders) {
  const std::filesystem::path folder = std::filesystem::path(KORVEL_TEST_DATA) / "svg";
  for (const char* name : {"workedLine.svg", "rcStage.svg"}) {
    EXPECT_FALSE(renderedByQt(folder / name).isNull()) << name;
    EXPECT_FALSE(renderedByRsvg(folder / name).isNull()) << name;
  }
}

TEST(svgReadBack, BothReadersDrawTheWorkedLineWhereItBelongs) {
  // The line runs from (13, 13) to (113, 13), two px wide, in a 126 × 26 picture.
  schematic doc;
  addSegment<gpLine>(doc, 100, 100, 200, 100).width = 2;
  doc.primitives.back()->updateBounds();
  const auto path = std::filesystem::path(std::getenv("HOME")) / "line.svg";
  qtRasterSurface surface;
  ASSERT_TRUE(exportSvg(doc, path, {12}, surface));
  for (const QImage& image : {renderedByQt(path), renderedByRsvg(path)}) {
    ASSERT_EQ(image.size(), QSize(126, 26));
    EXPECT_TRUE(isDark(image, 60, 13));
    EXPECT_TRUE(isDark(image, 15, 13));
    EXPECT_FALSE(isDark(image, 60, 9));
    EXPECT_FALSE(isDark(image, 60, 17));
    EXPECT_FALSE(isDark(image, 8, 13));
    EXPECT_FALSE(isDark(image, 118, 13));
  }
}

TEST(svgReadBack, EveryKindOfElementOpensInBothReaders) {
  schematic doc;
  buildEveryKind(doc);
  ASSERT_FALSE(doc.junctions.empty());
  const auto path = std::filesystem::path(std::getenv("HOME")) / "every kind.svg";
  // The export lays the labels out on the platform's own device.
  qtRasterSurface surface;
  ASSERT_TRUE(exportSvg(doc, path, {12}, surface));
  const QImage byQt = renderedByQt(path);
  const QImage byRsvg = renderedByRsvg(path);
  ASSERT_FALSE(byQt.isNull());
  ASSERT_FALSE(byRsvg.isNull());
  EXPECT_EQ(byQt.size(), byRsvg.size());
}

} // namespace
