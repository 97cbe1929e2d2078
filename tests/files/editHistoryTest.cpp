#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string_view>

#include "files/atomicFile.h"
#include "files/clipboard.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "support/documentSnapshot.h"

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

// The work of edits on a large selection, counted as moves of the drawing's list entries from one
// place to another: each command, Undo and Redo moves every entry a few times at most, so that a
// drawing eight times larger costs about eight times as much. Erasing the selected entries one at
// a time from the middle of the list would move half the list for each of them.
class editWork : public testing::Test {
protected:
  // A chain of wires, every other one selected: a selection spread over the whole list.
  static void fill(schematic& document, int count) {
    for (int i = 0; i < count; ++i) {
      auto wire = std::make_unique<gpWire>(16 * i, 0);
      wire->endX = 16 * (i + 1);
      wire->updateBounds();
      wire->selection = i % 2 == 0 ? selectedWhole : 0;
      document.adopt(std::move(wire));
    }
    document.updateConnectivity();
  }

  struct step {
    std::string_view name;
    std::function<void(schematic&)> run;
  };

  // The entries each step moves on a drawing of count wires, per wire.
  static std::vector<double> movesPerEntry(int count, const std::vector<step>& steps) {
    schematic document;
    fill(document, count);
    const auto before = documentSnapshot(document);
    std::vector<double> moves;
    for (const step& s : steps) {
      const std::uint64_t start = primitiveEntry::movesMade();
      s.run(document);
      moves.push_back(static_cast<double>(primitiveEntry::movesMade() - start) / count);
    }
    EXPECT_EQ(documentSnapshot(document), before) << count;
    return moves;
  }
};

TEST_F(editWork, LargeSelectionsMoveEachEntryAFewTimesAtMost) {
  const auto selectHalf = [](schematic& d) {
    for (std::size_t i = 0; i < d.primitives.size(); ++i)
      d.primitives[i]->selection = i % 2 == 0 ? selectedWhole : 0;
  };
  const auto undo = [](schematic& d) { ASSERT_TRUE(d.undo()); };
  const auto redo = [](schematic& d) { ASSERT_TRUE(d.redo()); };
  const std::vector<step> steps = {
      {"delete", [](schematic& d) { d.deleteSelection(); }},
      {"undo delete", undo},
      {"redo delete", redo},
      {"undo delete again", [&](schematic& d) { undo(d), selectHalf(d); }},
      {"cut", [](schematic& d) { d.deleteSelection(editKind::cut); }},
      {"undo cut", [&](schematic& d) { undo(d), selectHalf(d); }},
      {"paste", [](schematic& d) { mergeFrom(d, *copySelection(d), {480, 720, 256, 0, 0}); }},
      {"undo paste", undo},
      {"redo paste", redo},
      {"undo paste again", [&](schematic& d) { undo(d), selectHalf(d); }},
      {"move", [](schematic& d) { d.applyToSelection('M', 16, 0); }},
      {"undo move", [&](schematic& d) { undo(d), selectHalf(d); }},
      {"bring to front", [](schematic& d) { d.reorderSelection(true); }},
      {"undo bring to front", undo},
      {"redo bring to front", redo},
      {"undo bring to front again", undo},
  };
  constexpr int small = 1000, large = 8000;
  const auto few = movesPerEntry(small, steps);
  const auto many = movesPerEntry(large, steps);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_LE(few[i], 3.0) << steps[i].name << " at " << small;
    EXPECT_LE(many[i], 3.0) << steps[i].name << " at " << large;
    EXPECT_LE(many[i], few[i] + 0.5) << steps[i].name << " grows faster than the drawing";
  }
}

INSTANTIATE_TEST_SUITE_P(seeds, editHistory, testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
