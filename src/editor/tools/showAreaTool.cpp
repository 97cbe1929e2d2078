/*
 * Turns the gesture into one fitRect call: the spanned rectangle for a drag, or one twice the
 * view's width and height around the point for a tap.
 */
#include "showAreaTool.h"

#include <algorithm>
#include <cstdlib>

#include "editor/viewport.h"
#include "model/canvas.h"
#include "base/screenMetrics.h"
#include "rubberBand.h"

namespace {

// Drags shorter than this, in pixels at 96 dots per inch, are taps.
constexpr int showAreaTapPixels = 16;

} // namespace

void showAreaTool::release(docPoint p) {
  dragging_ = false;
  viewport& view = context_.view;
  const std::int64_t d =
      std::max(std::abs(std::int64_t{down_.x} - p.x), std::abs(std::int64_t{down_.y} - p.y));
  // Measured in screen pixels, along the longer side. At zoom 512 and 96 dots per inch, 8 units
  // make 16 pixels and are still a tap, while 9 units are a drag.
  if (((view.zoom() * d) >> 8) > mulDivRound(showAreaTapPixels, screenDpi(), 96)) {
    view.fitRect(docRect{std::min(down_.x, p.x), std::min(down_.y, p.y), std::max(down_.x, p.x),
                         std::max(down_.y, p.y)});
    return;
  }
  const pixelSize area = view.viewSize();
  const std::int32_t w = area.width * 256 / view.zoom(), h = area.height * 256 / view.zoom();
  docRect r{p.x - w, p.y - h, p.x + w, p.y + h};
  // Shifts the rectangle instead of cutting it, which keeps its size: left -50 and right 150
  // become 0 and 200.
  if (r.left < 0) {
    r.right -= r.left;
    r.left = 0;
  }
  if (r.top < 0) {
    r.bottom -= r.top;
    r.top = 0;
  }
  view.fitRect(r);
}

void showAreaTool::paintOverlay(QPainter& painter, canvas& c) {
  if (dragging_)
    paintRubberBand(painter, context_.view, {down_.x, down_.y, pointer_.x, pointer_.y},
                    c.selectionColor());
}
