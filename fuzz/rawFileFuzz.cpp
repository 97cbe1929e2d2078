// Any bytes read as the simulator's ASCII raw file, for a deck of a small circuit with a source,
// a resistor and a capacitor in each of the three analyses: the reader must not crash, hang or
// allocate without bound, and what it accepts must hold as many values per variable as the file
// promised. The same bytes as a source's value must give SPICE text that cannot end its line.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "circuit/netlist.h"
#include "circuit/simulation.h"
#include "files/nativeFile.h"
#include "model/schematic.h"

namespace {

const schematic& smallCircuit() {
  static const std::unique_ptr<schematic> document = [] {
    auto d = std::make_unique<schematic>();
    loadDocument(*d, "KV5F v1.1.0\n\n"
                     "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                     "t;0;1;32;-16;14;0;9:V1\nt;0;1;32;4;12;0;1:AC 1\n"
                     "p;0;2;16;64;0;64;1:\np;0;2;48;64;64;64;1:\n"
                     "t;0;2;32;48;14;0;9:R1\nt;0;2;32;68;12;0;1:1k\n"
                     "p;0;3;16;128;0;128;1:\np;0;3;48;128;64;128;1:\n"
                     "t;0;3;32;112;14;0;9:C1\nt;0;3;32;132;12;0;1:1u\n"
                     "w;0;0;0;0;0;128;1:IN\nw;0;0;64;64;64;128;1:OUT\n"
                     "p;0;4;64;16;64;0;1:\nt;0;4;64;20;10;0;1:GND\n");
    return d;
  }();
  return *document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto plot = readRawFile(text);
  if (const auto* read = std::get_if<rawPlot>(&plot)) {
    const std::size_t points = read->real.empty() ? 0 : read->real.front().size();
    for (const auto& column : read->real)
      if (column.size() != points)
        __builtin_trap();
    if (read->complex && read->imaginary.size() != read->real.size())
      __builtin_trap();
  }
  for (const analysisKind kind :
       {analysisKind::operatingPoint, analysisKind::transient, analysisKind::acSweep}) {
    static const simulationDeck decks[3] = {
        writeSimulationDeck(smallCircuit(), u"t", {analysisKind::operatingPoint, 0, 0, 0, 0, 0},
                            {}),
        writeSimulationDeck(smallCircuit(), u"t", {analysisKind::transient, 1e-3, 0, 0, 0, 0}, {}),
        writeSimulationDeck(smallCircuit(), u"t", {analysisKind::acSweep, 0, 0, 10, 1e3, 5}, {})};
    const auto result = readSimulationResult(decks[static_cast<int>(kind)], text);
    if (const auto* r = std::get_if<simulationResult>(&result))
      for (const simulationTrace& trace : r->traces)
        if (trace.real.size() != r->axis.size())
          __builtin_trap();
  }
  std::u16string value;
  for (std::size_t i = 0; i + 1 < size && value.size() < 4096; i += 2)
    value.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  if (const auto source = spiceSourceText(value))
    if (source->find_first_of("\r\n;*{}'\"=") != std::string::npos)
      __builtin_trap();
  return 0;
}
