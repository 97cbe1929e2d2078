#pragma once

#include <QImage>

#include "model/geometry.h"

// The background of the drawing area: one cell of cell × cell pixels repeated from the area's
// top-left pixel, with a cross of half-length arm pixels at the cell's centre in the grid colour
// on the background colour. At 8 pixels per document unit (cell × 256 = grid × 2048) every unit
// also gets a dot. The view's origin lies half a grid step before a grid line, so each grid point
// falls on a cell's centre.
struct gridPattern {
  int cell = 1;
  int arm = 0;
  int grid = 16;
  colorRef gridColor = 0x00DEDEDE;
  colorRef backColor = 0x00FFFFFF;

  QImage tile() const;
};
