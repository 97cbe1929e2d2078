/*
 * Loads a small two-part drawing into a schematic, opens the property panel on one group and
 * compares the panel, and later the document, with the expected texts. SetUp runs before each test
 * and needs the program's resources in place, because the field names and pin captions compared
 * here are program texts. Edits reach the document only through apply; a panel that is merely
 * destroyed leaves it as it was. Whole-document snapshots and the results of undo show whether
 * anything changed and in how many steps.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "files/nativeFile.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "screens/partProperties.h"
#include "services/application.h"
#include "support/documentSnapshot.h"

namespace {

// A resistor (group 1: two pins, designator, value, a note) whose first pin a wire named IN
// reaches, and a diode (group 2) without a value whose pins are labelled A and K.
constexpr const char* drawing = "KV5F v1.1.0\n\n"
                                "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                                "t;0;1;32;-16;14;0;9:R?\nt;0;1;32;4;12;0;1:10k\n"
                                "t;0;1;32;24;10;0;1:1%\n"
                                "w;0;0;-64;0;0;0;1:IN\n"
                                "p;0;2;216;0;200;0;1:A\np;0;2;248;0;264;0;1:K\n"
                                "t;0;2;232;-16;14;0;9:D1\n";

class partPropertiesTest : public testing::Test {
protected:
  void SetUp() override {
    application().instance = programResources();
    loadDocument(document, drawing);
  }
  void paint(screen& shown) {
    QImage picture(area.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    shown.paint(painter, area.width(), area.height());
  }
  // The index counts primitives in the order of the drawing's lines: 0 and 1 are the resistor's
  // pins, 2 is R?, 3 is 10k and 4 is 1%. The cast is unchecked, so i must name a text. A text
  // without a value reads as empty.
  std::u16string textAt(std::size_t i) const {
    return static_cast<const gpText&>(*document.primitives.at(i)).text.value_or(u"");
  }
  schematic document;
  QWidget area;
};

std::vector<QString> pinTexts(QListWidget& list) {
  std::vector<QString> texts;
  for (int k = 0; k < list.count(); ++k)
    texts.push_back(list.item(k)->text());
  return texts;
}

TEST_F(partPropertiesTest, ShowsTheTextsToEditAndThePinsWithTheirNetsEachNamed) {
  struct expected {
    std::uint32_t group;
    std::vector<QString> names, texts;
    std::vector<bool> enabled;
    std::vector<QString> pins;
  };
  // Group 2 has no value text, yet its Value field is still shown, empty and disabled. Only one
  // net has a name in the drawing; the others are numbered on across both parts, so the resistor's
  // second pin is on N1 and the diode's pins are on N2 and N3.
  const expected cases[] = {
      {1,
       {"Designator", "Value", "Text 1"},
       {"R?", "10k", "1%"},
       {true, true, true},
       {"Pin 1: net IN", "Pin 2: net N1"}},
      {2, {"Designator", "Value"}, {"D1", ""}, {true, false}, {"Pin A: net N2", "Pin K: net N3"}},
  };
  for (const expected& c : cases) {
    partProperties properties(document, c.group, area);
    paint(properties);
    // The loop below indexes fields() by the expected names, so a wrong count has to end the test
    // here.
    ASSERT_EQ(properties.fields().size(), c.names.size()) << c.group;
    for (std::size_t k = 0; k < c.names.size(); ++k) {
      QLineEdit& field = *properties.fields()[k];
      EXPECT_EQ(field.accessibleName(), c.names[k]);
      EXPECT_EQ(field.text(), c.texts[k]);
      EXPECT_EQ(field.isEnabled(), c.enabled[k]);
      EXPECT_TRUE(field.isVisibleTo(&area));
    }
    EXPECT_EQ(properties.pinList().accessibleName(), "Pins");
    EXPECT_EQ(pinTexts(properties.pinList()), c.pins);
    // Every caption belongs to its control, so a screen reader reads them together.
    for (QLabel* caption : properties.panel().findChildren<QLabel*>())
      EXPECT_NE(caption->buddy(), nullptr) << caption->text().toStdString();
  }
}

TEST_F(partPropertiesTest, ApplyIsOneUndoableStepAndUnchangedFieldsChangeNothing) {
  const std::vector<std::u16string> before = documentSnapshot(document);
  {
    partProperties properties(document, 1, area);
    EXPECT_FALSE(properties.apply()); // nothing typed
  }
  // An undo that returns false proves that the apply without edits recorded no step.
  EXPECT_FALSE(document.undo());
  EXPECT_EQ(documentSnapshot(document), before);
  {
    partProperties cancelled(document, 1, area); // left without apply: Cancel
    cancelled.fields()[1]->setText(QStringLiteral("22k"));
  }
  EXPECT_EQ(documentSnapshot(document), before);
  {
    partProperties properties(document, 1, area);
    properties.fields()[0]->setText(QStringLiteral("R7"));
    QLineEdit& value = *properties.fields()[1];
    value.selectAll();
    // The inserted letter is Cyrillic, so the check below also shows that text outside ASCII
    // reaches the document unchanged.
    value.insert(QString::fromUtf8("4к7")); // typed over the selected text
    EXPECT_TRUE(properties.apply());
  }
  EXPECT_EQ(textAt(2), u"R7");
  EXPECT_EQ(textAt(3), u"4к7");
  EXPECT_EQ(textAt(4), u"1%");
  // Two fields were edited, yet one undo restores the whole snapshot and the second finds nothing
  // left.
  EXPECT_TRUE(document.undo());
  EXPECT_EQ(documentSnapshot(document), before);
  EXPECT_FALSE(document.undo());
}

} // namespace
