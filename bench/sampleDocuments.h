#pragma once

#include <cstdint>

class schematic;

// A realistic drawing of count primitives for the benchmarks: wires with junctions, labelled pins,
// lines, arcs, areas and texts, spread over a square that grows with the count (about 20 × 20
// units per primitive), with its connections found and its labels laid out as an editor that has
// painted it would have them.
void fillDocument(schematic& doc, std::int64_t count);
