/*
 * Outlines a document rectangle in pixels, leaving the painter's state as it was.
 */
#include "rubberBand.h"

#include <QPainter>
#include <algorithm>

#include "editor/viewport.h"
#include "platform/qtPainterDevice.h"

void paintRubberBand(QPainter& painter, const viewport& view, const docRect& frame,
                     colorRef selectionColor) {
  const pixelPoint a = view.toPixel({frame.left, frame.top});
  const pixelPoint b = view.toPixel({frame.right, frame.bottom});
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination);
  // The raster operation inverts the pen again, so over white pixels the line comes out in the
  // selection colour.
  painter.setPen(toQColor(~selectionColor & 0x00FFFFFF));
  painter.setBrush(Qt::NoBrush);
  // As a device rectangle: the outline covers left to right - 1 and top to bottom - 1.
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  // Corners at x 10 and 20 pass a width of 9, and the outline covers pixels 10 to 19.
  painter.drawRect(QRect(left, top, std::max(a.x, b.x) - left - 1, std::max(a.y, b.y) - top - 1));
  painter.restore();
}
