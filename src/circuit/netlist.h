#pragma once

#include <optional>
#include <string>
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

struct netlistResult {
  std::string text;                  // the netlist, UTF-8, lines ending in line feeds
  std::vector<finding> problems;     // what could not be written as the drawing has it
};

// The SPICE netlist of the drawing: a title line, one element line per part by designator prefix
// with its pins' nets as nodes (ground is node 0) and its value as SPICE reads it, a DC source for
// each power symbol whose name is a voltage (+12V, -5V, 3V3), the .model statements it uses, the
// .include of the model library when it calls a subcircuit, .op and .end. What the drawing says
// never starts a line: names are reduced to the characters SPICE reads, and texts appear only in
// comments, cleared of line breaks. A part that cannot be netlisted is a comment line.
netlistResult writeNetlist(const schematic& document, const std::u16string& title,
                           const modelLibrary& models);
