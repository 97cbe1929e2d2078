// Wires follow the parts they connect: what a move, turn or flip of the selection does to the
// wires and pins connected to it, read as the records the document would save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/schRecords.h"
#include "model/connectivity.h"
#include "support/documentSnapshot.h"
#include "support/segments.h"

namespace {

// A two-pin part (group 1: pin, body, pin) between two wires, on one row:
//   wire 96-128, pin 144->128, body 144-176, pin 176->192, wire 192-224, all at y = 96.
void addPartBetweenWires(schematic& document) {
  addSegment<gpWire>(document, 96, 96, 128, 96);
  addSegment<gpPin>(document, 144, 96, 128, 96).group = 1;
  addSegment<gpLine>(document, 144, 96, 176, 96).group = 1;
  addSegment<gpPin>(document, 176, 96, 192, 96).group = 1;
  addSegment<gpWire>(document, 192, 96, 224, 96);
}

void selectGroup(schematic& document, std::uint32_t group) {
  for (auto& p : document.primitives)
    p->selection = p->group == group ? selectedWhole : 0;
}

std::vector<std::string> recordsOf(const schematic& document) {
  std::vector<std::string> records;
  for (const auto& p : document.primitives) {
    std::string record;
    appendSchRecord(record, *p);
    records.push_back(record.substr(0, record.size() - 1)); // without the line feed
  }
  return records;
}

// Every connectable end of the original primitives keeps the count of ends it meets.
std::vector<std::int32_t> linksOf(const schematic& document, std::size_t count) {
  std::vector<std::int32_t> links;
  for (std::size_t i = 0; i < count; ++i)
    if (const auto* line = dynamic_cast<const gpLineAbs*>(document.primitives[i].get()))
      links.insert(links.end(), {line->beginLinks, line->endLinks});
  return links;
}

struct followCase {
  const char* what;
  char op;
  std::int32_t a, b;
  schematic::connectedWires wires;
  std::vector<std::string> records;
};

class wiresFollow : public testing::TestWithParam<followCase> {};

TEST_P(wiresFollow, TheConnectedWiresStretchAndBendAsOneUndoableStep) {
  const followCase& c = GetParam();
  schematic document;
  addPartBetweenWires(document);
  document.updateConnectivity();
  const auto before = documentSnapshot(document);
  const auto linksBefore = linksOf(document, document.primitives.size());
  selectGroup(document, 1);

  document.applyToSelection(c.op, c.a, c.b, c.wires);
  EXPECT_EQ(recordsOf(document), c.records);
  if (c.wires == schematic::connectedWires::follow) {
    EXPECT_EQ(linksOf(document, 5), linksBefore);
  }
  const auto after = documentSnapshot(document);

  ASSERT_TRUE(document.undo());
  EXPECT_EQ(documentSnapshot(document), before);
  ASSERT_TRUE(document.redo());
  EXPECT_EQ(documentSnapshot(document), after);
}

using wires = schematic::connectedWires;

INSTANTIATE_TEST_SUITE_P(
    moves, wiresFollow,
    testing::Values(
        followCase{"right: the wires stretch and shrink",
                   'M',
                   16,
                   0,
                   wires::follow,
                   {"w;0;0;96;96;144;96;1:", "p;0;1;160;96;144;96;1:", "l;0;1;160;96;192;96;1;0:",
                    "p;0;1;192;96;208;96;1:", "w;0;0;208;96;224;96;1:"}},
        followCase{"up: each wire gets a bend at its old end",
                   'M',
                   0,
                   -16,
                   wires::follow,
                   {"w;0;0;96;96;128;96;1:", "p;0;1;144;80;128;80;1:", "l;0;1;144;80;176;80;1;0:",
                    "p;0;1;176;80;192;80;1:", "w;0;0;192;96;224;96;1:", "w;0;0;128;96;128;80;1:",
                    "w;0;0;192;96;192;80;1:"}},
        followCase{
            "diagonally: the wires stretch along their row, then bend",
            'M',
            16,
            16,
            wires::follow,
            {"w;0;0;96;96;144;96;1:", "p;0;1;160;112;144;112;1:", "l;0;1;160;112;192;112;1;0:",
             "p;0;1;192;112;208;112;1:", "w;0;0;208;96;224;96;1:", "w;0;0;144;96;144;112;1:",
             "w;0;0;208;96;208;112;1:"}},
        followCase{"free move: the wires stay and the connections break",
                   'M',
                   0,
                   -16,
                   wires::stay,
                   {"w;0;0;96;96;128;96;1:", "p;0;1;144;80;128;80;1:", "l;0;1;144;80;176;80;1;0:",
                    "p;0;1;176;80;192;80;1:", "w;0;0;192;96;224;96;1:"}},
        // Each wire bends beside the turned part rather than over it.
        followCase{"a quarter turn: the bends keep the nets apart",
                   'R',
                   160,
                   96,
                   wires::follow,
                   {"w;0;0;96;96;96;64;1:", "p;0;1;160;80;160;64;1:", "l;0;1;160;80;160;112;1;0:",
                    "p;0;1;160;112;160;128;1:", "w;0;0;224;128;224;96;1:", "w;0;0;96;64;160;64;1:",
                    "w;0;0;224;128;160;128;1:"}},
        // Straight on, each wire would run across the part onto the other pin's end: the first
        // goes round above the part, and the second, which may not meet it, round below.
        followCase{
            "a flip that swaps the pins: the wires go round the part",
            'H',
            160,
            0,
            wires::follow,
            {"w;0;0;96;96;96;80;1:", "p;0;1;176;96;192;96;1:", "l;0;1;176;96;144;96;1;0:",
             "p;0;1;144;96;128;96;1:", "w;0;0;224;112;224;96;1:", "w;0;0;96;80;192;80;1:",
             "w;0;0;192;80;192;96;1:", "w;0;0;224;112;128;112;1:", "w;0;0;128;112;128;96;1:"}},
        followCase{"a flip: the wires follow the mirrored pins",
                   'V',
                   0,
                   80,
                   wires::follow,
                   {"w;0;0;96;96;128;96;1:", "p;0;1;144;64;128;64;1:", "l;0;1;144;64;176;64;1;0:",
                    "p;0;1;176;64;192;64;1:", "w;0;0;192;96;224;96;1:", "w;0;0;128;96;128;64;1:",
                    "w;0;0;192;96;192;64;1:"}}),
    [](const testing::TestParamInfo<followCase>& info) {
      return "case" + std::to_string(info.index);
    });

// A wire whose end rests in the middle of a moved wire (a T junction) goes along with it; a wire
// that touches nothing moved stays.
TEST(wiresFollowJunctions, AnEndRestingInsideAMovedWireFollowsIt) {
  schematic document;
  addSegment<gpWire>(document, 0, 32, 64, 32).selection = selectedWhole;
  addSegment<gpWire>(document, 32, 32, 32, 96);  // rests on the first wire's middle
  addSegment<gpWire>(document, 96, 32, 128, 32); // apart
  document.applyToSelection('M', 0, -16, schematic::connectedWires::follow);
  EXPECT_EQ(recordsOf(document),
            (std::vector<std::string>{
                "w;0;0;0;16;64;16;1:", "w;0;0;32;16;32;96;1:", "w;0;0;96;32;128;32;1:"}));
  EXPECT_EQ(document.junctions, (std::vector<docPoint>{{32, 16}}));
}

} // namespace

// Two wires meeting on a pin (a junction) stay where they meet when the part turns, and one new way
// runs from there to the pin, bending beside the part.
TEST(wiresFollowJunctions, ATurnLeavesAJunctionAndRunsOneWayFromIt) {
  schematic document;
  addPartBetweenWires(document);
  addSegment<gpWire>(document, 128, 96, 128, 160); // meets the left wire on the left pin
  document.updateConnectivity();
  selectGroup(document, 1);
  document.applyToSelection('R', 160, 96, schematic::connectedWires::follow);
  EXPECT_EQ(recordsOf(document),
            (std::vector<std::string>{
                "w;0;0;96;96;128;96;1:", "p;0;1;160;80;160;64;1:", "l;0;1;160;80;160;112;1;0:",
                "p;0;1;160;112;160;128;1:", "w;0;0;224;128;224;96;1:", "w;0;0;128;96;128;160;1:",
                "w;0;0;128;96;128;64;1:", "w;0;0;128;64;160;64;1:", "w;0;0;224;128;160;128;1:"}));
}
