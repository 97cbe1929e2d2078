#include "screens/scrCalculator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <optional>

#include "base/stringIds.h"
#include "calculator/colorCode.h"
#include "platform/resourceTableReader.h"
#include "screens/resistorPage.h"
#include "screens/standardValuesPage.h"
#include "services/application.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

// A calculator page in a plain widget, in English, with its pictures beside the program. Repaint
// requests are counted.
class scrCalculatorTest : public testing::Test {
protected:
  scrCalculatorTest() {
    application().instance = programResources();
    application().programFolderPath = KORVEL_PROGRAM_DIR;
    client.resize(480, 600);
    setRepaintHandler(this, [this](bool erase) { erased += erase ? 1 : 0, ++repaints; });
  }
  ~scrCalculatorTest() override { releaseRepaintHandler(this); }

  scrCalculator& open(int page) {
    calculator.reset();
    calculator.emplace(page, client);
    return *calculator;
  }
  // Types text into a row, replacing what it held, as the user does.
  void type(int row, const QString& text, int prefix = 4) {
    QLineEdit* field = calculator->edit(row);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    calculator->unit(row)->setCurrentIndex(prefix);
  }
  QImage paint() {
    QImage picture(client.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    calculator->paint(painter, picture.width(), picture.height());
    return picture;
  }
  QString text(int row) const { return calculator->edit(row)->text(); }
  int prefix(int row) const { return calculator->unit(row)->currentIndex(); }
  QString description() const { return client.accessibleDescription(); }

  QWidget client;
  std::optional<scrCalculator> calculator;
  int repaints = 0;
  int erased = 0;
};

struct input {
  QString text;
  int prefix;
};

struct formulaCase {
  int page;
  int resultRow;
  input first, second; // the two rows other than the result row, in order
  QString result;
  int resultPrefix;
};

TEST_F(scrCalculatorTest, ATickComputesTheResultRowFromWhatWasTyped) {
  const formulaCase cases[] = {
      {0, 2, {"1", 3}, {"1", 3}, "500.000000", 4}, // R1 and R2 1 kΩ
      {0, 0, {"150", 4}, {"100", 4}, "300.000000", 4},
      {2, 2, {"1", 6}, {"1", 5}, "5.032921", 3},    // C 1 uF, L 1 mH: kHz
      {4, 2, {"5", 4}, {"20", 5}, "250.000000", 4}, // U 5 V, I 20 mA
      {4, 2, {"2,5", 4}, {"1", 4}, "2.500000", 4},  // a comma is a decimal point
      {5, 2, {"1", 6}, {"50", 4}, "3.183099", 3},   // C 1 uF at 50 Hz
  };
  for (const formulaCase& c : cases) {
    SCOPED_TRACE(c.page * 10 + c.resultRow);
    open(c.page).selectResult(c.resultRow);
    const int firstRow = c.resultRow == 0 ? 1 : 0;
    const int secondRow = c.resultRow == 2 ? 1 : 2;
    type(firstRow, c.first.text, c.first.prefix);
    type(secondRow, c.second.text, c.second.prefix);
    calculator->recalcTick();
    EXPECT_EQ(text(c.resultRow), c.result);
    EXPECT_EQ(prefix(c.resultRow), c.resultPrefix);
    EXPECT_EQ(text(firstRow), c.first.text); // the inputs stay as typed
  }
}

TEST_F(scrCalculatorTest, ARowThatGivesNoValueEmptiesTheResultRow) {
  open(4);
  type(0, "5");
  type(1, "20", 5);
  calculator->recalcTick();
  ASSERT_EQ(text(2), "250.000000");
  type(1, "0"); // a division by zero
  calculator->recalcTick();
  EXPECT_EQ(text(2), "");
  type(1, "20", 5);
  calculator->recalcTick();
  ASSERT_EQ(text(2), "250.000000");
  type(0, "");
  calculator->recalcTick();
  EXPECT_EQ(text(2), "");
  EXPECT_EQ(text(1), "20");
  EXPECT_EQ(prefix(1), 5);
}

TEST_F(scrCalculatorTest, ARepaintRecomputesSoThatAChangedUnitCounts) {
  open(0);
  type(0, "1");
  type(1, "1");
  calculator->recalcTick(); // for the first row typed in
  calculator->recalcTick(); // and for the second
  ASSERT_EQ(text(2), "500.000000");
  ASSERT_EQ(prefix(2), 5); // 0.5 Ω shows in mΩ
  calculator->unit(0)->setCurrentIndex(3);
  calculator->unit(1)->setCurrentIndex(3);
  calculator->recalcTick(); // nothing typed, nothing painted: no change
  EXPECT_EQ(prefix(2), 5);
  paint();
  calculator->recalcTick();
  EXPECT_EQ(text(2), "500.000000");
  EXPECT_EQ(prefix(2), 4);
}

TEST_F(scrCalculatorTest, ATapOnARowMakesItTheResultRowAndMovesTheMarker) {
  open(0);
  const int step = (3 * calculator->rowHeight()) / 2;
  const int top = calculator->top();
  calculator->onPointer(20, top - step - 2, 'u'); // on the picture, above the rows
  calculator->onPointer(20, top + step + 3, 'd'); // only a pen-up counts
  EXPECT_EQ(calculator->resultRow(), 2);
  repaints = 0;
  calculator->onPointer(20, top + step + 3, 'u');
  EXPECT_EQ(calculator->resultRow(), 1);
  EXPECT_EQ(repaints, 1);
  // The highlighted marker sits right of the second row's field, no longer beside the third.
  const QImage picture = paint();
  const QColor highlight = client.palette().color(QPalette::Active, QPalette::Highlight);
  const auto markerAt = [&](int row) {
    return picture.pixelColor(250, calculator->rowTop(row) + calculator->rowHeight() / 2);
  };
  EXPECT_EQ(markerAt(1), highlight);
  EXPECT_EQ(markerAt(2), QColor(Qt::white));
  // A result typed into the new result row is overwritten: R2 from R1 and R all.
  type(0, "300");
  type(2, "100");
  calculator->recalcTick();
  EXPECT_EQ(text(1), "150.000000");
}

TEST_F(scrCalculatorTest, APageShowsItsPictureOrSaysThatTheFileIsMissing) {
  open(2);
  QImage picture = paint();
  int ink = 0;
  for (int y = 0; y < calculator->top(); ++y)
    for (int x = 0; x < 240; ++x)
      ink += qGray(picture.pixel(x, y)) < 128;
  EXPECT_GT(ink, 100);
  EXPECT_FALSE(description().contains("File not found!"));

  QTemporaryDir elsewhere;
  application().programFolderPath = elsewhere.path().toStdString();
  open(2);
  paint();
  EXPECT_EQ(description(), "File not found!");
  type(0, "1", 6);
  type(1, "1", 5);
  calculator->recalcTick();
  EXPECT_EQ(text(2), "5.032921"); // and the page works all the same
}

TEST_F(scrCalculatorTest, ThePageShownLastIsRemembered) {
  open(5);
  EXPECT_EQ(lastCalculatorPage(), 5);
  open(3);
  EXPECT_EQ(lastCalculatorPage(), 3);
}

// The chooser index of each colour: band 1 lists brown to white, bands 2 and 3 black to white,
// bands 4 to 6 "none" before black.
enum color { black, brown, red, orange, yellow, green, blue, violet, gray, white, silver, gold };
int indexOf(int band, int colour) {
  return band == 0 ? colour - 1 : band < 3 ? colour : colour + 1;
}

TEST_F(scrCalculatorTest, TheMarkingPageDecodesTheChosenBandsAndDrawsThem) {
  struct markingCase {
    std::vector<int> colours;
    QString text;
  };
  const markingCase cases[] = {
      {{}, "10 \u03A9"}, // a fresh page
      {{yellow, violet, red, gold}, "4.7 k\u03A9  5%"},
      {{brown, black, black, red, brown}, "10.0 k\u03A9  1%"},
      {{red, red, red, black, brown, brown}, "222 \u03A9  1% 100 ppm/\u00B0\u0421"},
  };
  for (const markingCase& c : cases) {
    open(3);
    markingPanel& marking = *calculator->marking();
    EXPECT_EQ(marking.chooser(0)->accessibleName(), "Band 1");
    for (std::size_t band = 0; band < c.colours.size(); ++band)
      marking.chooser(static_cast<int>(band))
          ->setCurrentIndex(indexOf(static_cast<int>(band), c.colours[band]));
    const QImage picture = paint();
    EXPECT_EQ(description(), c.text);
    if (!c.colours.empty()) { // the first band is drawn in its colour across the body
      const std::uint32_t drawn = bandColors[static_cast<std::size_t>(c.colours[0])].value;
      EXPECT_EQ(picture.pixel(30, 57 + 9) & 0xFFFFFF,
                (drawn & 0xFF) << 16 | (drawn & 0xFF00) | (drawn >> 16 & 0xFF));
    }
  }
}

// A typed value and a chosen tolerance set the choosers to the bands that mark them; a value
// they cannot mark says so, and a band chosen by hand empties the field.
TEST_F(scrCalculatorTest, TheMarkingPageShowsTheBandsOfATypedValue) {
  struct typedCase {
    const char* typed;
    int tolerance; // the line of the tolerance chooser
    QString shown;
  };
  const typedCase cases[] = {
      {"4k7", 2, "4.7 k\u03A9  5%"},     {"4.7k", 4, "4.70 k\u03A9  1%"},
      {"4,75 k", 2, "4.75 k\u03A9  5%"}, {"100", 0, "100 \u03A9"}, // three bands: no tolerance band
      {"4.7", 0, "10 \u03A9"}, // unchanged: three digits need a tolerance band
      {"abc", 2, "10 \u03A9"},
  };
  for (const typedCase& c : cases) {
    open(3);
    markingPanel& marking = *calculator->marking();
    EXPECT_EQ(marking.valueField()->accessibleName(), "Resistance");
    EXPECT_EQ(marking.toleranceChooser()->accessibleName(), "Tolerance");
    EXPECT_EQ(marking.toleranceChooser()->currentText(), "\u00B15%");
    marking.toleranceChooser()->setCurrentIndex(c.tolerance);
    QTest::keyClicks(marking.valueField(), c.typed);
    paint();
    EXPECT_EQ(description().section(u'\n', 0, 0), c.shown) << c.typed;
  }
  EXPECT_EQ(description().section(u'\n', 1),
            QString::fromStdU16String(loadString(stringNotAResistance)));

  open(3);
  markingPanel& marking = *calculator->marking();
  QTest::keyClicks(marking.valueField(), "4711");
  paint();
  EXPECT_EQ(description().section(u'\n', 1),
            QString::fromStdU16String(loadString(stringCannotMark)));
  marking.valueField()->clear();
  QTest::keyClicks(marking.valueField(), "22k");
  paint();
  EXPECT_EQ(description(), "22 k\u03A9  5%");
  QTest::keyClick(marking.chooser(0), Qt::Key_Down); // the first band by hand: orange
  paint();
  EXPECT_EQ(description(), "32 k\u03A9  5%");
  EXPECT_TRUE(marking.valueField()->text().isEmpty());
}

TEST_F(scrCalculatorTest, ABandChosenAfterNoneIsResetAtTheNextPaint) {
  open(3);
  markingPanel& marking = *calculator->marking();
  marking.chooser(4)->setCurrentIndex(indexOf(4, brown));
  paint();
  EXPECT_EQ(marking.chooser(4)->currentIndex(), 0);
  EXPECT_EQ(description(), "10 \u03A9");
}

TEST_F(scrCalculatorTest, TheStandardValuesPageShowsTheNearestValueOfEachSeries) {
  open(6);
  QLineEdit& field = *calculator->series()->valueEdit();
  EXPECT_EQ(field.accessibleName(), "Exact value");
  QTest::keyClicks(&field, "4.7");
  erased = 0;
  calculator->recalcTick();
  EXPECT_EQ(erased, 1); // typing repaints the page
  calculator->recalcTick();
  EXPECT_EQ(erased, 1); // once
  paint();
  EXPECT_EQ(description(), "Exact value: 4.7\nE192: 4.7 Ω\nE96: 4.75 Ω\nE48: 4.64 Ω\nE24: 4.7 Ω\n"
                           "E12: 4.7 Ω\nE6: 4.7 Ω\nE3: 4.7 Ω");
  field.setText("328");
  paint();
  EXPECT_TRUE(description().contains("E192: 328 Ω\nE96: 324 Ω\nE48: 332 Ω\nE24: 330 Ω"))
      << description().toStdString();
  // The value's decade shows as the prefix, not as a bare three-digit number.
  for (const auto& [typed, e24] :
       {std::pair{"5100", "E24: 5.1 kΩ"}, std::pair{"0,033", "E24: 0.033 Ω"},
        std::pair{"2200000", "E24: 2.2 MΩ"}}) {
    field.setText(typed);
    paint();
    EXPECT_TRUE(description().contains(QString::fromUtf8(e24) + u'\n'))
        << description().toStdString();
  }
  for (const char* nothing : {"1e3", "abc", "0", "-5", ""}) {
    field.setText(nothing);
    paint();
    EXPECT_EQ(description(), QString("Exact value: ") + nothing);
  }
}

} // namespace
