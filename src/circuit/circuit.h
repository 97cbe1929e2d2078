#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"

class schematic;

// The circuit a drawing shows, read from the document as it is: nothing of it is stored.
//
// A part is a group (group number not 0) holding at least one pin and a designator text (letters
// followed by '?' or by a number: R?, R12, IC3). Its first designator text in record order is its
// designator; the first text after it is its value; the other texts are notes. Its pins are
// numbered 1, 2, 3 in record order, except that a pin with a label is numbered by its label.
// A group that is no part, with exactly one pin and a text (its first text that is not empty and
// has no '?') is a power symbol: the text names the net of its pin (GND, +5V).
//
// A net is a set of wire and pin ends joined by the connectivity rules (ends at one point, an end
// resting inside a wire). A wire's label names its net, and nets of one name are one net even
// when no wire joins them; so are power symbols' nets. The names GND, 0 and CHASSIS (in any case)
// are ground, SPICE node 0. Nets without a name are called N1, N2, ... in the order of their
// first end in record order, skipping names the drawing uses. Only nets that reach a pin of a part
// or of a power symbol are listed.
struct partPin {
  std::uint32_t id = 0;    // the pin primitive's id in its document
  std::u16string number;   // its label, or its place among the part's pins
  docPoint end;            // its outer end, where wires attach
  std::size_t net = 0;     // index into circuit::nets
};

struct circuitPart {
  std::uint32_t group = 0;
  std::uint32_t designatorId = 0;
  std::u16string designator; // as the drawing shows it: a '?' replaced by its automatic number
  std::u16string prefix;     // the designator's letters
  bool numbered = false;     // the text itself holds the number
  std::optional<std::uint32_t> valueId;
  std::u16string value;      // empty without a value text
  std::vector<std::uint32_t> noteIds; // the other texts, in record order
  std::vector<partPin> pins;
  docPoint place;            // the designator text's anchor
};

struct circuitNet {
  std::u16string name;              // the name it goes by: given, ground "0", or N1, N2, ...
  bool ground = false;
  std::vector<std::u16string> names; // every distinct name the drawing gives it, in record order
  std::vector<std::pair<std::size_t, std::size_t>> pins; // (part, pin) of the parts' pins on it
  docPoint place;                    // its first end in record order
};

struct powerSymbol {
  std::uint32_t group = 0;
  std::u16string name;
  std::size_t net = 0;
  docPoint place; // its pin's outer end
};

// A group with pins that is neither a part nor a power symbol: it cannot be netlisted.
struct strayGroup {
  std::uint32_t group = 0;
  docPoint place; // its first pin's outer end
};

struct circuit {
  std::vector<circuitPart> parts; // in the record order of their designators
  std::vector<circuitNet> nets;
  std::vector<powerSymbol> powerSymbols;
  std::vector<strayGroup> strayGroups;
};

circuit readCircuit(const schematic& document);

// The group of the part that a tap at p picks (the topmost of the parts' primitives that the tap
// hits, within the document's tolerance); none when it hits no part. The selection is left as
// it was.
std::optional<std::uint32_t> partGroupAt(schematic& document, docPoint p);

// Whether a net name stands for ground: GND, 0 or CHASSIS, in any case.
bool isGroundName(const std::u16string& name);
