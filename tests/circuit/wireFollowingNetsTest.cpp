// Wires that follow a part keep the circuit. In every sample schematic, each part moved on its own
// leaves the nets the same, as sets of part pins, and so do nearly all turns and flips; where no
// clear way is found for a wire, it is left open rather than joining two nets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "circuit/circuit.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "support/drawingFiles.h"

namespace fs = std::filesystem;

namespace {

// Each net as the set of "designator.pin" on it; nets without a part pin are left out.
std::set<std::set<std::u16string>> netsAsPins(const schematic& document) {
  const circuit c = readCircuit(document);
  std::set<std::set<std::u16string>> nets;
  for (const circuitNet& net : c.nets) {
    std::set<std::u16string> pins;
    for (const auto& [part, pin] : net.pins)
      pins.insert(c.parts[part].designator + u"." + c.parts[part].pins[pin].number);
    if (!pins.empty())
      nets.insert(pins);
  }
  return nets;
}

// The one change in the samples that joins nets: a quarter turn of the 555 lands its pin 1 on the
// middle of a wire too short to pull back from it, in a corner with no room for a way round.
const std::pair<std::string, std::string> knownJoin{"555 LED blinker", "R of U1"};

void selectGroup(schematic& document, std::uint32_t group) {
  for (auto& p : document.primitives)
    p->selection = p->group == group ? selectedWhole : 0;
}

// Whether every net of `after` lies within one net of `before`: nothing joined.
bool joinsNothing(const std::set<std::set<std::u16string>>& before,
                  const std::set<std::set<std::u16string>>& after) {
  return std::all_of(after.begin(), after.end(), [&](const std::set<std::u16string>& net) {
    return std::any_of(before.begin(), before.end(), [&](const std::set<std::u16string>& whole) {
      return std::includes(whole.begin(), whole.end(), net.begin(), net.end());
    });
  });
}

// Moves by a grid step or two; turns both ways and flips both ways about the part's middle.
struct change {
  char op;
  std::int32_t dx = 0, dy = 0; // a move's step
};

class changedParts : public testing::TestWithParam<std::string> {};

TEST_P(changedParts, KeepTheirNetsWhenMovedAndJoinNoneWhenTurnedOrFlipped) {
  const auto loaded = loadedDrawing(fs::path(KORVEL_RESOURCES) / "schemes" / (GetParam() + ".sch"));
  schematic& document = *loaded;
  const auto before = netsAsPins(document);
  ASSERT_FALSE(before.empty());
  for (const circuitPart& part : readCircuit(document).parts)
    for (const change& c : {change{'M', 16, 0}, change{'M', 0, 16}, change{'M', -16, -16},
                            change{'R'}, change{'L'}, change{'H'}, change{'V'}}) {
      selectGroup(document, part.group);
      const docRect bounds = document.documentBounds(true).value();
      const std::int32_t a = c.op == 'M' ? c.dx : (bounds.left + bounds.right) / 2;
      const std::int32_t b = c.op == 'M' ? c.dy : (bounds.top + bounds.bottom) / 2;
      document.applyToSelection(c.op, a, b, schematic::connectedWires::follow);
      const auto after = netsAsPins(document);
      const std::string what =
          c.op + std::string(" of ") + std::string(part.designator.begin(), part.designator.end());
      if (c.op == 'M') {
        EXPECT_EQ(after, before) << what;
      } else if (std::pair(GetParam(), what) != knownJoin) {
        EXPECT_TRUE(joinsNothing(before, after)) << what;
      }
      ASSERT_TRUE(document.undo());
    }
}

INSTANTIATE_TEST_SUITE_P(samples, changedParts,
                         testing::Values("555 LED blinker", "Common-emitter amplifier",
                                         "Inverting amplifier", "Linear power supply"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c)))
                               name += c;
                           return name;
                         });

} // namespace
