#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "files/atomicFile.h"
#include "files/bmpExport.h"
#include "files/nativeFile.h"
#include "files/pngExport.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "platform/pdfExport.h"
#include "platform/qtRasterSurface.h"
#include "support/segments.h"

namespace fs = std::filesystem;

namespace {

// The worked example (lines, wires, a pin with its label, a circle, a numbered text, an area),
// exported the three raster-comparable ways and read back with readers that are not ours.
class pictureExport : public testing::Test {
protected:
  void SetUp() override {
    std::string bytes;
    ASSERT_TRUE(readWholeFile(KORVEL_TEST_DATA "/sch/workedExample.sch", bytes));
    ASSERT_TRUE(loadDocument(doc, bytes));
    doc.updateConnectivity();
  }
  QImage bmp(const bmpExportOptions& options) {
    EXPECT_TRUE(exportBmp(doc, folder / "a.bmp", options, surface));
    return QImage(QString::fromStdString((folder / "a.bmp").string()));
  }
  QImage png(const bmpExportOptions& options) {
    EXPECT_TRUE(exportPng(doc, folder / "a.png", options, surface));
    return QImage(QString::fromStdString((folder / "a.png").string()));
  }
  // The PDF's page rendered by poppler at one dot per document unit, without smoothing.
  QImage pdfPage(const pdfExportOptions& options) {
    EXPECT_TRUE(exportPdf(doc, folder / "a.pdf", options));
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty()) {
      ADD_FAILURE() << "pdftoppm is missing: scripts/install-deps.sh installs poppler-utils";
      return {};
    }
    const QString pdf = QString::fromStdString((folder / "a.pdf").string());
    const QString page = QString::fromStdString((folder / "page").string());
    EXPECT_EQ(QProcess::execute(renderer, {"-r", "96", "-png", "-singlefile", "-aa", "no",
                                           "-aaVector", "no", pdf, page}),
              0);
    return QImage(page + ".png");
  }

  schematic doc;
  qtRasterSurface surface;
  fs::path folder = fs::path(std::getenv("HOME"));
};

bool isInk(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
         (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

// The share of a's ink pixels that b has ink within one pixel of.
double inkFoundNearby(const QImage& a, const QImage& b) {
  int ink = 0, found = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!isInk(a, x, y))
        continue;
      ++ink;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = isInk(b, x + dx, y + dy);
      found += near;
    }
  return ink == 0 ? 0 : static_cast<double>(found) / ink;
}

// The PNG is the BMP's picture pixel for pixel, at every scale and whatever the bands, only
// without the BMP's rounding of the width; its resolution is in its physical-size chunk.
TEST_F(pictureExport, PngHasTheBmpsPixels) {
  struct pngCase {
    int scale, border, dpi, bandRows;
    QSize size;
  };
  // The drawing's bounds are 333 × 372 units.
  for (const pngCase& c :
       {pngCase{0, 12, 96, 0, {190, 210}}, pngCase{1, 0, 300, 7, {333, 372}},
        pngCase{2, 5, 72, 64, {676, 754}}, pngCase{3, 12, 96, 1, {1356, 1512}}}) {
    const bmpExportOptions options{c.scale, c.border, c.dpi, false, c.bandRows};
    const QImage fromPng = png(options);
    const QImage fromBmp = bmp({c.scale, c.border, c.dpi, false, 0});
    ASSERT_EQ(fromPng.size(), c.size) << c.scale;
    EXPECT_EQ(fromBmp.height(), c.size.height());
    EXPECT_EQ(fromBmp.width(), (c.size.width() + 31) / 32 * 32);
    EXPECT_EQ(fromPng.dotsPerMeterX(), static_cast<int>(c.dpi * 39.37)) << c.scale;
    EXPECT_EQ(fromPng.copy(QRect(QPoint(0, 0), c.size)).convertToFormat(QImage::Format_RGB32),
              fromBmp.copy(QRect(QPoint(0, 0), c.size)).convertToFormat(QImage::Format_RGB32))
        << c.scale;
  }
}

// The PDF page, rendered by another program at one dot per unit, is the size of the drawing with
// its margin (rounded up to whole points, 3/4 of a unit each) and shows what the BMP at 100%
// shows, give or take a pixel of rasterising.
TEST_F(pictureExport, PdfPageMatchesTheBmpAtActualSize) {
  for (const int border : {12, 0}) {
    const QImage page = pdfPage({border, false});
    const QImage picture = bmp({1, border, 96, false, 0});
    ASSERT_FALSE(page.isNull()) << border;
    const auto dots = [](int units) { return ((units * 3 + 3) / 4 * 4 + 2) / 3; };
    EXPECT_EQ(page.size(), QSize(dots(333 + 2 * border), dots(372 + 2 * border))) << border;
    const QImage drawn = picture.copy(QRect(0, 0, 333 + 2 * border, 372 + 2 * border));
    EXPECT_GT(inkFoundNearby(drawn, page), 0.97) << border;
    EXPECT_GT(inkFoundNearby(page, drawn), 0.97) << border;
  }
}

TEST_F(pictureExport, EmptyDocumentsAndBadBordersExportNothing) {
  schematic empty;
  EXPECT_FALSE(exportPng(empty, folder / "e.png", {}, surface));
  EXPECT_FALSE(exportPdf(empty, folder / "e.pdf", {}));
  EXPECT_FALSE(exportPdf(doc, folder / "e.pdf", {-1, false}));
  EXPECT_FALSE(fs::exists(folder / "e.png") || fs::exists(folder / "e.pdf"));
}

} // namespace
