#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rulesCheck.h"

class schematic;

// The model library shipped beside the program: .model statements for its diodes and
// transistors, copied into a netlist that uses them, and .subckt definitions for its integrated
// circuits and the ideal transformer, which a netlist reaches with .include.
struct modelLibrary {
  std::string text;                // the library file's bytes; empty without one
  std::optional<std::string> path; // where the netlist's .include finds it
};

// A part written as one element between two nodes, for reading its current back.
struct netlistElement {
  std::size_t part = 0; // index into the parts of readCircuit
  std::string name;     // the element's name as the netlist writes it
  char letter = 0;      // its SPICE letter: R, C, L, V, I or D
  double value = 0;     // ohms of a resistor, farads of a capacitor; 0 otherwise
  std::string from, to; // its nodes, in the order of the line: current flows from into to
};

struct netlistResult {
  std::string text;                  // the netlist, UTF-8, lines ending in line feeds
  std::vector<finding> problems;     // what could not be written as the drawing has it
  std::vector<std::string> nodes;    // each net's node name, by index into readCircuit's nets
  std::vector<netlistElement> elements; // the parts written as one two-node element
};

// The SPICE netlist of the drawing: a title line, one element line per part by designator prefix
// with its pins' nets as nodes (ground is node 0) and its value as SPICE reads it, a DC source for
// each power symbol whose name is a voltage (+12V, -5V, 3V3), the .model statements it uses, the
// .include of the model library when it calls a subcircuit, .op and .end. What the drawing says
// never starts a line: names are reduced to the characters SPICE reads, and texts appear only in
// comments, cleared of line breaks. A part that cannot be netlisted is a comment line.
// A source's value is a number (5V, 1mA, 230V~ for a sine of that RMS voltage at 50 Hz) or SPICE
// source text such as DC 5, AC 1, SIN(0 1 1k) or PULSE(0 5 0 1n 1n 0.5m 1m), written again
// token by token from the characters that syntax needs.
netlistResult writeNetlist(const schematic& document, const std::u16string& title,
                           const modelLibrary& models);

// A source's value as SPICE source text (DC 5, AC 1 0, SIN(0 1 1k), PULSE(0 5 0 1n 1n 0.5m 1m),
// PWL, EXP, SFFM, AM, a leading DC number), written again token by token; none for anything
// else, including any character outside letters, digits, signs, points, parentheses, commas and
// blanks.
std::optional<std::string> spiceSourceText(std::u16string_view value);
