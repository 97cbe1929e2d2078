#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "circuit/circuit.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "support/drawingFiles.h"

namespace fs = std::filesystem;

// The component library follows the part rules: every component is one part with a value, or a
// power symbol; pins come in the order their netlist line takes them.
namespace {

const fs::path resources = KORVEL_RESOURCES;

TEST(componentLibrary, EveryComponentIsAPartWithAValueOrAPowerSymbol) {
  const std::set<std::string> powerSymbols = {"Ground", "Chassis", "Supply rail"};
  for (const auto& entry : fs::recursive_directory_iterator(resources / "lib")) {
    if (entry.path().extension() != ".sch")
      continue;
    SCOPED_TRACE(entry.path());
    const circuit c = readCircuit(*loadedDrawing(entry.path()));
    if (powerSymbols.contains(entry.path().stem().string())) {
      EXPECT_TRUE(c.parts.empty());
      EXPECT_EQ(c.powerSymbols.size(), 1u);
      continue;
    }
    ASSERT_EQ(c.parts.size(), 1u);
    EXPECT_FALSE(c.parts[0].value.empty());
    EXPECT_FALSE(c.parts[0].numbered);
  }
}

TEST(componentLibrary, TransistorPinsComeInTheirNetlistOrder) {
  // Bipolar: collector, base, emitter; MOSFET: drain, gate, source. The control pin (base,
  // gate) is the one on the left; the first pin is the collector or drain.
  struct pinCase {
    const char* file;
    bool firstUp; // the first pin (collector or drain) ends above the third
  };
  for (const pinCase c : {pinCase{"NPN transistor", true}, pinCase{"PNP transistor", false},
                          pinCase{"N-channel MOSFET", true}, pinCase{"P-channel MOSFET", false}}) {
    SCOPED_TRACE(c.file);
    const circuit parts = readCircuit(
        *loadedDrawing(resources / "lib" / "Semiconductors" / (std::string(c.file) + ".sch")));
    const auto& pins = parts.parts.at(0).pins;
    ASSERT_EQ(pins.size(), 3u);
    EXPECT_LT(pins[1].end.x, pins[0].end.x);
    EXPECT_LT(pins[1].end.x, pins[2].end.x);
    EXPECT_EQ(pins[0].end.y < pins[2].end.y, c.firstUp);
  }
}

TEST(componentLibrary, IntegratedCircuitsNumberEveryPin) {
  for (const auto& entry : fs::directory_iterator(resources / "lib" / "Integrated circuits")) {
    SCOPED_TRACE(entry.path());
    const circuit c = readCircuit(*loadedDrawing(entry.path()));
    std::set<std::u16string> numbers;
    for (const partPin& pin : c.parts.at(0).pins) {
      EXPECT_FALSE(pin.number.empty());
      EXPECT_TRUE(numbers.insert(pin.number).second) << "pin numbers repeat";
    }
  }
}

} // namespace
