/*
 * Checks how rows of a label, a text field and an optional unit chooser are laid out, read and
 * drawn in a parent widget. The fixture adds three rows afresh for each test, which then reaches
 * them by an index from 0. The expected positions follow from the 86 and 69 given to the
 * constructor and from the row height.
 */
#include "ui/scrWithEditors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/resourceTableReader.h"
#include "services/application.h"

namespace {

// Three rows in a plain widget, as a calculator page with a picture 86 pixels high has them: the
// first and last with a unit, the middle one without.
class scrWithEditorsTest : public testing::Test {
protected:
  scrWithEditorsTest() {
    // The members are built before this body runs, so the instance is set in time for addEditor
    // but not for the constructor of rows.
    application().instance = programResources();
    rows.addEditor(QStringLiteral("R1"), QStringLiteral("\u03A9"));
    rows.addEditor(QStringLiteral("I"));
    rows.addEditor(QStringLiteral("R all"), QStringLiteral("\u03A9"));
  }

  QWidget parent;
  // Must stay below parent: it is built on that widget and has to go before it.
  scrWithEditors rows{parent, 86, 69};
};

TEST_F(scrWithEditorsTest, RowsStepByOneAndAHalfRowHeights) {
  ASSERT_EQ(rows.rowHeight(), 21); // at 96 dots per inch
  // Row n starts at 86 + n * 21 * 3 / 2, rounded down: 117 for row 1, 149 for row 2. The field
  // ends at 130, and the chooser follows after a gap of 5.
  EXPECT_EQ(rows.edit(2)->geometry(), QRect(69, 149, 189 - 69 - 59, 21));
  EXPECT_EQ(rows.unit(2)->geometry(), QRect(189 - 59 + 5, 149, 59 - 5, 21));
  EXPECT_EQ(rows.labelRect(2), QRect(0, 148, 69 - 8, 21));
  // A row without a unit has its field up to the right edge.
  EXPECT_EQ(rows.edit(1)->geometry(), QRect(69, 117, 189 - 69, 21));
  EXPECT_EQ(rows.edit(1)->parentWidget(), &parent);
}

TEST_F(scrWithEditorsTest, AUnitChooserOffersTheNinePrefixesWithTheBareUnitChosen) {
  const QComboBox* chooser = rows.unit(0);
  ASSERT_NE(chooser, nullptr);
  QStringList entries;
  for (int k = 0; k < chooser->count(); ++k)
    entries << chooser->itemText(k);
  EXPECT_EQ(entries, QStringList({"T\u03A9", "G\u03A9", "M\u03A9", "k\u03A9", "\u03A9", "m\u03A9",
                                  "u\u03A9", "n\u03A9", "p\u03A9"}));
  EXPECT_EQ(chooser->currentIndex(), 4);
  EXPECT_EQ(rows.unit(1), nullptr);
}

TEST_F(scrWithEditorsTest, FieldsAreNamedByTheirLabels) {
  EXPECT_EQ(rows.edit(0)->accessibleName(), QStringLiteral("R1"));
  EXPECT_EQ(rows.unit(2)->accessibleName(), QStringLiteral("R all unit"));
  // The parent is never shown, so this asks for the child it remembers for the focus, not for the
  // actual focus.
  EXPECT_EQ(parent.focusWidget(), rows.edit(0));
}

TEST_F(scrWithEditorsTest, ARowReadsAtMostItsFirst31Characters) {
  rows.edit(1)->setText(QString(40, QLatin1Char('7')));
  EXPECT_EQ(rows.editorText(1), QString(31, QLatin1Char('7')));
  // Indices on either side of the rows 0 to 2 read as empty text.
  EXPECT_EQ(rows.editorText(3), QString());
  EXPECT_EQ(rows.editorText(-1), QString());
}

TEST_F(scrWithEditorsTest, LabelsAreDrawnRightAlignedBesideTheirRows) {
  QImage picture(240, 200, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  rows.drawLabels(painter);
  painter.end();
  for (int row = 0; row < rows.count(); ++row) {
    const QRect area = rows.labelRect(row);
    // With no ink found, inkRight stays at -1 and the first check below fails. The scan covers the
    // picture's full width, so ink that spills past the label is seen too.
    int inkLeft = area.right(), inkRight = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
        }
    EXPECT_GT(inkRight, area.right() - 4) << row; // flush right ...
    EXPECT_LE(inkRight, area.right()) << row;     // ... and never into the field
    EXPECT_GT(inkLeft, 0) << row;
  }
}

} // namespace
