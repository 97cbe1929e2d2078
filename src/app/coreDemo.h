#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/graphPrimitive.h"

class QPainter;

// A small sample schematic that shows what the drawing core does today: an RC stage built from
// lines, pins with labels and wires, one selected wire, open ends marked by crosses, a filled
// ground symbol, an output terminal circle and a title text.
std::vector<std::unique_ptr<graphPrimitive>> sampleSchematic();

// The native records of the sample, one line each.
std::string sampleRecords(const std::vector<std::unique_ptr<graphPrimitive>>& primitives);

// Paints the primitives on a white background through the canvas.
void paintSample(QPainter& painter, std::vector<std::unique_ptr<graphPrimitive>>& primitives,
                 int scale, int originX, int originY);
