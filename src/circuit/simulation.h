#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "netlist.h"
#include "rulesCheck.h"

class schematic;

// A simulation of the drawn circuit, free of any process handling: the deck the simulator runs
// in batch mode, and the reading of the results it writes back.

enum class analysisKind { operatingPoint, transient, acSweep };

struct analysisRequest {
  analysisKind kind = analysisKind::operatingPoint;
  double stopTime = 0;          // transient: seconds
  double timeStep = 0;          // transient: seconds; 0 picks stopTime / 1000
  double startFrequency = 0;    // AC sweep: hertz
  double stopFrequency = 0;     // AC sweep: hertz
  int pointsPerDecade = 0;      // AC sweep
};

// One recorded quantity of a run.
struct simulationTrace {
  std::u16string name;           // a net's name as circuit::nets has it, or a part's designator
  bool current = false;          // a part's current in amperes; otherwise a net's voltage in volts
  std::vector<double> real;      // one value per point of simulationResult::axis
  std::vector<double> imaginary; // AC sweep only, beside real
};

struct simulationResult {
  analysisKind kind = analysisKind::operatingPoint;
  std::vector<double> axis;              // time in s, frequency in Hz; one point for an operating point
  std::vector<simulationTrace> traces;   // every net but ground, then the two-pin parts' currents
};

// How the simulator's results map back to the drawing: one entry per trace, in trace order.
// A part's current is positive when it flows through the part from the first node of its netlist
// line to the second (netlistElement::from to to): into pin 1 of a resistor, capacitor, inductor
// or diode and into the positive pin of a voltage source (so a source that delivers power shows
// a negative current), and out of pin 1 of a current source, the way it drives.
struct simulationVector {
  std::u16string name;   // the net's name or the part's designator
  bool current = false;
  std::string vector;    // the simulator's lower-case vector name read as it is: v(out), i(v1)
  // An AC sweep keeps no device currents: a resistor's or capacitor's current there is worked
  // out from the voltages across it, from its nodes' vectors ("" for ground).
  std::string from, to;
  double conductance = 0; // a resistor's 1/R
  double capacitance = 0; // a capacitor's C: admittance j 2 pi f C
};

// The deck ngspice runs in batch mode (ngspice -b -r RAWFILE DECK): the netlist with the
// analysis and the saves of the device currents, its raw file in ASCII.
struct simulationDeck {
  std::string text;                      // UTF-8, lines ending in line feeds
  std::vector<finding> problems;         // what the netlist could not write as drawn
  std::vector<simulationVector> vectors; // what to read back, in trace order
  analysisKind kind = analysisKind::operatingPoint;
};

simulationDeck writeSimulationDeck(const schematic& document, const std::u16string& title,
                                   const analysisRequest& request, const modelLibrary& models);

// Whether the request's figures can be run: finite, positive, the step within the stop time and
// at most ten million steps; the start frequency below the stop, 1 to 10000 points per decade.
bool requestValid(const analysisRequest& request);

// One plot of an ASCII raw file: variable names lower-cased, one column of values per variable.
struct rawPlot {
  std::string plotName;
  bool complex = false;
  std::vector<std::string> names;
  std::vector<std::vector<double>> real;      // [variable][point]
  std::vector<std::vector<double>> imaginary; // complex plots only, beside real
};

// Reads the first plot of an ASCII raw file. Malformed text gives what is wrong, never a crash.
std::variant<rawPlot, std::string> readRawFile(std::string_view text);

// The traces of a run, from its deck's map and the raw file it wrote; what is wrong when the
// file does not hold what the deck asked for.
std::variant<simulationResult, std::string> readSimulationResult(const simulationDeck& deck,
                                                                 std::string_view rawText);

// A value in the drawing's manner, three significant digits, a metric prefix and the unit:
// 4.73 V, 1.2 mA, 220 µA, -3.3 V, 0 A. Non-finite values read "—".
std::u16string quantityText(double value, std::u16string_view unit);

// The traces named, in the order given, as CSV text: a header line, then one line per point.
// Transient and operating point: time (s), then each trace's value. AC sweep: frequency (Hz),
// then each trace's magnitude in dB and phase in degrees. A name matches a net's name first, then
// a part's current when written I(designator); names that match nothing are left out. Numbers are
// written with a point, whatever the locale; a name's comma or quote is quoted as CSV quotes it.
std::string simulationCsv(const simulationResult& result, const std::vector<std::u16string>& names);

// The trace a name picks, as simulationCsv matches it; nullptr when none.
const simulationTrace* findTrace(const simulationResult& result, const std::u16string& name);
