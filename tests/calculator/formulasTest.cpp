#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "calculator/calculatorFailure.h"
#include "calculator/formulas.h"
#include "calculator/valueText.h"

namespace {

// The three rows of a page in base units; none is an empty row.
using rows = std::vector<std::optional<double>>;

rowReader readerOf(const rows& values) {
  return [values](int row) {
    const auto& value = values[static_cast<std::size_t>(row)];
    if (!value)
      throw calculatorFailure{0};
    return *value;
  };
}

struct formulaCase {
  int page;
  int resultRow;
  rows values;
  int prefix;
  const char* shown;
};

TEST(formulas, TheWorkedExamplesShowTheirResults) {
  const formulaCase cases[] = {
      {0, 2, {1e3, 1e3, {}}, noPrefix, "500.000000"}, // R1, R2 1 kΩ each
      {0, 0, {{}, 150, 100}, noPrefix, "300.000000"}, // R1 from R2 and R all
      {1, 2, {2e-6, 2e-6, {}}, 6, "1.000000"},        // two 2 uF in series
      {2, 2, {1e-6, 1e-3, {}}, 3, "5.032921"},        // C 1 uF, L 1 mH: kHz
      {4, 2, {5, 0.02, {}}, noPrefix, "250.000000"},  // U 5 V, I 20 mA
      {4, 0, {{}, 0.02, 250}, noPrefix, "5.000000"},  {4, 1, {5, {}, 250}, 5, "20.000000"},
      {5, 2, {1e-6, 50, {}}, 3, "3.183099"}, // C 1 uF at 50 Hz
  };
  for (const formulaCase& c : cases) {
    const double value = pageFormula(c.page)(c.resultRow, readerOf(c.values));
    ASSERT_TRUE(isShowable(value)) << c.page << " " << c.resultRow;
    const shownValue shown = showValue(value);
    EXPECT_EQ(shown.prefix, c.prefix) << c.page << " " << c.resultRow;
    EXPECT_EQ(shown.text, c.shown) << c.page << " " << c.resultRow;
  }
}

// Each formula solved for one row and then for another gives back the value it started from.
TEST(formulas, EveryRowOfAFormulaInvertsTheOthers) {
  for (const formula f : {resonanceFormula, reactanceFormula, ohmFormula}) {
    const double result = f(2, readerOf({1e-6, 1e-3, {}}));
    EXPECT_NEAR(f(0, readerOf({{}, 1e-3, result})), 1e-6, 1e-15);
    EXPECT_NEAR(f(1, readerOf({1e-6, {}, result})), 1e-3, 1e-12);
  }
}

TEST(formulas, NothingOnAReciprocalPageGivesZeroAndADivisionByZeroIsNotShown) {
  EXPECT_EQ(parallelFormula(2, readerOf({0, 100, {}})), 0);
  EXPECT_EQ(parallelFormula(0, readerOf({{}, 100, 1e-33})), 0);
  // A total above the known part gives a negative value, which is shown in p.
  EXPECT_LT(parallelFormula(1, readerOf({100, {}, 200})), 0);
  EXPECT_FALSE(isShowable(ohmFormula(2, readerOf({5, 0, {}}))));
}

TEST(formulas, AnEmptyInputRowFailsAndTheResultRowIsNeverRead) {
  for (const int page : {0, 1, 2, 4, 5})
    for (int result = 0; result < 3; ++result) {
      rows values = {1, 2, 3};
      values[static_cast<std::size_t>(result)].reset();
      EXPECT_NO_THROW(pageFormula(page)(result, readerOf(values))) << page << " " << result;
      values[static_cast<std::size_t>((result + 1) % 3)].reset();
      EXPECT_THROW(pageFormula(page)(result, readerOf(values)), calculatorFailure)
          << page << " " << result;
    }
}

TEST(formulas, TheMarkingAndStandardValuePagesHaveNoFormula) {
  EXPECT_EQ(pageFormula(3), nullptr);
  EXPECT_EQ(pageFormula(6), nullptr);
}

} // namespace
