/*
 * Checks how a drawing is read as a circuit of parts and nets, and how edits of part texts go back
 * into the drawing. Each test builds records with the helpers of the drawing namespace, loads them
 * and calls readCircuit, whose result partsOf flattens to one line per part for comparison. The
 * edit tests change the document itself, so they read the circuit again after each edit, undo or
 * redo to see the new numbers.
 */
#include <gtest/gtest.h>

#include "circuit/circuit.h"
#include "circuit/circuitEdits.h"
#include "drawings.h"
#include "model/gpText.h"

using namespace drawing;

namespace {

// Anything outside ASCII becomes '#', so an unexpected character shows up in a failed comparison
// instead of being lost.
std::string narrow(const std::u16string& text) {
  std::string result;
  for (char16_t c : text)
    result.push_back(c < 0x80 ? static_cast<char>(c) : '#');
  return result;
}

// Each part as "designator=value:pin@net,pin@net".
std::vector<std::string> partsOf(const circuit& c) {
  std::vector<std::string> result;
  for (const auto& part : c.parts) {
    std::string line = narrow(part.designator) + "=" + narrow(part.value) + ":";
    // A pin holds the index of its net in c.nets, not a name, so a pin can only be read together
    // with the circuit it came from.
    for (const auto& pin : part.pins)
      line += narrow(pin.number) + "@" + narrow(c.nets[pin.net].name) + ",";
    result.push_back(line);
  }
  return result;
}

TEST(circuitParts, GroupsWithAPinAndADesignatorAreParts) {
  struct partCase {
    const char* what;
    std::string records;
    std::vector<std::string> parts;
    std::size_t powerSymbols;
    std::size_t strayGroups;
  };
  // Two unconnected pins make two nets, hence N1 and N2 in most rows. A group with pins counts as
  // a part, a power symbol or a stray group; free texts and ungrouped pins count as none of them,
  // which the zeros check.
  const partCase cases[] = {
      {"designator, value, pins numbered in record order",
       twoPin(1, 0, 0, "R1", "10k"), {"R1=10k:1@N1,2@N2,"}, 0, 0},
      {"a '?' shows its automatic number; labelled pins keep their labels",
       twoPin(1, 0, 0, "D?", "1N4148", "A,K"), {"D1=1N4148:A@N1,K@N2,"}, 0, 0},
      {"the value is the first text after the designator; texts before it are notes",
       text(0, 40, "note", 1) + twoPin(1, 0, 0, "U3", "NE555") + text(0, 50, "extra", 1),
       {"U3=NE555:1@N1,2@N2,"}, 0, 0},
      {"no value text", twoPin(1, 0, 0, "C?"), {"C1=:1@N1,2@N2,"}, 0, 0},
      {"a free text like a designator is no part", text(0, 0, "R1"), {}, 0, 0},
      {"ungrouped pins are no part", twoPin(0, 0, 0, "R1", "1k"), {}, 0, 0},
      {"one pin and a name: a power symbol", power(1, 0, 0, "+5V"), {}, 1, 0},
      {"one pin and a designator: a part", power(1, 0, 0, "J?"), {"J1=:1@N1,"}, 0, 0},
      {"pins without designator or name", twoPin(1, 0, 0, "Common stage"), {}, 0, 1},
  };
  for (const auto& c : cases) {
    const auto document = load(c.records);
    const circuit found = readCircuit(*document);
    EXPECT_EQ(partsOf(found), c.parts) << c.what;
    EXPECT_EQ(found.powerSymbols.size(), c.powerSymbols) << c.what;
    EXPECT_EQ(found.strayGroups.size(), c.strayGroups) << c.what;
  }
}

TEST(circuitNets, NetsJoinByGeometryLabelsAndPowerNames) {
  struct netCase {
    const char* what;
    std::string records;
    std::vector<std::string> parts;
  };
  // twoPin ends its pins at x and x + 64, so the wire coordinates decide what touches. In the
  // second case two wires end at (64, 32), inside the wire from (32, 32) to (200, 32), and all
  // three become N2. In the third case the wires cross at that same point, but neither ends there,
  // so N2 and N3 stay apart.
  const netCase cases[] = {
      {"a wire joins two pins; unnamed nets are numbered by their first end",
       twoPin(1, 0, 0, "R1") + twoPin(2, 128, 0, "R2") + wire(64, 0, 128, 0),
       {"R1=:1@N1,2@N2,", "R2=:1@N2,2@N3,"}},
      {"an end resting inside a wire joins it",
       twoPin(1, 0, 0, "R1") + twoPin(2, 0, 64, "R2") + wire(32, 32, 200, 32) +
           wire(64, 0, 64, 32) + wire(64, 64, 64, 32),
       {"R1=:1@N1,2@N2,", "R2=:1@N3,2@N2,"}},
      {"ends that only cross do not join",
       twoPin(1, 0, 0, "R1") + twoPin(2, 200, 0, "R2") + wire(64, 0, 64, 64) +
           wire(32, 32, 200, 32) + wire(200, 32, 200, 0),
       {"R1=:1@N1,2@N2,", "R2=:1@N3,2@N4,"}},
      {"wire labels name nets and join nets of one name",
       twoPin(1, 0, 0, "R1") + twoPin(2, 200, 0, "R2") + wire(64, 0, 96, 0, "OUT") +
           wire(160, 0, 200, 0, "OUT"),
       {"R1=:1@N1,2@OUT,", "R2=:1@OUT,2@N2,"}},
      {"power symbols name their nets; GND and 0 are ground",
       twoPin(1, 0, 0, "R1") + power(2, 64, 0, "+12V") + power(3, 0, 0, "GND") +
           twoPin(4, 200, 0, "R2") + power(5, 200, 0, "+12V") + power(6, 264, 0, "0"),
       {"R1=:1@0,2@+12V,", "R2=:1@+12V,2@0,"}},
      {"automatic names skip names the drawing gives",
       twoPin(1, 0, 0, "R1") + wire(64, 0, 96, 0, "N1"), {"R1=:1@N2,2@N1,"}},
  };
  for (const auto& c : cases) {
    const auto document = load(c.records);
    EXPECT_EQ(partsOf(readCircuit(*document)), c.parts) << c.what;
  }
}

// The label A and the power symbol A meet on one net with label B. The repeated name is listed
// once, and the first one is the name shown.
TEST(circuitNets, ANetKeepsEveryNameItIsGiven) {
  const auto document = load(twoPin(1, 0, 0, "R1") + wire(64, 0, 96, 0, "A") +
                             wire(96, 0, 128, 0, "B") + power(2, 128, 0, "A"));
  const circuit c = readCircuit(*document);
  const circuitNet& net = c.nets[c.parts[0].pins[1].net];
  EXPECT_EQ(net.name, u"A");
  EXPECT_EQ(net.names, (std::vector<std::u16string>{u"A", u"B"}));
  // Only R1's pin counts; the pin of the power symbol is not in the list.
  EXPECT_EQ(net.pins.size(), 1u);
}

std::vector<std::u16string> textsOf(const schematic& document) {
  std::vector<std::u16string> texts;
  // Only primitives of kind 't' are gpText, so the check has to come before the cast. Texts come
  // in document order, which the tests use to index them.
  for (const auto& p : document.primitives)
    if (p->kind == 't')
      texts.push_back(static_cast<const gpText&>(*p).text.value_or(u""));
  return texts;
}

TEST(circuitEdits, AnnotateWritesTheShownNumbersAsOneStep) {
  const auto document = load(twoPin(1, 0, 0, "R?") + twoPin(2, 100, 0, "R1") +
                             twoPin(3, 200, 0, "C?") + twoPin(4, 300, 0, "R?") +
                             text(0, 90, "Resistor stage"));
  const auto before = textsOf(*document);
  ASSERT_TRUE(annotate(*document));
  // R1 is taken, so the first R? becomes R2 and the last R3, while C counts on its own. The free
  // text keeps its words although it starts with an R.
  EXPECT_EQ(textsOf(*document), (std::vector<std::u16string>{u"R2", u"R1", u"C1", u"R3",
                                                             u"Resistor stage"}));
  EXPECT_EQ(document->history.nextUndo(), editKind::annotate);
  EXPECT_FALSE(document->clean);
  // A call that changes nothing returns false and adds no undo step.
  EXPECT_FALSE(annotate(*document)) << "nothing left to number";
  EXPECT_EQ(document->history.undoCount(), 1u);
  ASSERT_TRUE(document->undo());
  EXPECT_EQ(textsOf(*document), before);
  // Undo brings the '?' back into the text, yet the circuit still shows R3, since reading works
  // out the same number that annotate writes.
  EXPECT_EQ(narrow(readCircuit(*document).parts[3].designator), "R3");
  ASSERT_TRUE(document->redo());
  EXPECT_EQ(textsOf(*document)[3], u"R3");
}

TEST(circuitEdits, PartTextsChangeAsOneStepAndRenumber) {
  const auto document = load(twoPin(1, 0, 0, "R?", "1k") + twoPin(2, 100, 0, "R?", "2k"));
  const circuit c = readCircuit(*document);
  // The ids come from the circuit read before the edit and stay usable afterwards. Dereferencing
  // valueId needs a part with a value text, which both parts have.
  ASSERT_TRUE(editTexts(*document, {{c.parts[0].designatorId, u"R2"},
                                    {*c.parts[0].valueId, u"4k7"},
                                    {c.parts[1].designatorId, u"R?"}}));
  EXPECT_EQ(partsOf(readCircuit(*document))[0], "R2=4k7:1@N1,2@N2,");
  // The second part still says R? in the drawing. With R2 now taken by the first part, its
  // automatic number falls from 2 to 1.
  EXPECT_EQ(narrow(readCircuit(*document).parts[1].designator), "R1");
  EXPECT_EQ(document->history.undoCount(), 1u);
  EXPECT_EQ(document->history.nextUndo(), editKind::editPart);
  // R2 is already the text, so this is no edit and there is still one step to undo.
  EXPECT_FALSE(editTexts(*document, {{c.parts[0].designatorId, u"R2"}}));
  ASSERT_TRUE(document->undo());
  EXPECT_EQ(partsOf(readCircuit(*document)),
            (std::vector<std::string>{"R1=1k:1@N1,2@N2,", "R2=2k:1@N3,2@N4,"}));
}

} // namespace
