#pragma once

#include <QImage>

#include "model/geometry.h"
#include "viewport.h"

// One cell of the drawing area's background: pattern.cell pixels square, the grid colour's cross
// of half-length pattern.arm at the cell's centre on the background colour, and, at 8 pixels per
// document unit (cell × 256 = grid × 2048), a dot at every unit. Repeated from the area's
// top-left pixel, each grid point falls on a cell's centre, since the view's origin lies half a
// grid step before a grid line.
QImage gridTile(const gridPattern& pattern, int grid, colorRef gridColor, colorRef backColor);
