#include <gtest/gtest.h>

#include <random>

#include "files/atomicFile.h"
#include "files/clipboard.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"

namespace {

// Random edits of a sample drawing, each compared with the file it saves: every Undo gives back
// the bytes before its edit, record order and description included, and every Redo the bytes
// after it.
class editHistory : public testing::TestWithParam<unsigned> {
protected:
  editHistory() {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(KORVEL_RESOURCES "/schemes/Common-emitter amplifier.sch", bytes));
    EXPECT_TRUE(loadDocument(document, bytes));
  }

  void selectAtRandom() {
    document.selectNone();
    std::bernoulli_distribution chosen(0.3);
    for (auto& p : document.primitives)
      if (chosen(random))
        p->selection = selectedWhole;
  }

  // One edit of a random kind on a random selection.
  void editAtRandom() {
    selectAtRandom();
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
      document.deleteSelection();
      break;
    case 1:
      document.applyToSelection('M', 16, -32);
      break;
    case 2:
      document.applyToSelection('R', 160, 160);
      break;
    case 3:
      document.applyToSelection('H', 96, 0);
      break;
    case 4:
      document.groupSelection();
      break;
    case 5:
      document.ungroupSelection();
      break;
    case 7:
      document.reorderSelection(std::bernoulli_distribution(0.5)(random));
      break;
    case 8:
      document.describe(std::to_string(random()));
      break;
    case 6: {
      auto wire = std::make_unique<gpWire>(32, 48);
      wire->endX = 96;
      wire->endY = 48;
      wire->updateBounds();
      document.addPrimitive(std::move(wire));
      break;
    }
    default:
      mergeFrom(document, *copySelection(document), {480, 720, 256, 0, 0});
      break;
    }
  }

  schematic document;
  std::mt19937 random{GetParam()};
};

TEST_P(editHistory, UndoAndRedoGiveBackEveryStateByteForByte) {
  std::vector<std::string> states{saveRecords(document)};
  for (int edit = 0; edit < 60; ++edit) {
    const auto commands = document.history.undoCount();
    editAtRandom();
    if (document.history.undoCount() != commands)
      states.push_back(saveRecords(document));
  }
  ASSERT_GT(states.size(), 20u);
  for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
    ASSERT_TRUE(document.undo());
    ASSERT_EQ(saveRecords(document), *state) << "undo back to state " << states.rend() - state - 1;
  }
  EXPECT_FALSE(document.undo());
  for (std::size_t state = 1; state < states.size(); ++state) {
    ASSERT_TRUE(document.redo());
    ASSERT_EQ(saveRecords(document), states[state]) << "redo to state " << state;
  }
  EXPECT_FALSE(document.redo());
}

INSTANTIATE_TEST_SUITE_P(seeds, editHistory, testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
