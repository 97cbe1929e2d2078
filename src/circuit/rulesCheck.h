#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"

struct circuit;
class schematic;

// What the rules check finds, in the order of its strings (804 onwards).
enum class findingKind : std::uint8_t {
  openPin,             // a part's pin connected to nothing: part, pin
  duplicateDesignator, // two or more parts with one designator: designator
  unnumbered,          // a designator still written with '?': designator as shown
  singlePinNet,        // a net that reaches a single pin: net
  netNames,            // a net with two or more names: net, the other names
  noValue,             // a part without a value: part
  noDesignator,        // a group with pins that is neither part nor power symbol
  unknownPrefix,       // a part whose prefix names no netlist element: part, prefix
  badDesignator,       // a designator SPICE cannot read as it is: designator
  badValue,            // a value SPICE cannot read: part, value
  badNetName,          // a net name SPICE cannot read as it is: net
};

struct finding {
  findingKind kind;
  std::vector<std::u16string> arguments; // fill the string's %s in order
  docPoint place;                        // where to show it
  std::vector<std::uint32_t> ids;        // the primitives to select for it
};

// The rules check of a drawing, findings in the order of the kinds above and, within a kind, in
// record order.
std::vector<finding> checkRules(const schematic& document);
