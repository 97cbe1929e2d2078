// Moving a part with its wires following keeps the circuit: in every sample schematic, each part
// moved on its own leaves the nets the same, as sets of part pins.

#include <gtest/gtest.h>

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

void selectGroup(schematic& document, std::uint32_t group) {
  for (auto& p : document.primitives)
    p->selection = p->group == group ? selectedWhole : 0;
}

// Moves by a grid step or two. Turns and flips are left out: a flip that swaps a part's pins
// drags each wire across the part to the other pin, where the wires meet.
struct moveCase {
  std::int32_t dx, dy;
};

class movedParts : public testing::TestWithParam<std::string> {};

TEST_P(movedParts, KeepEveryNet) {
  const auto loaded = loadedDrawing(fs::path(KORVEL_RESOURCES) / "schemes" / (GetParam() + ".sch"));
  schematic& document = *loaded;
  const auto before = netsAsPins(document);
  ASSERT_FALSE(before.empty());
  for (const circuitPart& part : readCircuit(document).parts)
    for (const moveCase& move : {moveCase{16, 0}, moveCase{0, 16}, moveCase{-16, -16}}) {
      selectGroup(document, part.group);
      document.applyToSelection('M', move.dx, move.dy, schematic::connectedWires::follow);
      EXPECT_EQ(netsAsPins(document), before)
          << "moving " << std::string(part.designator.begin(), part.designator.end()) << " by "
          << move.dx << ", " << move.dy;
      ASSERT_TRUE(document.undo());
    }
}

INSTANTIATE_TEST_SUITE_P(samples, movedParts,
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
