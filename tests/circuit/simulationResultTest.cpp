/*
 * Checks the path of a simulation on both sides of the simulator: a drawing and an analysis
 * request become a deck, and a raw file becomes a plot, then a result with named traces, then
 * text. The deck carries the list of vectors to look for, so readSimulationResult needs the deck
 * that belongs to the raw file. The raw files are written out here as strings. Most tests share
 * one drawing of three parallel parts, whose values make the expected currents easy to work out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "circuit/simulation.h"
#include "drawings.h"

using namespace drawing;

// The simulation deck, the reading of the simulator's raw file and the texts made from results,
// without the simulator.
namespace {

// A source V1 across R1 and C1 from N1 to ground.
std::unique_ptr<schematic> divider() {
  // The three parts lie at y 0, 64 and 128. One wire runs down each side, passing R1's pin ends
  // and ending at C1's, so all the parts are in parallel: N1 on the left, ground on the right.
  return load(twoPin(1, 0, 0, "V1", "DC 5") + twoPin(2, 0, 64, "R1", "1k") +
              twoPin(3, 0, 128, "C1", "1u") + wire(0, 0, 0, 128) + wire(64, 0, 64, 128) +
              power(4, 64, 128, "GND"));
}

const modelLibrary noModels{};

TEST(simulationDeck, TheAnalysisCardAndTheCurrentsToKeep) {
  const auto document = divider();
  struct deckCase {
    analysisRequest request;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The first number is the stop time and the second the step. A step of 0 leaves the choice to
  // the deck, which takes a thousandth: 1e-3 gives 1e-06.
  analysisRequest tran{analysisKind::transient, 1e-3, 0, 0, 0, 0};
  // The last three numbers are the start and end frequency and the points per decade.
  analysisRequest ac{analysisKind::acSweep, 0, 0, 10, 1e5, 20};
  const deckCase cases[] = {
      {analysisRequest{},
       {"\n.options filetype=ascii\n", "\n.save all @r1[i] @c1[i]\n", "\n.op\n.end\n"},
       {}},
      {tran, {"\n.tran 1e-06 0.001\n.end\n", ".save all @r1[i] @c1[i]"}, {"\n.op\n"}},
      {ac, {"\n.ac dec 20 10 100000\n.end\n"}, {".save", "\n.op\n"}},
  };
  for (const auto& c : cases) {
    const simulationDeck deck = writeSimulationDeck(*document, u"t", c.request, noModels);
    for (const std::string& piece : c.present)
      EXPECT_NE(deck.text.find(piece), std::string::npos) << piece << "\n" << deck.text;
    for (const std::string& piece : c.absent)
      EXPECT_EQ(deck.text.find(piece), std::string::npos) << piece << "\n" << deck.text;
    // Vectors list the nets first and then the parts. In a sweep the resistor and the capacitor
    // have an empty name: the simulator is not asked for their currents, which are worked out
    // later from the voltages.
    std::vector<std::string> vectors;
    for (const simulationVector& v : deck.vectors)
      vectors.push_back(v.vector);
    if (c.request.kind == analysisKind::acSweep)
      EXPECT_EQ(vectors, (std::vector<std::string>{"v(n1)", "i(v1)", "", ""}));
    else
      EXPECT_EQ(vectors, (std::vector<std::string>{"v(n1)", "i(v1)", "i(@r1[i])", "i(@c1[i])"}));
  }
  // Without parts there is nothing to read back.
  EXPECT_TRUE(writeSimulationDeck(*load(wire(0, 0, 64, 0)), u"t", {}, noModels).vectors.empty());
}

TEST(simulationDeck, RequestsOutsideReasonAreRefused) {
  const double inf = INFINITY;
  const struct {
    analysisRequest request;
    bool valid;
  } cases[] = {
      {{analysisKind::operatingPoint, 0, 0, 0, 0, 0}, true},
      {{analysisKind::transient, 1e-3, 0, 0, 0, 0}, true},
      {{analysisKind::transient, 1e-3, 1e-6, 0, 0, 0}, true},
      {{analysisKind::transient, 0, 0, 0, 0, 0}, false},
      {{analysisKind::transient, -1, 0, 0, 0, 0}, false},
      {{analysisKind::transient, 1, 2, 0, 0, 0}, false},
      {{analysisKind::transient, 1, 1e-12, 0, 0, 0}, false},
      {{analysisKind::transient, inf, 0, 0, 0, 0}, false},
      {{analysisKind::transient, NAN, 0, 0, 0, 0}, false},
      {{analysisKind::acSweep, 0, 0, 10, 1e6, 10}, true},
      {{analysisKind::acSweep, 0, 0, 0, 1e6, 10}, false},
      {{analysisKind::acSweep, 0, 0, 1e6, 10, 10}, false},
      {{analysisKind::acSweep, 0, 0, 10, 1e6, 0}, false},
      {{analysisKind::acSweep, 0, 0, 10, inf, 10}, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(requestValid(cases[i].request), cases[i].valid) << i;
}

// The value block gives each point's index before its first value, and the other values follow one
// per line. SPICE counts a source's current as flowing into its positive end, so 5 V across 1k is
// -5 mA in V1 and +5 mA in R1.
const std::string opRaw = "Title: * t\n"
                          "Date: today\n"
                          "Plotname: Operating Point\n"
                          "Flags: real\n"
                          "No. Variables: 3\n"
                          "No. Points: 1       \n"
                          "Variables:\n"
                          "\t0\tv(n1)\tvoltage\n"
                          "\t1\ti(v1)\tcurrent\n"
                          "\t2\ti(@r1[i])\tcurrent\n"
                          "Values:\n"
                          "0\t\t5.000000000000000e+00\n"
                          "\t-5.000000000000000e-03\n"
                          "\t5.000000000000000e-03\n";

TEST(rawFile, ReadsRealAndComplexPlots) {
  const auto op = readRawFile(opRaw);
  // The message after << is evaluated only when the assertion fails. At that point the variant
  // does hold the error text, so std::get does not throw.
  ASSERT_TRUE(std::holds_alternative<rawPlot>(op)) << std::get<std::string>(op);
  const rawPlot& plot = std::get<rawPlot>(op);
  EXPECT_EQ(plot.plotName, "Operating Point");
  EXPECT_FALSE(plot.complex);
  EXPECT_EQ(plot.names, (std::vector<std::string>{"v(n1)", "i(v1)", "i(@r1[i])"}));
  // Values are stored by variable first and point second, so each inner list is one whole curve.
  EXPECT_EQ(plot.real, (std::vector<std::vector<double>>{{5}, {-5e-3}, {5e-3}}));

  // Also covers CRLF line ends, extra words after a variable's type, capitals in names and a
  // leading plus sign. Reading stops after the declared two points, so the broken second plot does
  // no harm.
  const std::string ac = "Plotname: AC Analysis\r\nFlags: complex\r\nNo. Variables: 2\r\n"
                         "No. Points: 2\r\nVariables:\r\n\t0\tfrequency\tfrequency grid=3\r\n"
                         "\t1\tV(OUT)\tvoltage\r\nValues:\r\n0\t1e1,0\r\n\t0.5,-0.5\r\n"
                         "1\t1e2,0\r\n\t+1,2\r\n"
                         "Title: a second plot\nNo. Points: x\n";
  const auto sweep = readRawFile(ac);
  ASSERT_TRUE(std::holds_alternative<rawPlot>(sweep)) << std::get<std::string>(sweep);
  const rawPlot& s = std::get<rawPlot>(sweep);
  EXPECT_TRUE(s.complex);
  EXPECT_EQ(s.names[1], "v(out)");
  EXPECT_EQ(s.real, (std::vector<std::vector<double>>{{10, 100}, {0.5, 1}}));
  EXPECT_EQ(s.imaginary, (std::vector<std::vector<double>>{{0, 0}, {-0.5, 2}}));
}

TEST(rawFile, MalformedTextIsAnErrorNeverACrash) {
  // If the pattern is not found, the text comes back unchanged and still valid, and the case
  // fails. A change to opRaw therefore cannot quietly turn a case into one that tests nothing.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // Most rows spoil one thing in the valid file. Cutting four characters leaves the last number
  // ending in a bare "e", and the count with 23 digits is too large for an integer type.
  const std::string cases[] = {
      "",
      "garbage",
      opRaw.substr(0, opRaw.find("Values:")),                  // no values
      opRaw.substr(0, opRaw.size() - 4),                       // cut within a value
      opRaw.substr(0, opRaw.rfind('\t')),                      // a value missing
      replaced(opRaw, "Values:", "Binary:"),                   // not text
      replaced(opRaw, "No. Variables: 3", "No. Variables: 4"), // fewer listed
      replaced(opRaw, "No. Variables: 3", "No. Variables: -3"),
      replaced(opRaw, "No. Variables: 3", "No. Variables: 99999999999999999999999"),
      replaced(opRaw, "No. Points: 1", "No. Points: 99999999"), // promises more than it has
      replaced(opRaw, "No. Points: 1", "No. Points: many"),
      replaced(opRaw, "Flags: real\n", ""),
      replaced(opRaw, "5.000000000000000e+00", "5.0q"),     // not a number
      replaced(opRaw, "0\t\t5.0", "7\t\t5.0"),              // point out of order
      replaced(opRaw, "\t1\ti(v1)", "\t9\ti(v1)"),          // variable out of order
      replaced(opRaw, "Flags: real", "Flags: complex"),     // no imaginary parts
      replaced(opRaw, "Variables:\n", "Variables:\n\t0\n"), // a variable without a name
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(std::holds_alternative<std::string>(readRawFile(cases[i]))) << i;
}

TEST(simulationResult, TracesAreTheNetsThenThePartsCurrents) {
  const auto document = divider();
  // An empty request means the operating point, which is the plot that opRaw holds.
  const simulationDeck deck = writeSimulationDeck(*document, u"t", {}, noModels);
  // The raw file lacks C1's current: that trace is left out, the others read.
  const auto read = readSimulationResult(deck, opRaw);
  ASSERT_TRUE(std::holds_alternative<simulationResult>(read)) << std::get<std::string>(read);
  const simulationResult& result = std::get<simulationResult>(read);
  // An operating point has no sweep variable, so the axis is a single 0 to go with the single
  // value of each trace.
  EXPECT_EQ(result.axis, std::vector<double>{0});
  ASSERT_EQ(result.traces.size(), 3u);
  EXPECT_EQ(result.traces[0].name, u"N1");
  EXPECT_FALSE(result.traces[0].current);
  EXPECT_EQ(result.traces[1].name, u"V1");
  EXPECT_TRUE(result.traces[1].current);
  EXPECT_EQ(result.traces[2].name, u"R1");
  EXPECT_EQ(result.traces[2].real, std::vector<double>{5e-3});
  // A net is found by its bare name, whatever the case, and a current by I(...). The bare R1 finds
  // nothing, which keeps a net and a part of the same name apart. The pointer leads into result
  // and is good only as long as result lives.
  EXPECT_EQ(findTrace(result, u"n1"), &result.traces[0]);
  EXPECT_EQ(findTrace(result, u"I(R1)"), &result.traces[2]);
  EXPECT_EQ(findTrace(result, u"R1"), nullptr);

  // Another analysis's file, or one holding none of the nets, is refused.
  analysisRequest tran{analysisKind::transient, 1e-3, 0, 0, 0, 0};
  EXPECT_TRUE(std::holds_alternative<std::string>(
      readSimulationResult(writeSimulationDeck(*document, u"t", tran, noModels), opRaw)));
  std::string other = opRaw;
  // replace throws if find comes back empty, so the names here have to match those in opRaw. All
  // three are changed, because one known vector would be enough for the file to be read.
  other.replace(other.find("v(n1)"), 5, "v(zz)");
  other.replace(other.find("i(v1)"), 5, "i(zz)");
  other.replace(other.find("i(@r1[i])"), 9, "i(@zz[i])");
  EXPECT_TRUE(std::holds_alternative<std::string>(readSimulationResult(deck, other)));
}

TEST(simulationResult, AnAcSweepWorksOutResistorAndCapacitorCurrents) {
  const auto document = divider();
  analysisRequest ac{analysisKind::acSweep, 0, 0, 1, 1e3, 1};
  const simulationDeck deck = writeSimulationDeck(*document, u"t", ac, noModels);
  // At this frequency 2 * pi * f is 1000, and 1000 times 1u gives 1e-3.
  const double f = 1e3 / (2 * std::numbers::pi); // C1's admittance is 1e-3 j here
  const std::string raw = "Plotname: AC Analysis\nFlags: complex\nNo. Variables: 3\n"
                          "No. Points: 1\nVariables:\n\t0\tfrequency\tfrequency\n"
                          "\t1\tv(n1)\tvoltage\n\t2\ti(v1)\tcurrent\nValues:\n0\t" +
                          std::to_string(f) + ",0\n\t2,1\n\t0,0\n";
  const auto read = readSimulationResult(deck, raw);
  ASSERT_TRUE(std::holds_alternative<simulationResult>(read)) << std::get<std::string>(read);
  const simulationResult& result = std::get<simulationResult>(read);
  const simulationTrace* r = findTrace(result, u"I(R1)");
  const simulationTrace* c = findTrace(result, u"I(C1)");
  ASSERT_TRUE(r && c);
  EXPECT_NEAR(r->real[0], 2e-3, 1e-12); // (2 + j) / 1k
  EXPECT_NEAR(r->imaginary[0], 1e-3, 1e-12);
  // to_string keeps six decimals, so the frequency read back is slightly off. The capacitor's
  // current depends on it and gets a wider tolerance than the resistor's.
  EXPECT_NEAR(c->real[0], -1e-3, 1e-9); // (2 + j) * 1e-3 j
  EXPECT_NEAR(c->imaginary[0], 2e-3, 1e-9);
}

TEST(simulationText, QuantitiesWithPrefixes) {
  const struct {
    double value;
    const char16_t* unit;
    const char16_t* text;
  } cases[] = {
      {4.7312, u"V", u"4.73 V"},  {1.2e-3, u"A", u"1.2 mA"},  {220e-6, u"A", u"220 \u00B5A"},
      {-3.3, u"V", u"-3.3 V"},    {0, u"A", u"0 A"},          {1e-18, u"V", u"0 V"},
      {999.96, u"V", u"1 kV"},    {12, u"V", u"12 V"},        {0.0999999, u"V", u"100 mV"},
      {1.5e-12, u"A", u"1.5 pA"}, {4.7e9, u"Hz", u"4.7 GHz"}, {5e15, u"V", u"5000 TV"},
      {2e-15, u"A", u"2 fA"},     {NAN, u"V", u"\u2014"},     {1234.5, u"", u"1.23 k"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quantityText(c.value, c.unit), c.text) << c.value;
}

TEST(simulationText, CsvOfTheNamedTraces) {
  // Columns follow the order of the names asked for, and a name without a trace is skipped. The
  // header needs the same quoting as any CSV field, so the comma and the quotes in the second name
  // are escaped. 0.0005 is written as 5e-04, which is shorter, while 0.001 stays as it is.
  simulationResult tran;
  tran.kind = analysisKind::transient;
  tran.axis = {0, 0.5e-3};
  tran.traces = {{u"OUT", false, {0, 4.5}, {}},
                 {u"a,\"b\"", false, {1, 2}, {}},
                 {u"R1", true, {1e-3, 2e-3}, {}}};
  EXPECT_EQ(simulationCsv(tran, {u"OUT", u"nothing", u"a,\"b\"", u"I(R1)"}),
            "time (s),OUT (V),\"a,\"\"b\"\" (V)\",I(R1) (A)\n"
            "0,0,1,0.001\n"
            "5e-04,4.5,2,0.002\n");

  simulationResult ac;
  ac.kind = analysisKind::acSweep;
  ac.axis = {10};
  // The value is -10j: its magnitude 10 is 20 * log10(10) = 20 dB, and it points straight down, at
  // -90 degrees. Each trace therefore fills two columns in a sweep.
  ac.traces = {{u"OUT", false, {0}, {-10}}};
  EXPECT_EQ(simulationCsv(ac, {u"OUT"}), "frequency (Hz),OUT (dB),OUT phase (deg)\n10,20,-90\n");
}

} // namespace
