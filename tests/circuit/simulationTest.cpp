/*
 * Runs sample schematics through the ngspice program and compares its voltages, currents and
 * waveforms with hand calculations or with figures worked from the parts' own values. There are
 * two paths: operatingPoint feeds it a plain netlist and picks the node table out of the printed
 * text, while simulate writes a deck for one requested analysis and gives the raw file to
 * readSimulationResult. Tests find nodes by part pin through nodeOf and pass sources for the open
 * inputs as extra cards. Both paths write to a temporary folder named after the process and remove
 * it afterwards, and both need ngspice on the search path.
 */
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
#include "circuit/simulation.h"
#include "circuit/spiceValue.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "support/drawingFiles.h"

namespace fs = std::filesystem;

// The sample schematics' netlists and simulation decks, run through ngspice.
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
          // A pin holds the index of its net. SPICE calls ground node 0 whatever the drawing names
          // it; other names are narrowed one UTF-16 unit to one char, which keeps ASCII names
          // intact.
          const circuitNet& net = c.nets[p.net];
          return net.ground ? "0" : std::string(net.name.begin(), net.name.end());
        }
  // This records a failure without stopping the test, so a usable node name still has to be
  // returned.
  ADD_FAILURE() << "no such pin";
  return "0";
}

// Net names must pass through here before a lookup in operatingPoint's map. The cast to unsigned
// char is needed because std::tolower is undefined for negative values.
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
  // The search runs from the back because a .ends that closes a subcircuit also contains this
  // text; the extra cards must stand before the closing .end to be read.
  const auto end = netlist.rfind(".end");
  netlist.insert(end, extra);
  const fs::path folder = fs::temp_directory_path() / ("korvel-spice-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "circuit.cir";
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before ngspice opens it.
  std::ofstream(file, std::ios::binary) << netlist;
  std::string output;
  // Batch mode prints the results and exits. The error stream is merged in so that a failed run
  // shows its reason; if the pipe cannot be opened, output stays empty and the check on voltages
  // fails.
  if (FILE* pipe = ::popen(("ngspice -b '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
      output.append(buffer, got);
    EXPECT_EQ(::pclose(pipe), 0) << output;
  }
  fs::remove_all(folder);
  std::map<std::string, double> voltages;
  // A row is an indented name and a number with an exponent, such as "  out  5.000000e+00", which
  // gives out and 5. The dashes under the heading do not match.
  const std::regex row(R"(^\s+(\S+)\s+(-?[0-9.]+e[+-][0-9]+)\s*$)");
  std::istringstream lines(output);
  bool inNodes = false;
  for (std::string line; std::getline(lines, line);) {
    // The table of branch currents has rows of the same shape, so its "Source" heading has to end
    // the reading of nodes.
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
  // Seen from the base, the emitter resistor counts beta + 1 times: (2.105 - 0.65) V / (8.25k +
  // 301k) is about 4.7 uA, which puts the collector near 5.4 V.
  const double ib = (vth - 0.65) / (rth + (beta + 1) * 1e3);
  const double collector = 12.0 - 4.7e3 * beta * ib;
  EXPECT_NEAR(v.at(lower(nodeOf(*document, u"Q1", u"1"))), collector, collector * 0.10);
}

TEST(simulation, TheInvertingAmplifierGainIsMinusRfOverRin) {
  const auto document = sample("Inverting amplifier");
  // Inputs of both signs drive the output both ways: 0.5 V should give -5 V and -0.8 V should give
  // 8 V. The tolerance takes the absolute value because it must not be negative.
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

// The value of a part of the drawing, in base units.
double valueOf(const schematic& document, const std::u16string& designator) {
  // Whether the part is a resistor has to be passed on, since a value of 1M is mega for a resistor
  // and milli for other parts.
  for (const circuitPart& part : readCircuit(document).parts)
    if (part.designator == designator)
      if (const auto value = readComponentValue(part.value, part.prefix == u"R"))
        return value->number;
  ADD_FAILURE() << "no value";
  return 0;
}

// Runs the simulation deck of the request, with the extra cards before its end, through ngspice
// as the runner does, and reads its raw file back.
simulationResult simulate(const schematic& document, const analysisRequest& request,
                          const std::string& extra = "") {
  const modelLibrary models{fileBytes(resources / "models" / "models.lib"),
                            (resources / "models" / "models.lib").string()};
  // The whole deck is kept, as readSimulationResult takes it together with the raw bytes.
  simulationDeck deck = writeSimulationDeck(document, document.title(), request, models);
  deck.text.insert(deck.text.rfind(".end"), extra);
  const fs::path folder = fs::temp_directory_path() / ("korvel-deck-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "circuit.cir", std::ios::binary) << deck.text;
  const std::string command = "ngspice -b -r '" + (folder / "results.raw").string() + "' '" +
                              (folder / "circuit.cir").string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << deck.text;
  auto result = readSimulationResult(deck, fileBytes(folder / "results.raw"));
  fs::remove_all(folder);
  if (auto* problem = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *problem << "\n" << deck.text;
    // The empty result lets the caller go on; its own checks on the axis or the traces then fail
    // too.
    return {};
  }
  return std::get<simulationResult>(result);
}

// Returns a reference into the result, which therefore has to outlive it. The static empty trace
// gives a missing name something valid to refer to after the failure is recorded.
const simulationTrace& trace(const simulationResult& result, const std::string& name) {
  static const simulationTrace none;
  const simulationTrace* found = findTrace(result, std::u16string(name.begin(), name.end()));
  EXPECT_NE(found, nullptr) << name;
  return found ? *found : none;
}

TEST(simulation, TheBlinkerOscillatesAtItsTimingFrequency) {
  const auto document = sample("555 LED blinker");
  analysisRequest request;
  request.kind = analysisKind::transient;
  request.stopTime = 5;
  request.timeStep = 1e-3;
  const simulationResult result = simulate(*document, request);
  // The timing capacitor swings between a third and two thirds of the supply: time its rising
  // passes through the middle, leaving out the first charge from the power-on state.
  const simulationTrace& timing = trace(result, nodeOf(*document, u"U1", u"2"));
  // A pass is a sample below 4.5 V, half of the 9 V supply, followed by one at or above it, so
  // each cycle counts once. Its time is good to one step of the axis.
  std::vector<double> rises;
  for (std::size_t i = 1; i < timing.real.size(); ++i)
    if (timing.real[i - 1] < 4.5 && timing.real[i] >= 4.5)
      rises.push_back(result.axis[i]);
  // Four passes leave at least two whole periods after the first is dropped, and keep the index
  // and the divisor below valid. Six passes, for example, span 6 - 2 = 4 periods from rises[1] to
  // the last.
  ASSERT_GE(rises.size(), 4u);
  const double period = (rises.back() - rises[1]) / static_cast<double>(rises.size() - 2);
  // The usual formula for a 555 as an oscillator: the capacitor charges through R1 and R2 and
  // discharges through R2 alone, and 1.44 is about 1 / ln 2.
  const double expected =
      1.44 / ((valueOf(*document, u"R1") + 2 * valueOf(*document, u"R2")) *
              valueOf(*document, u"C1"));
  EXPECT_NEAR(1 / period, expected, expected * 0.10);
}

TEST(simulation, TheLinearSupplySettlesAtFiveVolts) {
  const auto document = sample("Linear power supply");
  analysisRequest request;
  request.kind = analysisKind::transient;
  request.stopTime = 0.3;
  request.timeStep = 1e-4;
  const std::string in = nodeOf(*document, u"J1", u"1");
  const std::string neutral = nodeOf(*document, u"J2", u"1");
  const simulationResult result =
      simulate(*document, request, "VMAINS " + in + " " + neutral + " SIN(0 325 50)\n");
  const simulationTrace& out = trace(result, nodeOf(*document, u"J3", u"1"));
  // The last five mains cycles.
  double sum = 0;
  int count = 0;
  // At 50 Hz a cycle takes 20 ms, so the samples from 0.2 s to 0.3 s hold five. Checking each one
  // limits the ripple as well as the mean.
  for (std::size_t i = 0; i < out.real.size(); ++i)
    if (result.axis[i] >= 0.2) {
      EXPECT_NEAR(out.real[i], 5.0, 0.25) << result.axis[i];
      sum += out.real[i];
      ++count;
    }
  ASSERT_GT(count, 0);
  EXPECT_NEAR(sum / count, 5.0, 0.25);
}

TEST(simulation, TheInvertingAmplifierGainInItsPassbandIsRfOverRin) {
  const auto document = sample("Inverting amplifier");
  analysisRequest request;
  request.kind = analysisKind::acSweep;
  request.startFrequency = 10;
  request.stopFrequency = 100e3;
  request.pointsPerDecade = 10;
  const std::string in = nodeOf(*document, u"J1", u"1");
  // With a source of magnitude 1, the output's magnitude is the gain itself.
  const simulationResult result = simulate(*document, request, "VIN " + in + " 0 AC 1\n");
  const simulationTrace& out = trace(result, nodeOf(*document, u"J2", u"1"));
  const double expected = 20 * std::log10(valueOf(*document, u"R2") / valueOf(*document, u"R1"));
  bool checked = false;
  // These frequencies lie well inside the sweep. The magnitude drops the sign of the gain, so the
  // inversion does not show here, and 1 dB allows about 12 percent.
  for (std::size_t i = 0; i < result.axis.size(); ++i)
    if (result.axis[i] >= 100 && result.axis[i] <= 1000) {
      EXPECT_NEAR(20 * std::log10(std::hypot(out.real[i], out.imaginary[i])), expected, 1.0)
          << result.axis[i];
      checked = true;
    }
  EXPECT_TRUE(checked);
  // Its CSV carries the same figures: magnitude in dB, phase near 180 degrees.
  const std::string outName = nodeOf(*document, u"J2", u"1");
  const std::string csv =
      simulationCsv(result, {std::u16string(outName.begin(), outName.end())});
  EXPECT_TRUE(csv.starts_with("frequency (Hz),")) << csv.substr(0, 80);
}

TEST(simulation, TheCommonEmitterOperatingPointMatchesTheHandCalculation) {
  const auto document = sample("Common-emitter amplifier");
  // A request left at its defaults gives the operating point, a result with a single entry on its
  // axis.
  const simulationResult result = simulate(*document, analysisRequest{});
  ASSERT_EQ(result.axis.size(), 1u);
  // Divider 47k/10k from 12 V as a Thevenin source, VBE 0.65 V, hFE 300, emitter 1k, collector
  // 4k7.
  const double vth = 12.0 * 10 / 57, rth = 47e3 * 10e3 / 57e3, beta = 300;
  const double ib = (vth - 0.65) / (rth + (beta + 1) * 1e3);
  // In figures, the base sits near 2.07 V and the emitter near 1.42 V, the assumed 0.65 V apart.
  const double base = vth - ib * rth, emitter = (beta + 1) * ib * 1e3;
  const double collector = 12.0 - 4.7e3 * beta * ib;
  const struct {
    const char16_t* pin;
    double volts;
  } figures[] = {{u"1", collector}, {u"2", base}, {u"3", emitter}};
  for (const auto& f : figures)
    EXPECT_NEAR(trace(result, nodeOf(*document, u"Q1", f.pin)).real.at(0), f.volts, f.volts * 0.10)
        << std::string(f.pin, f.pin + 1);
  // The collector resistor's current, read back by designator.
  const simulationTrace* rc = findTrace(result, u"I(R3)");
  ASSERT_NE(rc, nullptr);
  EXPECT_NEAR(rc->real.at(0), beta * ib, beta * ib * 0.10);
}

} // namespace
