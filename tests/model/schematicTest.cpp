/*
 * Builds small schematics in memory and checks naming, selection, editing, undo, redo, text
 * numbering and junctions against values worked out by hand. The fixture adopts primitives without
 * history, tests then set selection bytes directly and call operations of schematic; addPrimitive
 * is used where the addition itself must be undoable. An edit may put another object in a
 * primitive's slot while its id stays, so results are read again from doc.primitives or compared
 * by id, not through references taken before the edit. Whole documents are compared through
 * documentSnapshot. Tests that look at junctions call updateConnectivity once after adopting their
 * wires and rely on the edits from there on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "support/documentSnapshot.h"

using testing::ElementsAre;

namespace {

// A document on grid 16 (tolerance 11) with helpers to add primitives without undo records.
class document : public testing::Test {
protected:
  document() { doc.gridSize = 16; }

  // The returned reference survives later calls, because the list holds its primitives by pointer
  // and growing it moves only the pointers. Group 0 means the wire belongs to no group.
  gpLineAbs& wire(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::uint32_t group = 0) {
    auto w = makeWire(x1, y1, x2, y2);
    w->group = group;
    doc.adopt(std::move(w));
    return static_cast<gpLineAbs&>(*doc.primitives.back());
  }
  // Unlike a wire, the text gets no updateBounds: it has no known bounds until it is laid out.
  gpText& text(std::u16string content) {
    auto t = std::make_unique<gpText>();
    t->text = std::move(content);
    doc.adopt(std::move(t));
    return static_cast<gpText&>(*doc.primitives.back());
  }
  static std::unique_ptr<gpWire> makeWire(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2) {
    auto w = std::make_unique<gpWire>(x1, y1);
    w->endX = x2;
    w->endY = y2;
    // Has to follow the two assignments above, so that the bounds cover the end point and not just
    // the anchor given to the constructor.
    w->updateBounds();
    return w;
  }
  // Gives the raw selection bytes in list order, which is also the drawing order: the last entry
  // lies on top.
  std::vector<std::uint8_t> selections() const {
    std::vector<std::uint8_t> s;
    for (const auto& p : doc.primitives)
      s.push_back(p->selection);
    return s;
  }
  // Ids identify primitives across edits and undo, where comparing addresses would fail as soon as
  // an object is replaced by a clone.
  std::vector<std::uint32_t> ids() const {
    std::vector<std::uint32_t> s;
    for (const auto& p : doc.primitives)
      s.push_back(p->id());
    return s;
  }

  // GoogleTest constructs a new fixture for each test, so the history, the selection and the ids
  // given out do not carry over from one test to the next.
  schematic doc;
};

// The number comes from the caller, not from a counter inside schematic. An empty folder gives the
// bare name without a leading slash, and naming a document leaves it clean.
TEST(documentNaming, NewDocumentsCountUpInTheDocumentsFolder) {
  const schematic opened; // a document opened from a file takes no number
  EXPECT_TRUE(opened.fileName.empty());
  schematic first;
  schematic second;
  schematic nowhere;
  first.nameAsNewDocument(u"/home/user/Documents", u"Schematic", 1);
  second.nameAsNewDocument(u"/home/user/Documents", u"Schematic", 2);
  nowhere.nameAsNewDocument(u"", u"Схема", 3);
  EXPECT_EQ(nowhere.fileName, u"Схема 3.SCH");
  EXPECT_EQ(first.fileName, u"/home/user/Documents/Schematic 1.SCH");
  EXPECT_EQ(second.fileName, u"/home/user/Documents/Schematic 2.SCH");
  EXPECT_EQ(second.title(), u"Schematic 2");
  EXPECT_TRUE(first.clean);
}

// Only the last extension is dropped, so "a.b.c" keeps "a.b", and a name without a dot is taken
// whole. The limit of 31 applies to what is left: forty letters are cut to 31 with or without
// ".sch" behind them.
TEST(documentNaming, TitleIsTheBaseNameCutToThirtyOneCharacters) {
  struct titleCase {
    std::u16string fileName, title;
  };
  const std::u16string forty(40, u'x');
  for (const titleCase& c :
       {titleCase{u"/docs/Schematic 12.SCH", u"Schematic 12"}, titleCase{u"/a/b", u"b"},
        titleCase{u"plain.sch", u"plain"}, titleCase{u"/x/" + forty, forty.substr(0, 31)},
        titleCase{u"/x/" + forty + u".sch", forty.substr(0, 31)}, titleCase{u"/x/a.b.c", u"a.b"}}) {
    schematic doc;
    doc.fileName = c.fileName;
    EXPECT_EQ(doc.title(), c.title);
  }
}

// The expected tolerances equal seven tenths of the grid step, rounded down: 16 gives 11.2 and so
// 11, 8 gives 5.6 and so 5. A choice outside the list yields no grid size, and the default that
// replaces it has the tolerance of grid 16.
TEST(documentNaming, GridChoicesAndTheirTolerances) {
  struct gridCase {
    std::int32_t choice;
    std::optional<std::int32_t> gridSize;
    int tolerance;
  };
  for (const gridCase& c : {gridCase{0, 4, 2}, gridCase{1, 8, 5}, gridCase{2, 16, 11},
                            gridCase{3, 32, 22}, gridCase{7, std::nullopt, 11},
                            gridCase{-1, std::nullopt, 11}}) {
    EXPECT_EQ(gridSizeOfChoice(c.choice), c.gridSize) << c.choice;
    const schematic doc(gridSizeOfChoice(c.choice).value_or(defaultGridSize));
    EXPECT_EQ(doc.tolerance(), c.tolerance) << c.choice;
  }
}

// All three wires pass under the tapped point. The first tap takes the whole stack, the next ones
// take single wires from the topmost (last in the list) down, and after the lowest the cycle
// begins again with all.
TEST_F(document, RepeatedTapsCycleThroughStackedPrimitives) {
  wire(0, 100, 200, 100);
  wire(50, 100, 150, 100);
  wire(80, 100, 120, 100);
  const std::vector<std::vector<std::uint8_t>> expected{
      {1, 1, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
  for (const auto& after : expected) {
    doc.selectAt(100, 100);
    EXPECT_EQ(selections(), after);
  }
  // The fifth tap left all three selected, so a continued cycle would now give {0, 0, 1}. One unit
  // away is still within tolerance of every wire, yet it counts as a new place.
  doc.selectAt(100, 101); // a tap elsewhere starts over
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{1, 1, 1}));
}

// The tap at (50, 0) touches only the first wire, since the second is 50 units away and the
// tolerance is 11; the second is selected through group 5. In multiple mode the earlier selection
// stays, and a repeated tap takes the wire out again instead of cycling.
TEST_F(document, ATapSelectsTheWholeGroupAndMultipleModeToggles) {
  wire(0, 0, 100, 0, 5);
  wire(0, 50, 100, 50, 5);
  wire(0, 90, 100, 90);
  doc.selectAt(50, 0);
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{1, 1, 0}));
  doc.multiSelect = true;
  doc.selectAt(50, 90);
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{1, 1, 1}));
  doc.selectAt(50, 90);
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{1, 1, 0}));
}

// The first wire fits the first rectangle, but its partner at y = 500 does not, so neither is
// taken. The third wire spans exactly x = 0 to 100, which shows that lying on the rectangle's edge
// counts as inside.
TEST_F(document, RectangleSelectsGroupsOnlyWhenWhollyInside) {
  wire(0, 0, 100, 0, 3);
  wire(0, 500, 100, 500, 3);
  wire(0, 50, 100, 50);
  doc.selectInRect(0, 0, 100, 60);
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{0, 0, 1}));
  doc.selectInRect(-5, -5, 105, 505);
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{1, 1, 1}));
  doc.multiSelect = true;
  doc.selectInRect(0, 40, 100, 60); // toggles in multiple mode
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{1, 1, 0}));
}

TEST_F(document, InvertAndBoundsOfTheSelection) {
  EXPECT_EQ(doc.documentBounds(false), std::nullopt);
  // With only its end grabbed, this wire adds just the point (30, 40) to the bounds of the
  // selection, not its whole box.
  wire(10, 20, 30, 40).selection = grabbedEnd;
  wire(-50, 5, 20000, 5);
  EXPECT_EQ(doc.documentBounds(false), (docRect{-50, 5, 20000, 40}));
  EXPECT_EQ(doc.documentBounds(true), (docRect{30, 40, 30, 40})); // the grabbed end alone
  // A partly selected wire counts as selected here: the grabbed end becomes 0, and the untouched
  // wire becomes selected.
  doc.invertSelection();
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{0, 1}));
  doc.selectNone();
  EXPECT_EQ(doc.documentBounds(true), std::nullopt);
  text(u""); // a text never laid out has bounds not known yet, which widen nothing
  EXPECT_EQ(doc.documentBounds(false), (docRect{-50, 5, 20000, 40}));
}

// Each reorder that changes the order is one undoable step that gives back the order before.
TEST_F(document, ReorderingSwapsSelectedEntriesToOneEnd) {
  struct reorderCase {
    std::vector<std::uint8_t> selected;
    bool toFront;
    std::vector<int> order; // original positions, afterwards
  };
  // Entries trade places with those at the target end instead of shifting the rest along. Bringing
  // entry 0 of four to the front gives {3, 1, 2, 0}, where a shift would give {1, 2, 3, 0}. In the
  // first case entry 3 already stands last, so entry 1 swaps with entry 2. Front is the end of the
  // list.
  for (const reorderCase& c : {reorderCase{{0, 1, 0, 1}, true, {0, 2, 1, 3}},
                               reorderCase{{1, 0, 1, 0}, false, {0, 2, 1, 3}},
                               reorderCase{{1, 0, 0, 0}, true, {3, 1, 2, 0}},
                               reorderCase{{0, 0, 0, 0}, true, {0, 1, 2, 3}}}) {
    schematic d;
    std::vector<std::uint32_t> original;
    for (std::size_t i = 0; i < c.selected.size(); ++i) {
      d.adopt(std::make_unique<gpWire>(0, 0));
      d.primitives.back()->selection = c.selected[i];
      original.push_back(d.primitives.back()->id());
    }
    d.reorderSelection(c.toFront);
    std::vector<int> order;
    for (const auto& p : d.primitives)
      order.push_back(
          static_cast<int>(std::find(original.begin(), original.end(), p->id()) - original.begin()));
    EXPECT_EQ(order, c.order);
    const bool unchanged = c.order == std::vector<int>{0, 1, 2, 3};
    EXPECT_EQ(d.clean, unchanged);
    EXPECT_EQ(d.history.nextUndo(),
              unchanged ? std::nullopt
                        : std::optional(c.toFront ? editKind::bringToFront : editKind::sendToBack));
    // Also runs in the case where nothing was selected: the history is then empty, and the order
    // has to stay as it is.
    d.undo();
    std::vector<std::uint32_t> undone;
    for (const auto& p : d.primitives)
      undone.push_back(p->id());
    EXPECT_EQ(undone, original);
  }
}

// The given point (37, 50) goes to the grid point (32, 48) before the turn. 'L' takes an offset
// (dx, dy) from the pivot to (dy, -dx): the anchor (40, 60) is (8, 12) away and lands at (32 + 12,
// 48 - 8) = (44, 40), and the end (80, 60) is (48, 12) away and lands at y = 48 - 48 = 0.
TEST_F(document, TransformsPivotOnTheGridAndUndoAsOneStep) {
  auto& a = wire(40, 60, 80, 60);
  wire(0, 0, 0, 30);
  auto& c = wire(100, 60, 140, 60);
  a.selection = c.selection = selectedWhole;
  const auto before = ids();
  EXPECT_EQ(doc.applyToSelection('L', 37, 50), 2); // pivot (32, 48)
  const auto& turned = static_cast<const gpLineAbs&>(*doc.primitives[0]);
  EXPECT_EQ(turned.anchorX, 44);
  EXPECT_EQ(turned.anchorY, 40);
  EXPECT_EQ(turned.endY, 0);
  EXPECT_FALSE(doc.clean);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(ids(), before); // the same primitives back in their places
  EXPECT_EQ(static_cast<const gpLineAbs&>(*doc.primitives[0]).anchorX, 40);
  // Undo gives back geometry and order but not the selection, which is empty afterwards.
  EXPECT_EQ(selections(), (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_FALSE(doc.clean); // undo does not mark the document saved
}

// Both operations return the number of primitives they touched. With 0 they must leave no empty
// command behind, as Undo would then have a step with no effect.
TEST_F(document, NothingSelectedChangesNothing) {
  wire(0, 0, 10, 0);
  EXPECT_EQ(doc.applyToSelection('M', 5, 5), 0);
  EXPECT_EQ(doc.deleteSelection(), 0);
  EXPECT_TRUE(doc.clean);
  EXPECT_EQ(doc.history.undoCount(), 0u);
}

// Undo of a deletion puts the very primitives back where they were, so the drawing order (and
// with it which part is R1) is the one before.
TEST_F(document, DeletedPrimitivesComeBackInTheirPlacesWithTheirIds) {
  auto& a = wire(0, 0, 10, 0);
  wire(0, 10, 10, 10);
  auto& c = wire(0, 20, 10, 20);
  wire(0, 30, 10, 30);
  // Taken before the two wires are selected, and still equal after Undo, so the comparison must
  // not depend on selection bytes.
  const auto before = documentSnapshot(doc);
  const auto order = ids();
  a.selection = c.selection = selectedWhole;
  EXPECT_EQ(doc.deleteSelection(), 2);
  EXPECT_EQ(ids(), (std::vector<std::uint32_t>{order[1], order[3]}));
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), before);
  EXPECT_TRUE(doc.redo());
  EXPECT_EQ(ids(), (std::vector<std::uint32_t>{order[1], order[3]}));
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), before);
}

// The new number is one above the largest in the document, 7 + 1 = 8, even though smaller numbers
// are free. A selected wire leaves its old group for the new one, so the undo record has to keep
// each wire's own former number: 7 for the first and 0 for the second.
TEST_F(document, GroupingNumbersAfterTheLargestGroup) {
  wire(0, 0, 10, 0, 7).selection = selectedWhole;
  wire(0, 10, 10, 10).selection = selectedWhole;
  wire(0, 20, 10, 20, 2);
  doc.groupSelection();
  EXPECT_EQ(doc.primitives[0]->group, 8u);
  EXPECT_EQ(doc.primitives[1]->group, 8u);
  EXPECT_EQ(doc.primitives[2]->group, 2u);
  doc.ungroupSelection();
  EXPECT_EQ(doc.primitives[0]->group, 0u);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives[0]->group, 8u);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives[0]->group, 7u);
  EXPECT_EQ(doc.primitives[1]->group, 0u);
}

// The anchor decides the shift: (37, 50) goes to (32, 48). The unselected wire is off the grid as
// well and must stay there.
TEST_F(document, SnapToGridMovesTheSelectionOntoTheGrid) {
  wire(37, 50, 60, 50).selection = selectedWhole;
  wire(3, 3, 9, 9);
  doc.snapSelectionToGrid();
  const auto& moved = static_cast<const gpLineAbs&>(*doc.primitives[0]);
  EXPECT_EQ(moved.anchorX, 32);
  EXPECT_EQ(moved.anchorY, 48);
  EXPECT_EQ(static_cast<const gpLineAbs&>(*doc.primitives[1]).anchorX, 3);
}

// Numbers run separately for each prefix, so the C between the Rs takes 1 and does not interrupt
// their count. 0 means a text without a number. The references stay usable because numbering
// changes the texts in place.
TEST_F(document, TextsOfASeriesAreNumberedInOrder) {
  auto& r1 = text(u"R?");
  auto& r2 = text(u"R?");
  auto& c1 = text(u"C?");
  auto& r3 = text(u"R?");
  auto& plain = text(u"GND");
  doc.numberTexts();
  EXPECT_EQ(r1.autoNumber, 1u);
  EXPECT_EQ(r2.autoNumber, 2u);
  EXPECT_EQ(c1.autoNumber, 1u);
  EXPECT_EQ(r3.autoNumber, 3u);
  EXPECT_EQ(plain.autoNumber, 0u);
}

// The addition and the two moves are three commands. The moves are relative, taking the anchor to
// 5 and then 10, and are not merged, so Undo stops at 5 on the way back. The third Undo removes
// the wire itself.
TEST_F(document, UndoWalksBackAChainOfEdits) {
  auto added = std::make_unique<gpWire>(0, 0);
  added->endX = 10;
  doc.addPrimitive(std::move(added));
  EXPECT_FALSE(doc.clean);
  for (int move = 0; move < 2; ++move) {
    doc.primitives.back()->selection = selectedWhole;
    doc.applyToSelection('M', 5, 0);
  }
  EXPECT_EQ(doc.primitives.back()->anchorX, 10);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives.back()->anchorX, 5);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives.back()->anchorX, 0);
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.primitives.empty());
  EXPECT_FALSE(doc.undo()); // nothing left
}

// A relabel of a wire is undone to exactly the label it had (none and empty stay apart, as a
// text of a document keeps them) and redone to the new one; the same text again is no edit.
TEST_F(document, RelabellingAWireUndoesToTheLabelItHad) {
  struct relabelCase {
    std::optional<std::u16string> from;
    std::u16string to;
    bool edits;
  };
  for (const relabelCase& c :
       {relabelCase{std::nullopt, u"N2", true}, relabelCase{u"", u"N2", true},
        relabelCase{u"N1", u"N2", true}, relabelCase{u"N1", u"", true},
        relabelCase{std::nullopt, u"", false}, relabelCase{u"N1", u"N1", false}}) {
    SCOPED_TRACE(std::string(c.to.begin(), c.to.end()));
    // The history is not emptied along with the list, but Undo takes the newest command, which is
    // the one this case has just made.
    doc.primitives.clear();
    wire(0, 0, 10, 0).text = c.from;
    // Looks the wire up on each call, since relabel, Undo and Redo may each replace the object,
    // and returns a copy of the label.
    const auto label = [&] { return static_cast<const gpLineAbs&>(*doc.primitives[0]).text; };
    ASSERT_EQ(doc.relabel(doc.primitives[0]->id(), c.to), c.edits);
    if (!c.edits)
      continue;
    // Relabelling "N1" to nothing leaves an empty label, not a missing one.
    EXPECT_EQ(label(), c.to);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(label().has_value(), c.from.has_value());
    // A missing label reads as "-" on both sides, which keeps it apart from an empty one.
    EXPECT_EQ(label().value_or(u"-"), c.from.value_or(u"-"));
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(label(), c.to);
  }
}

// Three different edits undone and redone: each Redo gives back exactly the document the edit
// made, ids included, so that the records redone after it find their primitives.
TEST_F(document, RedoDoesUndoneEditsAgainInOrder) {
  wire(0, 0, 10, 0).selection = selectedWhole;
  wire(0, 20, 10, 20, 4);
  wire(20, 20, 30, 20, 4);
  // states[n] is the document after n edits: 1 the deletion, 2 the group move, 3 the addition.
  std::vector<std::vector<std::u16string>> states{documentSnapshot(doc)};
  doc.deleteSelection();
  states.push_back(documentSnapshot(doc));
  // The deletion has moved the two wires of group 4 up to places 0 and 1.
  doc.primitives[0]->selection = doc.primitives[1]->selection = selectedWhole;
  doc.applyToSelection('M', 16, 0); // a group move
  states.push_back(documentSnapshot(doc));
  doc.addPrimitive(makeWire(50, 50, 60, 50));
  states.push_back(documentSnapshot(doc));
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), states[2]);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), states[1]);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), states[0]);
  EXPECT_FALSE(doc.undo());
  // After three undos the document is at states[0], so redo number n has to arrive at states[n].
  for (std::size_t step = 1; step <= 3; ++step) {
    EXPECT_TRUE(doc.redo());
    EXPECT_EQ(documentSnapshot(doc), states[step]) << step;
    // Redo clears the selection, although the wires were selected when the move was first made.
    EXPECT_EQ(selections(), std::vector<std::uint8_t>(doc.primitives.size(), 0));
  }
  EXPECT_FALSE(doc.redo());
  EXPECT_FALSE(doc.clean);
  // The redone edits undo again as the first time.
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), states[1]);
}

// After two undos and one redo, the first wire is back and the second still waits to be redone. A
// real edit has to drop it, because the recorded addition belongs to a document that no longer
// exists.
TEST_F(document, AnEditAfterUndoClearsRedo) {
  doc.addPrimitive(makeWire(0, 0, 10, 0));
  doc.addPrimitive(makeWire(0, 20, 10, 20));
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.redo());
  // Neither an edit that finds nothing to change nor a change of selection or order clears it.
  EXPECT_EQ(doc.applyToSelection('M', 5, 0), 0);
  doc.primitives[0]->selection = selectedWhole;
  // The document holds a single wire here, so the order stays the same.
  doc.reorderSelection(false);
  EXPECT_EQ(doc.history.redoCount(), 1u);
  doc.applyToSelection('M', 5, 0);
  EXPECT_EQ(doc.history.redoCount(), 0u);
  EXPECT_FALSE(doc.redo());
  EXPECT_EQ(doc.primitives.size(), 1u);
  EXPECT_EQ(doc.primitives[0]->anchorX, 5);
}

// Undo of a deletion puts back the primitive itself, so the addition before it is undone next.
TEST_F(document, AnUndoneDeletionLeavesTheAdditionBeforeItUndoable) {
  wire(0, 0, 10, 0); // an older edit's primitive, left alone
  doc.primitives.back()->selection = selectedWhole;
  doc.applyToSelection('M', 1, 0);
  auto added = std::make_unique<gpWire>(50, 50);
  doc.addPrimitive(std::move(added));
  // Without this the older wire, still selected from the move, would be deleted too.
  doc.selectNone();
  doc.primitives.back()->selection = selectedWhole;
  doc.deleteSelection();
  // The addition is recorded by id alone, so it can be undone next only if this brings the
  // primitive back under the id it had.
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives.size(), 2u);
  EXPECT_TRUE(doc.undo()); // the addition
  EXPECT_EQ(doc.primitives.size(), 1u);
  EXPECT_TRUE(doc.undo()); // and the move before it
  EXPECT_EQ(doc.primitives.front()->anchorX, 0);
}

// The records of a command are undone from the last to the first, so b's comes first, finds no
// primitive and makes Undo fail. That record is dropped and the command stays in the history with
// a's, which the second Undo then applies.
TEST_F(document, UndoStopsWithinACommandWhoseRecordIsLost) {
  auto& a = wire(0, 0, 10, 0);
  auto& b = wire(0, 10, 10, 10);
  a.selection = b.selection = selectedWhole;
  doc.applyToSelection('M', 0, 5);                  // one command, two records
  doc.primitives.erase(doc.primitives.begin() + 1); // b's clone vanishes behind the records' back
  EXPECT_FALSE(doc.undo());
  EXPECT_EQ(doc.history.undoCount(), 1u); // a's record waits for the next undo
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives.front()->anchorY, 0);
}

TEST_F(document, LargeCommandsUndoInPlace) {
  // Enough records in one command that undo finds primitives through its index.
  for (int i = 0; i < 40; ++i)
    wire(0, i * 10, 10, i * 10).selection = i % 2 == 0 ? selectedWhole : 0;
  const auto before = ids();
  // Every second wire is selected, so this makes one command of 20 records.
  doc.applyToSelection('M', 3, 0);
  // Assembled by hand: the wires go straight into the list, and Undo knows nothing of them until
  // commit hands over the gathered records.
  editCommand paste(editKind::paste); // a pasted batch: many additions in one command
  for (int i = 0; i < 30; ++i) {
    auto pasted = std::make_unique<gpWire>(500, i);
    // Has to come before the record is made, since undoAdd stores the id.
    doc.giveId(*pasted);
    paste.records.push_back(std::make_unique<undoAdd>(pasted->id()));
    // Place 2 * i counts the wires already inserted, so old and new alternate: the pasted ones end
    // up at 0, 2, 4 up to 58, and the last ten old wires follow without any between them.
    doc.primitives.insert(doc.primitives.begin() + 2 * i, std::move(pasted));
  }
  doc.commit(std::move(paste));
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(doc.primitives.size(), 40u);
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(ids(), before);
  for (std::size_t i = 0; i < doc.primitives.size(); ++i)
    EXPECT_EQ(doc.primitives[i]->anchorX, 0) << i;
  // Redo puts the batch back between the wires where it was, through the same index.
  EXPECT_TRUE(doc.redo());
  const auto moved = documentSnapshot(doc);
  EXPECT_TRUE(doc.redo());
  ASSERT_EQ(doc.primitives.size(), 70u);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(doc.primitives[static_cast<std::size_t>(2 * i)]->anchorX, 500) << i;
  EXPECT_TRUE(doc.undo());
  EXPECT_EQ(documentSnapshot(doc), moved);
}

// Every edit is one command that Undo and Redo name; Redo names what Undo undid. The junctions
// after each are those a fresh pass finds.
TEST_F(document, EditsAreNamedCommands) {
  wire(0, 0, 10, 0).selection = selectedWhole;
  wire(0, 20, 10, 20);
  wire(10, 0, 10, 20);
  doc.updateConnectivity();
  // Compares the list an edit left with one computed afresh. It also leaves the fresh list in
  // place, so a stale one is reported at the edit that caused it and not again at the next.
  const auto junctionsAreCurrent = [&] {
    const auto kept = doc.junctions;
    doc.updateConnectivity();
    return kept == doc.junctions;
  };
  struct namedEdit {
    std::function<void(schematic&)> edit;
    editKind name;
  };
  // The order matters: the wire selected at the start serves the edits that need a selection,
  // ungroup needs the group made just before, and cut comes last because it removes that wire.
  const namedEdit edits[] = {
      {[](schematic& d) { d.applyToSelection('M', 16, 0); }, editKind::move},
      {[](schematic& d) { d.applyToSelection('R', 0, 0); }, editKind::rotate},
      {[](schematic& d) { d.applyToSelection('V', 0, 0); }, editKind::flip},
      {[](schematic& d) { d.applyToSelection('C', 0xFF, 0); }, editKind::recolor},
      {[](schematic& d) { d.applyToSelection('B', 0, 0); }, editKind::enlarge},
      {[](schematic& d) { d.groupSelection(); }, editKind::group},
      {[](schematic& d) { d.ungroupSelection(); }, editKind::ungroup},
      {[](schematic& d) { d.reorderSelection(true); }, editKind::bringToFront},
      {[](schematic& d) { d.addPrimitive(makeWire(5, 5, 9, 5)); }, editKind::add},
      {[](schematic& d) { d.describe("notes"); }, editKind::describe},
      {[](schematic& d) { d.deleteSelection(editKind::cut); }, editKind::cut},
  };
  std::vector<std::vector<std::u16string>> states{documentSnapshot(doc)};
  for (const namedEdit& e : edits) {
    e.edit(doc);
    EXPECT_EQ(doc.history.nextUndo(), e.name) << editKindName(e.name);
    EXPECT_TRUE(junctionsAreCurrent()) << editKindName(e.name);
    states.push_back(documentSnapshot(doc));
  }
  for (auto e = std::rbegin(edits); e != std::rend(edits); ++e) {
    EXPECT_TRUE(doc.undo());
    EXPECT_EQ(doc.history.nextRedo(), e->name) << editKindName(e->name);
    EXPECT_TRUE(junctionsAreCurrent()) << editKindName(e->name);
  }
  EXPECT_EQ(documentSnapshot(doc), states.front());
  // The description is checked on its own, here for none at all and after the redos for its text.
  EXPECT_EQ(doc.description, std::nullopt);
  while (doc.redo()) {
  }
  EXPECT_EQ(documentSnapshot(doc), states.back());
  EXPECT_EQ(doc.description, "notes");
}

TEST_F(document, EditsKeepTheJunctionsCurrent) {
  wire(0, 0, 10, 0);
  wire(10, 0, 10, 10);
  auto& third = wire(30, 0, 40, 0);
  doc.updateConnectivity();
  EXPECT_TRUE(doc.junctions.empty());
  third.selection = selectedWhole;
  // Moves the third wire to (10, 0)-(20, 0), so three ends meet at (10, 0). The corner of the
  // first two wires alone is no junction, which is why the list is empty before the move and after
  // its undo.
  doc.applyToSelection('M', -20, 0);
  EXPECT_THAT(doc.junctions, ElementsAre(docPoint{10, 0}));
  EXPECT_TRUE(doc.undo());
  EXPECT_TRUE(doc.junctions.empty());
}

} // namespace
