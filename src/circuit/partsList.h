#pragma once

#include <string>

class schematic;

// The parts list as CSV (RFC 4180, UTF-8, lines ending in CR LF): a header row, then one row per
// kind of part (designator prefix) and value: the quantity, the designators in natural order
// (R1, R3, R10) and the value. Rows follow the natural order of their first designators. A field
// that a spreadsheet would read as a formula (starting with =, +, - or @) is written after a '.
std::string partsListCsv(const schematic& document);
