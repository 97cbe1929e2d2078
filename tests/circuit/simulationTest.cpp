#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "circuit/circuit.h"
#include "circuit/netlist.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "support/drawingFiles.h"

namespace fs = std::filesystem;

// The sample schematics' netlists, run through ngspice with an operating point.
namespace {

const fs::path resources = KORVEL_RESOURCES;

std::unique_ptr<schematic> sample(const std::string& name) {
  return loadedDrawing(resources / "schemes" / (name + ".sch"));
}

// The node of a part's pin, as the netlist names it.
std::string nodeOf(const schematic& document, const std::u16string& designator,
                   const std::u16string& pin) {
  const circuit c = readCircuit(document);
  for (const circuitPart& part : c.parts)
    if (part.designator == designator)
      for (const partPin& p : part.pins)
        if (p.number == pin) {
          const circuitNet& net = c.nets[p.net];
          return net.ground ? "0" : std::string(net.name.begin(), net.name.end());
        }
  ADD_FAILURE() << "no such pin";
  return "0";
}

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Runs the document's netlist, with the extra lines before its end, through ngspice; the node
// voltages of the operating point by lower-case node name.
std::map<std::string, double> operatingPoint(const schematic& document,
                                             const std::string& extra = "") {
  const modelLibrary models{fileBytes(resources / "models" / "models.lib"),
                            (resources / "models" / "models.lib").string()};
  std::string netlist = writeNetlist(document, document.title(), models).text;
  const auto end = netlist.rfind(".end");
  netlist.insert(end, extra);
  const fs::path folder = fs::temp_directory_path() / ("korvel-spice-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "circuit.cir";
  std::ofstream(file, std::ios::binary) << netlist;
  std::string output;
  if (FILE* pipe = ::popen(("ngspice -b '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
      output.append(buffer, got);
    EXPECT_EQ(::pclose(pipe), 0) << output;
  }
  fs::remove_all(folder);
  std::map<std::string, double> voltages;
  const std::regex row(R"(^\s+(\S+)\s+(-?[0-9.]+e[+-][0-9]+)\s*$)");
  std::istringstream lines(output);
  bool inNodes = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Node") != std::string::npos && line.find("Voltage") != std::string::npos)
      inNodes = true;
    else if (line.find("Source") != std::string::npos)
      inNodes = false;
    std::smatch m;
    if (inNodes && std::regex_match(line, m, row))
      voltages[m[1]] = std::stod(m[2]);
  }
  EXPECT_FALSE(voltages.empty()) << netlist << output;
  return voltages;
}

TEST(simulation, TheLinearSupplyDeliversFiveVolts) {
  const auto document = sample("Linear power supply");
  // The mains' peak voltage stands in for the AC input: the ideal transformer passes DC, so the
  // operating point shows the output at the top of each half wave.
  const std::string in = nodeOf(*document, u"J1", u"1");
  const std::string neutral = nodeOf(*document, u"J2", u"1");
  const auto v = operatingPoint(*document, "VMAINS " + in + " " + neutral + " DC 325\n");
  EXPECT_NEAR(v.at(lower(nodeOf(*document, u"J3", u"1"))), 5.0, 0.25);
}

TEST(simulation, TheCommonEmitterStageMatchesTheHandCalculation) {
  const auto document = sample("Common-emitter amplifier");
  const auto v = operatingPoint(*document);
  // Divider 47k/10k from 12 V as a Thevenin source, VBE 0.65 V, hFE 300, emitter 1k, collector
  // 4k7.
  const double vth = 12.0 * 10 / 57, rth = 47e3 * 10e3 / 57e3, beta = 300;
  const double ib = (vth - 0.65) / (rth + (beta + 1) * 1e3);
  const double collector = 12.0 - 4.7e3 * beta * ib;
  EXPECT_NEAR(v.at(lower(nodeOf(*document, u"Q1", u"1"))), collector, collector * 0.10);
}

TEST(simulation, TheInvertingAmplifierGainIsMinusRfOverRin) {
  const auto document = sample("Inverting amplifier");
  for (const double input : {0.5, -0.8}) {
    const std::string in = nodeOf(*document, u"J1", u"1");
    const auto v = operatingPoint(*document, "VIN " + in + " 0 DC " + std::to_string(input) + "\n");
    const double expected = -100e3 / 10e3 * input;
    EXPECT_NEAR(v.at(lower(nodeOf(*document, u"J2", u"1"))), expected, std::abs(expected) * 0.01);
  }
}

TEST(simulation, TheBlinkerHasAnOperatingPoint) {
  const auto document = sample("555 LED blinker");
  const auto v = operatingPoint(*document);
  EXPECT_NEAR(v.at(lower(nodeOf(*document, u"U1", u"8"))), 9.0, 1e-6);
}

} // namespace
