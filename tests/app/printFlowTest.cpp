#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>

#include "app/printFlow.h"
#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "platform/sheetDrawing.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "support/pdfReadBack.h"

namespace fs = std::filesystem;

namespace {

// A folder under HOME holding long.sch, one wire 2000 units (20.8 inches at actual size) long under
// the description; the program's texts are loaded and the folder is the documents folder.
fs::path folderWithLongWire(const std::string& name, const std::string& description) {
  application().instance = programResources();
  const fs::path folder = fs::path(std::getenv("HOME")) / name;
  fs::create_directories(folder);
  setDocumentsFolder(folder.u16string());
  EXPECT_TRUE(writeFileAtomically(folder / "long.sch",
                                  "KV5F v1.1.0\n" + description + "\nw;0;0;100;100;2100;100;1:\n"));
  return folder;
}

// Printing goes through a real QPrinter writing PDF, read back by poppler: the number of pages a
// scale needs on A4 with 10 mm margins (190 mm across), and each page's title block.
TEST(printDocument, FitsOrTilesTheDrawingOverPagesWithTheirSheetNumbers) {
  const fs::path folder = folderWithLongWire("print", "Bench");
  schematic document;
  ASSERT_TRUE(openDocument(document, (folder / "long.sch").u16string()).opened());

  struct printCase {
    sheetOptions options;
    int pages;
    const char* lastSheet; // "" without a title block
  };
  for (const printCase& c : {printCase{{false, 0}, 1, ""},
                             {{true, 0}, 1, "1/1"},
                             {{false, 100}, 3, ""},
                             {{false, 50}, 2, ""},
                             {{true, 100}, 3, "3/3"},
                             {{false, 10}, 1, ""}}) {
    const std::string label =
        std::to_string(c.options.scalePercent) + (c.options.titleBlock ? " framed" : "");
    const QString pdf = QString::fromStdString((folder / "printed.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    ASSERT_TRUE(printDocument(document, printer, c.options)) << label;
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(c.pages))))
        << label << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << label;
    // Each page shows only its own part of the drawing: nothing reaches into the margins.
    const QString pages = QString::fromStdString((folder / "page").string());
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "72", "-png", pdf, pages}), 0);
    for (int page = 1; page <= c.pages; ++page) {
      const QImage picture(pages + QStringLiteral("-%1.png").arg(page));
      ASSERT_FALSE(picture.isNull()) << label << " page " << page;
      const QRect ink = inkBounds(picture);
      EXPECT_FALSE(ink.isEmpty()) << label << " page " << page;
      EXPECT_GE(ink.left(), 27) << label << " page " << page;
      EXPECT_GE(ink.top(), 27) << label << " page " << page;
      EXPECT_GE(picture.width() - 1 - ink.right(), 27) << label << " page " << page;
      EXPECT_GE(picture.height() - 1 - ink.bottom(), 27) << label << " page " << page;
      if (c.options.titleBlock) {
        // Between the drawing's part and the frame (5 mm) the page stays white, although the
        // wire goes on to the next page: the part is cut at its own edges.
        // The wire runs along the top of the part; the title block lies far below.
        const QRect gap(picture.width() - 28 - 12, 31, 9, picture.height() / 2);
        EXPECT_TRUE(inkBounds(picture.copy(gap)).isEmpty()) << label << " page " << page;
      }
    }
    const QString words = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (*c.lastSheet) {
      EXPECT_TRUE(words.contains(QString::fromLatin1(c.lastSheet))) << label;
      EXPECT_TRUE(words.contains(QStringLiteral("Bench"))) << label;
      EXPECT_TRUE(words.contains(QStringLiteral("long"))) << label;
    } else {
      EXPECT_FALSE(words.contains(QStringLiteral("Sheet"))) << label;
    }
  }

  {
    // A progress report may stop a print: it fails (and the job is abandoned where the printer can
    // abandon one; a PDF file cannot).
    const QString pdf = QString::fromStdString((folder / "stopped.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    int reports = 0;
    EXPECT_FALSE(printDocument(document, printer, {false, 100}, [&](std::int64_t, std::int64_t) {
      ++reports;
      return false;
    }));
    EXPECT_GT(reports, 0);
  }

  schematic empty;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((folder / "empty.pdf").string()));
  EXPECT_FALSE(printDocument(empty, printer, {}));
  EXPECT_FALSE(fs::exists(folder / "empty.pdf"));
  fs::remove_all(folder);
}

} // namespace

// The planned pages of a 992 x 492 unit drawing, 1000 x 500 with the margin for open ends' crosses
// round it, on a printable area of 100 x 100 mm (3.94 in).
TEST(planSheets, ChoosesTheResolutionThatGivesTheScaleAndCountsThePages) {
  picturePlan picture{{0, 0, 992, 492}, 256, 0, 992, 492};
  struct planCase {
    sheetOptions options;
    int resolution, columns, rows;
  };
  // Resolutions below 600 dpi at one dot per unit are drawn at 2, 4 or 8 dots per unit.
  for (const planCase& c : {planCase{{false, 0}, 254 * 4, 1, 1}, // fitted: 1000 units in 100 mm
                            {{false, 100}, 96 * 8, 3, 2},        // 10.4 x 5.2 in on 3.94 in pages
                            {{false, 200}, 48 * 8, 6, 3},
                            {{false, 800}, 12 * 8, 22, 11},
                            {{false, 5}, 960, 1, 1}}) { // held at the smallest scale
    const sheetPlan plan = planSheets(picture, QSizeF(100, 100), c.options);
    EXPECT_EQ(plan.resolution, c.resolution) << c.options.scalePercent;
    EXPECT_EQ(plan.columns, c.columns) << c.options.scalePercent;
    EXPECT_EQ(plan.rows, c.rows) << c.options.scalePercent;
  }
  // A tiny drawing fitted to the page is enlarged at most to the largest scale, and centred.
  const sheetPlan tiny = planSheets({{0, 0, 2, 2}, 256, 0, 2, 2}, QSizeF(100, 100), {});
  EXPECT_EQ(tiny.resolution, 12 * 8);
  EXPECT_EQ(tiny.zoom, 256 * 8);
  EXPECT_EQ(tiny.offsetX, (tiny.areaWidth - 10 * 8) / 2);
  // The title block takes the bottom of the frame; the drawing area stays above it.
  const sheetPlan framed = planSheets(picture, QSizeF(297, 210), {true, 0});
  EXPECT_LE(framed.drawingArea.bottom(), framed.titleBlock.top());
  EXPECT_TRUE(framed.frame.adjusted(-0.01, -0.01, 0.01, 0.01).contains(framed.titleBlock));
  EXPECT_GT(framed.drawingArea.width(), 2000);
}

namespace {

// The preview shows the pages with the drawing's choices above them: each choice has an
// accessible name, and changing one redraws the pages (a scale too large for one page tiles it).
TEST(printPreviewFlow, ShowsThePagesWithTheChoicesThatRedrawThem) {
  const fs::path folder = folderWithLongWire("preview", "");
  schematic document;
  ASSERT_TRUE(openDocument(document, (folder / "long.sch").u16string()).opened());
  sheetOptions choices;

  int pagesFitted = 0, pagesAtFullSize = 0;
  QStringList names;
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    pagesFitted = pages->pageCount();
    for (QWidget* control : preview->findChildren<QWidget*>())
      if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control) ||
          qobject_cast<QSpinBox*>(control))
        names << control->accessibleName();
    for (QRadioButton* choice : preview->findChildren<QRadioButton*>())
      if (choice->text() == QStringLiteral("Scale"))
        choice->setChecked(true); // 100% at first
    QCoreApplication::processEvents();
    pagesAtFullSize = pages->pageCount();
    preview->reject();
  });
  printPreviewFlow(nullptr, document, choices);

  EXPECT_EQ(pagesFitted, 1);
  EXPECT_EQ(pagesAtFullSize, 3); // 20.8 inches on A4 or Letter, upright
  EXPECT_EQ(names, (QStringList{QStringLiteral("Fit to page"), QStringLiteral("Scale"),
                                QStringLiteral("Scale"), QStringLiteral("Frame and title block")}));
  EXPECT_EQ(choices.scalePercent, 100);
  fs::remove_all(folder);
}

} // namespace

namespace {

// Print... goes through Qt's print dialog, whose Drawing page holds the same choices; what is
// chosen there is printed (here to a PDF file) and kept for the next print.
TEST(printFlow, PrintsWithTheChoicesOfTheDialogsDrawingPage) {
  // Accepting the dialog prints on the printer it shows first: only where that is a file.
  if (!QPrinterInfo::availablePrinters().isEmpty())
    GTEST_SKIP() << "this machine has printers; the test would print on one";
  const fs::path folder = folderWithLongWire("printed", "");
  schematic document;
  ASSERT_TRUE(openDocument(document, (folder / "long.sch").u16string()).opened());
  sheetOptions choices;
  const QString pdf = QString::fromStdString((folder / "out.pdf").string());

  bool tabFound = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (QWidget* page : dialog->findChildren<QWidget*>())
      tabFound = tabFound || page->windowTitle() == QStringLiteral("Drawing");
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("Frame and title block"))
        box->setChecked(true);
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(pdf);
    dialog->done(QDialog::Accepted);
  });
  printFlow(nullptr, document, choices);

  EXPECT_TRUE(tabFound);
  EXPECT_TRUE(choices.titleBlock);
  if (QFileInfo::exists(pdf)) {
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("1/1")));
  } else {
    ADD_FAILURE() << "nothing printed to " << pdf.toStdString();
  }
  fs::remove_all(folder);
}

} // namespace
