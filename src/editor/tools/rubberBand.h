#pragma once

#include "model/geometry.h"

class QPainter;
class viewport;

// A rectangle of the document drawn over the view in the inverse of the selection colour, as a
// drag's frame or rubber band shows.
void paintRubberBand(QPainter& painter, const viewport& view, const docRect& frame,
                     colorRef selectionColor);
