/*
 * Checks a document properties screen, which counts primitives and edits the description, and an
 * about screen, which lists a few lines around one link. Both are built over the fixture's plain
 * widget and painted into a throwaway image. The properties screen writes the description back
 * when it is destroyed, so its tests close a scope before they look at the document. The about
 * screen takes its texts from the application's title and language pack when it is built, so those
 * are set first, and its line rectangles are read after a paint.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include "base/stringIds.h"
#include "files/svgExport.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "screens/scrAbout.h"
#include "screens/scrProperty.h"
#include "screensInEnglish.h"
#include "services/application.h"
#include "services/resources.h"
#include "support/recordingOpener.h"
#include "support/segments.h"

namespace {

using scrPropertyTest = screensInEnglish;

TEST_F(scrPropertyTest, CountsThePrimitivesOfEachKind) {
  schematic document;
  EXPECT_EQ(statisticsText(document), u"Total on the schematic: 0 objects,\r\nlines:\t0\tpins:\t0\t"
                                      u"wires:\t0\tcircles:\t0\tareas:\t0\ttexts:\t0");
  for (int k = 0; k < 3; ++k)
    addSegment<gpWire>(document, 0, 16 * k, 32, 16 * k);
  addSegment<gpPin>(document, 0, 100, 16, 100);
  addSegment<gpPin>(document, 0, 200, 16, 200);
  document.adopt(std::make_unique<gpText>());
  // Three wires, two pins and one text make the total of 6; kinds that do not occur are still
  // listed with 0.
  EXPECT_EQ(statisticsText(document), u"Total on the schematic: 6 objects,\r\nlines:\t0\tpins:\t2\t"
                                      u"wires:\t3\tcircles:\t0\tareas:\t0\ttexts:\t1");
}

TEST_F(scrPropertyTest, LeavingStoresTheDescriptionAsOneLineOfTheCodePage) {
  schematic document;
  {
    // The inner scope matters: the description is stored as the screen goes away, so the checks
    // must come after the closing brace.
    scrProperty properties(document, area);
    paint(properties);
    EXPECT_TRUE(properties.descriptionField().toPlainText().isEmpty());
    EXPECT_TRUE(properties.statisticsField().isReadOnly());
    QTest::keyClicks(&properties.descriptionField(), "Amp");
    QTest::keyClick(&properties.descriptionField(), Qt::Key_Return); // a description is one line
    // Pasted text does not pass through the key handling, so its line break is tested separately.
    // It ends up as a single space between the word and the euro sign.
    properties.descriptionField().insertPlainText(QString::fromUtf8(" Усилитель\n€ ✓"));
  }
  // The bytes are Windows-1251, where the euro sign is 0x88. The check mark has no code there and
  // becomes a question mark, which is also what the reopened screen shows.
  const std::string expected = "Amp \xD3\xF1\xE8\xEB\xE8\xF2\xE5\xEB\xFC \x88 ?";
  EXPECT_EQ(document.description, expected);
  EXPECT_FALSE(document.clean);

  // The flag is set by hand so that the second visit starts from a clean document and shows that
  // leaving without an edit does not mark it changed.
  document.clean = true;
  {
    scrProperty again(document, area);
    EXPECT_EQ(again.descriptionField().toPlainText(), QString::fromUtf8("Amp Усилитель € ?"));
  }
  EXPECT_TRUE(document.clean); // nothing changed
}

using scrAboutTest = screensInEnglish;

TEST_F(scrAboutTest, ShowsFourLinesWhenThePackHasNoExtraLine) {
  application().windowTitle = u"Korvel v1.1.105";
  scrAbout about(area);
  ASSERT_EQ(about.lines().size(), 4u);
  EXPECT_EQ(about.lines()[0], "Korvel v1.1.105");
  EXPECT_EQ(about.lines()[1], QString::fromStdU16String(loadString(stringAboutNotice)));
  EXPECT_EQ(about.lines()[3], "Electronic circuit editor");
  EXPECT_TRUE(area.accessibleDescription().contains("Electronic circuit editor"));

  // The pack is a copy of the English table with two entries replaced, so the other texts stay
  // English. The extra line is appended as a fifth row only because this pack supplies it.
  resourceTable pack = application().instance;
  pack.strings[stringAboutNotice] = u"Свободная программа";
  pack.strings[stringExtraAboutLine] = u"Перевод";
  application().languagePack = pack;
  scrAbout russian(area);
  ASSERT_EQ(russian.lines().size(), 5u);
  EXPECT_EQ(russian.lines()[1], QString::fromUtf8("Свободная программа"));
  EXPECT_EQ(russian.lines()[4], QString::fromUtf8("Перевод"));
}

TEST_F(scrAboutTest, OnlyATapOnTheLinkOpensIt) {
  recordingOpener opener;
  scrAbout about(area);
  paint(about);
  // The rectangles are taken after the paint. Row 2 is the link, so the taps below cover the icon,
  // each other row and the empty space under the last one.
  const auto& rows = about.lineRects();
  ASSERT_EQ(rows.size(), 4u);
  for (const QPoint& tap : {about.iconRect().center(), rows[0].center(), rows[1].center(),
                            rows[3].center(), QPoint(100, rows[3].bottom() + 40)})
    about.onPointer(tap.x(), tap.y(), 'u'); // the icon, the title, the notice, the description
  EXPECT_TRUE(opener.opened.empty());
  // A pen-down on the link does nothing yet; the pen-up at the same place opens it.
  about.onPointer(rows[2].center().x(), rows[2].center().y(), 'd');
  EXPECT_TRUE(opener.opened.empty());
  about.onPointer(rows[2].center().x(), rows[2].center().y(), 'u');
  ASSERT_EQ(opener.opened.size(), 1u);
  // Return opens the link without any pointer position, which brings the count to two.
  about.onKeyDown(Qt::Key_Return);
  EXPECT_EQ(opener.opened.size(), 2u);
}

// The link shows and opens the one home page every exported drawing names too.
TEST_F(scrAboutTest, TheLinkIsTheHomePageTheSvgExportNames) {
  recordingOpener opener;
  scrAbout about(area);
  // The row holds more than its visible words: only the part before the first tab is shown.
  EXPECT_EQ(about.lines()[2].section(u'\t', 0, 0), "korvel.dev/dravik");
  about.onKeyDown(Qt::Key_Return);
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].toString().toStdString(), homePageAddress);
}

// In the Russian pack's longer texts, in the 480-pixel window and in the narrow upright one,
// every line is whole: inside the window, below the icon, clear of the next line, and tall
// enough for the rows its words wrap onto.
TEST_F(scrAboutTest, EveryLineFitsTheWindowInRussian) {
  application().languagePack = readResourceFile(KORVEL_PROGRAM_DIR "/lexi0419.json");
  ASSERT_TRUE(application().languagePack);
  application().windowTitle = u"Korvel v1.1.105";
  for (const int width : {480, 240}) {
    area.resize(width, 640);
    // A new screen is built for each width, after the resize.
    scrAbout about(area);
    paint(about);
    const QFontMetrics metrics(area.font());
    ASSERT_EQ(about.lineRects().size(), about.lines().size());
    // Starts at the icon's bottom edge and then follows each row's bottom, so one strict
    // comparison covers both the gap below the icon and overlap between neighbouring rows.
    int above = about.iconRect().bottom();
    EXPECT_TRUE(QRect(0, 0, width, 640).contains(about.iconRect())) << width;
    for (std::size_t k = 0; k < about.lines().size(); ++k) {
      const QRect row = about.lineRects()[k];
      const QString shown = about.lines()[k].section(u'\t', 0, 0);
      // With word wrap the metrics keep to the row's width and grow downwards. A text that needs
      // two lines therefore yields a taller rectangle, and a row with height for only one line
      // fails to contain it.
      const QRect needed = metrics.boundingRect(row, Qt::AlignHCenter | Qt::TextWordWrap, shown);
      EXPECT_TRUE(row.contains(needed)) << width << " " << shown.toStdString();
      EXPECT_TRUE(QRect(0, 0, width, 640).contains(row)) << width << " " << shown.toStdString();
      EXPECT_GT(row.top(), above) << width << " " << shown.toStdString();
      above = row.bottom();
    }
  }
  // The application object outlives the test, so the Russian pack is taken out again.
  application().languagePack.reset();
}

} // namespace
