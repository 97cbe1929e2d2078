#include <gtest/gtest.h>

#include "files/clipboard.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "support/documentSnapshot.h"
#include "support/segments.h"

namespace {

// Documents at grid 16, the first-run grid size.
class clipboard : public testing::Test {
protected:
  clipboard() {
  }
  std::unique_ptr<schematic> make() { return std::make_unique<schematic>(); }
};

// The centre of the source's drawing goes to the centre of the view, in whole grid steps.
TEST_F(clipboard, MergedPrimitivesLandInTheMiddleOfTheView) {
  auto source = make();
  addSegment<gpWire>(*source, 0, 0, 100, 50);
  auto document = make();
  mergeFrom(*document, *source, {240, 300, 256, 1000, 1000});
  ASSERT_EQ(document->primitives.size(), 1u);
  const auto& wire = dynamic_cast<const gpWire&>(*document->primitives[0]);
  EXPECT_EQ((docPoint{wire.anchorX, wire.anchorY}), (docPoint{1056, 1120}));
  EXPECT_EQ(wire.selection, selectedWhole);
  EXPECT_FALSE(document->clean);
}

TEST_F(clipboard, MergedGroupsFollowTheDocumentsOwn) {
  auto source = make();
  addSegment<gpWire>(*source, 0, 0, 10, 0).group = 3;
  addSegment<gpWire>(*source, 0, 0, 10, 0).group = 5;
  addSegment<gpWire>(*source, 0, 0, 10, 0).group = 0;
  auto document = make();
  addSegment<gpWire>(*document, 0, 0, 10, 0).group = 7;
  mergeFrom(*document, *source, {240, 300, 256, 1000, 1000});
  ASSERT_EQ(document->primitives.size(), 4u);
  EXPECT_EQ(document->primitives[1]->group, 8u);
  EXPECT_EQ(document->primitives[2]->group, 10u);
  EXPECT_EQ(document->primitives[3]->group, 0u);
}

// Copying takes no number from the documents to come; pasting twice gives two copies, the second
// one selected, and two Undo steps take both away.
TEST_F(clipboard, PastingTwiceIsUndoneInTwoSteps) {
  auto document = make();
  addSegment<gpWire>(*document, 0, 0, 100, 0).selection = selectedWhole;
  const auto copied = copySelection(*document);
  EXPECT_EQ(copied->fileName, u"clipboard");
  ASSERT_EQ(copied->primitives.size(), 1u);
  mergeFrom(*document, *copied, {240, 300, 256, 1000, 1000});
  mergeFrom(*document, *copied, {240, 300, 256, 1000, 1000});
  ASSERT_EQ(document->primitives.size(), 3u);
  EXPECT_EQ(document->primitives[1]->selection, 0);
  EXPECT_EQ(document->primitives[2]->selection, selectedWhole);
  EXPECT_TRUE(document->undo());
  EXPECT_EQ(document->primitives.size(), 2u);
  EXPECT_TRUE(document->undo());
  EXPECT_EQ(document->primitives.size(), 1u);
}

// A paste and a merge of a file's drawing, undone and redone: each comes back whole, where it
// was, with its groups and its texts' numbers.
TEST_F(clipboard, PasteAndMergeAreRedoneWhole) {
  auto document = make();
  addSegment<gpWire>(*document, 0, 0, 100, 0).selection = selectedWhole;
  const auto copied = copySelection(*document);
  auto file = make();
  addSegment<gpWire>(*file, 0, 0, 10, 0).group = 2;
  addSegment<gpLine>(*file, 0, 10, 10, 10).group = 2;
  file->adopt(std::make_unique<gpText>());
  static_cast<gpText&>(*file->primitives.back()).text = u"R?";
  std::vector<std::vector<std::u16string>> states{documentSnapshot(*document)};
  mergeFrom(*document, *copied, {240, 300, 256, 1000, 1000}); // Paste
  states.push_back(documentSnapshot(*document));
  mergeFrom(*document, *file, {240, 300, 256, 2000, 1000}); // File > Merge
  states.push_back(documentSnapshot(*document));
  ASSERT_EQ(document->primitives.size(), 5u);
  EXPECT_TRUE(document->undo());
  EXPECT_TRUE(document->undo());
  EXPECT_EQ(documentSnapshot(*document), states[0]);
  EXPECT_TRUE(document->redo());
  EXPECT_EQ(documentSnapshot(*document), states[1]);
  EXPECT_TRUE(document->redo());
  EXPECT_EQ(documentSnapshot(*document), states[2]);
  EXPECT_FALSE(document->redo());
  // Pasting again is a new edit: nothing is left to redo.
  EXPECT_TRUE(document->undo());
  mergeFrom(*document, *copied, {240, 300, 256, 1000, 1000});
  EXPECT_FALSE(document->redo());
}

// Deleting a paste and undoing that gives back the pasted primitives themselves, so a further
// Undo still finds them and takes the paste away.
TEST_F(clipboard, AnUndoneDeletionOfAPasteLeavesThePasteUndoable) {
  auto document = make();
  addSegment<gpWire>(*document, 0, 0, 100, 0).selection = selectedWhole;
  addSegment<gpWire>(*document, 0, 16, 100, 16).selection = selectedWhole;
  const auto before = documentSnapshot(*document);
  mergeFrom(*document, *copySelection(*document), {240, 300, 256, 1000, 1000});
  EXPECT_EQ(document->deleteSelection(), 2);
  EXPECT_TRUE(document->undo());
  EXPECT_EQ(document->primitives.size(), 4u);
  EXPECT_TRUE(document->undo());
  EXPECT_EQ(documentSnapshot(*document), before);
}

TEST_F(clipboard, CopyingNothingAndPastingItInsertsNothing) {
  auto document = make();
  addSegment<gpWire>(*document, 0, 0, 100, 0);
  const auto copied = copySelection(*document);
  EXPECT_TRUE(copied->primitives.empty());
  mergeFrom(*document, *copied, {240, 300, 256, 1000, 1000});
  EXPECT_EQ(document->primitives.size(), 1u);
}

} // namespace
