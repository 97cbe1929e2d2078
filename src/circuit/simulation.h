#pragma once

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
