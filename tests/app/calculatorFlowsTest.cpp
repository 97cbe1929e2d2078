#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "app/mainWindow.h"
#include "editor/scrSchematic.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "screens/scrCalculator.h"
#include "services/application.h"
#include "services/workspace.h"
#include "support/scriptedMessages.h"
#include "ui/clientArea.h"

namespace {

// A window in English over one document; no message may appear.
class calculatorFlowsTest : public testing::Test {
protected:
  calculatorFlowsTest() {
    application().instance = programResources();
    work.documents.push_back(std::make_unique<schematic>());
    work.document = work.documents.back().get();
    window.replaceEditorScreen();
    editor = window.editor();
  }
  ~calculatorFlowsTest() override { EXPECT_TRUE(messages.shown.empty()); }

  scrCalculator* calculator() { return dynamic_cast<scrCalculator*>(window.screens().active()); }
  QStringList menuBarTexts() {
    QStringList texts;
    for (QAction* action : window.bottomMenuBar().actions())
      texts << action->text();
    return texts;
  }

  scriptedMessages messages;
  workspace work;
  mainWindow window{work};
  scrSchematic* editor = nullptr;
};

TEST_F(calculatorFlowsTest, CalculateOpensTheCalculatorBesideTheEditorAndOkReturnsToIt) {
  ASSERT_NE(editor, nullptr);
  const int lastPage = lastCalculatorPage();
  window.runCommand(commandCalculate);
  ASSERT_NE(calculator(), nullptr);
  EXPECT_EQ(calculator()->page(), lastPage);
  EXPECT_EQ(window.screens().setAsideEditor(), editor);
  EXPECT_EQ(menuBarTexts(), QStringList({"OK", "Formulas"}));
  window.runCommand(commandClose);
  EXPECT_EQ(window.editor(), editor); // the same editor; no document was closed
  EXPECT_EQ(work.documents.size(), 1u);
  EXPECT_EQ(menuBarTexts().front(), "File");
}

TEST_F(calculatorFlowsTest, TheFormulaCommandsChangeThePageWhichIsShownAgainNextTime) {
  window.runCommand(commandCalculate);
  window.runCommand(commandFormulaFirst + 4);
  ASSERT_NE(calculator(), nullptr);
  EXPECT_EQ(calculator()->page(), 4);
  EXPECT_EQ(window.screens().setAsideEditor(), editor);
  window.runCommand(commandFormulaFirst + 7); // no such page
  EXPECT_EQ(calculator()->page(), 4);
  window.runCommand(commandClose);
  EXPECT_EQ(window.editor(), editor);
  window.runCommand(commandCalculate);
  ASSERT_NE(calculator(), nullptr);
  EXPECT_EQ(calculator()->page(), 4);
}

TEST_F(calculatorFlowsTest, TypedValuesAreComputedInTheWindow) {
  window.runCommand(commandCalculate);
  window.runCommand(commandFormulaFirst + 4); // Ohm's law
  scrCalculator& ohm = *calculator();
  EXPECT_EQ(ohm.edit(0)->parentWidget(), &window.client());
  QTest::keyClicks(ohm.edit(0), "5");
  QTest::keyClicks(ohm.edit(1), "20");
  ohm.unit(1)->setCurrentIndex(5); // mA
  ohm.recalcTick();
  EXPECT_EQ(ohm.edit(2)->text(), "250.000000");
  window.runCommand(commandClose);
  EXPECT_TRUE(window.client().findChildren<QLineEdit*>().size() <= 1); // the toolbar's only
}

// Typing into the computed row makes it an input: the row typed into longest ago is computed
// instead, and the highlight moves to it.
TEST_F(calculatorFlowsTest, ATypedResultRowBecomesAnInput) {
  window.runCommand(commandCalculate);
  window.runCommand(commandFormulaFirst + 4); // Ohm's law: U, I, R
  scrCalculator& ohm = *calculator();
  QTest::keyClicks(ohm.edit(0), "5");
  QTest::keyClicks(ohm.edit(1), "20");
  ohm.unit(1)->setCurrentIndex(5); // mA
  ohm.recalcTick();
  ASSERT_EQ(ohm.edit(2)->text(), "250.000000");
  ohm.edit(2)->selectAll();
  QTest::keyClicks(ohm.edit(2), "100");
  ohm.recalcTick();
  EXPECT_EQ(ohm.resultRow(), 0);
  EXPECT_EQ(ohm.edit(2)->text(), "100");
  EXPECT_EQ(ohm.edit(0)->text(), "2.000000"); // U = 20 mA × 100 Ω
  ohm.edit(0)->selectAll();
  QTest::keyClicks(ohm.edit(0), "20"); // U typed into as well: now I, typed longest ago
  ohm.recalcTick();
  EXPECT_EQ(ohm.resultRow(), 1);
  EXPECT_EQ(ohm.edit(1)->text(), "200.000000"); // 20 V ÷ 100 Ω = 200 mA
  EXPECT_EQ(ohm.unit(1)->currentIndex(), 5);
  window.runCommand(commandClose);
}

} // namespace
