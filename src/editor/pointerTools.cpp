// The editor's pointer tools: what a pointer-down, its moves and its pointer-up do with each tool.

#include <cmath>

#include "base/screenMetrics.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "scrSchematic.h"
#include "services/application.h"
#include "ui/repaint.h"

namespace {

bool isCreationTool(char tool) {
  return std::string_view("wlpcat").find(tool) != std::string_view::npos;
}

std::unique_ptr<graphPrimitive> newPrimitive(char tool, docPoint p) {
  switch (tool) {
  case toolWire:
    return std::make_unique<gpWire>(p.x, p.y);
  case toolLine:
    return std::make_unique<gpLine>(p.x, p.y);
  case toolPin:
    return std::make_unique<gpPin>(p.x, p.y);
  case toolCircle:
    return std::make_unique<gpCircle>(p.x, p.y);
  case toolArea:
    return std::make_unique<gpArea>(p.x, p.y);
  default:
    return std::make_unique<gpText>(p.x, p.y);
  }
}

// The value on the grid nearest to v, halves rounding up.
std::int32_t onGrid(std::int32_t v, std::int32_t grid) { return (v + (grid >> 1)) / grid * grid; }

// Drags shorter than this, in pixels at 96 dots per inch, are taps for Show Area.
constexpr int showAreaTapPixels = 16;

} // namespace

docPoint scrSchematic::documentPoint(int x, int y, bool snapped) const {
  docPoint p = view_.toDocument({x, y});
  if (snapped && document_.snapX)
    p.x = onGrid(p.x, document_.gridSize);
  if (snapped && document_.snapY)
    p.y = onGrid(p.y, document_.gridSize);
  return p;
}

void scrSchematic::onPointer(int x, int y, char action) {
  if (y > view_.viewSize().height) {
    toolBar_.tapToolbar(x, action);
    return;
  }
  const char tool = application().currentTool;
  std::uint8_t edges = 0;
  if (action == 'm' && tool != toolDrag)
    edges = view_.edgeFlagsAt({x, y});
  view_.setEdgeFlags(edges);
  if (tool == toolShowArea && action == 'm' && edges != 0)
    return; // the view scrolls; the rectangle waits for the pointer to come back
  const docPoint p = documentPoint(x, y, tool != toolShowArea);
  if (action == 'm' && p == pointer_)
    return;
  pointer_ = p;
  if (action == 'd') {
    applyTypedLabel();
    pointerDown(p);
  } else if (action == 'm')
    pointerMoved(p);
  else
    pointerUp(p);
}

void scrSchematic::pointerDown(docPoint p) {
  down_ = p;
  dragging_ = true;
  view_.setDragging(true);
  const char tool = application().currentTool;
  if (isCreationTool(tool)) {
    document_.selectNone();
    creating_ = newPrimitive(tool, p);
  } else if (tool == toolSelect) {
    movingBounds_ = document_.documentBounds(true);
    const std::int32_t g = document_.gridSize;
    if (movingBounds_ && (p.x < movingBounds_->left - g || p.x > movingBounds_->right + g ||
                          p.y < movingBounds_->top - g || p.y > movingBounds_->bottom + g))
      movingBounds_.reset(); // the drag selects by rectangle
  }
}

void scrSchematic::pointerMoved(docPoint p) {
  if (!dragging_)
    return;
  if (creating_ && application().currentTool != toolDrag)
    creating_->dragTo(p.x, p.y);
  requestRepaint(false);
}

void scrSchematic::pointerUp(docPoint p) {
  const bool moved = !(p == down_);
  switch (application().currentTool) {
  case toolSelect:
    finishSelecting(moved);
    break;
  case toolDrag:
    view_.panBy(down_.x - p.x, down_.y - p.y);
    break;
  case toolShowArea:
    finishShowArea();
    break;
  default:
    if (creating_)
      finishCreating(moved);
  }
  movingBounds_.reset();
  dragging_ = false;
  view_.setDragging(false);
  requestRepaint(false);
}

void scrSchematic::finishCreating(bool moved) {
  creating_->dragTo(pointer_.x, pointer_.y);
  if (moved || application().currentTool == toolText) {
    creating_->updateBounds();
    document_.addPrimitive(std::move(creating_));
    return;
  }
  // A tap with a creation tool selects what lies under it.
  creating_.reset();
  document_.selectAt(pointer_.x, pointer_.y);
}

void scrSchematic::finishSelecting(bool moved) {
  if (!moved) {
    document_.selectAt(pointer_.x, pointer_.y);
  } else if (movingBounds_) {
    document_.applyToSelection('M', pointer_.x - down_.x, pointer_.y - down_.y);
    document_.updateConnectivity();
  } else {
    document_.selectInRect(std::min(down_.x, pointer_.x), std::min(down_.y, pointer_.y),
                           std::max(down_.x, pointer_.x), std::max(down_.y, pointer_.y));
  }
}

// A drag zooms to the rectangle it spans; a tap zooms out to about half around the point.
void scrSchematic::finishShowArea() {
  const std::int64_t d = std::max(std::abs(std::int64_t{down_.x} - pointer_.x),
                                  std::abs(std::int64_t{down_.y} - pointer_.y));
  if (((view_.zoom() * d) >> 8) > mulDivRound(showAreaTapPixels, screenDpi(), 96)) {
    view_.fitRect(docRect{std::min(down_.x, pointer_.x), std::min(down_.y, pointer_.y),
                          std::max(down_.x, pointer_.x), std::max(down_.y, pointer_.y)});
    return;
  }
  const pixelSize area = view_.viewSize();
  const std::int32_t w = area.width * 256 / view_.zoom(), h = area.height * 256 / view_.zoom();
  docRect r{pointer_.x - w, pointer_.y - h, pointer_.x + w, pointer_.y + h};
  if (r.left < 0) {
    r.right -= r.left;
    r.left = 0;
  }
  if (r.top < 0) {
    r.bottom -= r.top;
    r.top = 0;
  }
  view_.fitRect(r);
}

void scrSchematic::cancelPointer() {
  creating_.reset();
  movingBounds_.reset();
  dragging_ = false;
  view_.setDragging(false);
  requestRepaint(false);
}

void scrSchematic::onLongPress(int x, int y) {
  cancelPointer();
  applyTypedLabel();
  const docPoint p = documentPoint(x, y, true);
  const bool multiSelect = document_.multiSelect;
  document_.multiSelect = true;
  document_.selectAt(p.x, p.y);
  document_.multiSelect = multiSelect;
}

// The document point under the fingers when they came down stays under them as they move apart,
// together or along; the view the gesture ends at is recorded once, within the usual limits.
void scrSchematic::onTwoFingers(double centreX, double centreY, double scale, bool finished) {
  if (finished) {
    if (pinch_) {
      view_.showView(pinch_->start);
      view_.setView(pinch_->shown);
    }
    pinch_.reset();
    return;
  }
  if (!pinch_) {
    const ::view start = view_.current();
    pinch_ = pinchGesture{start, start.originX + centreX * 256 / start.zoom,
                          start.originY + centreY * 256 / start.zoom, start};
  }
  const double zoom = pinch_->start.zoom * scale;
  pinch_->shown = {static_cast<std::int32_t>(std::lround(pinch_->anchorX - centreX * 256 / zoom)),
                   static_cast<std::int32_t>(std::lround(pinch_->anchorY - centreY * 256 / zoom)),
                   static_cast<std::int32_t>(std::lround(zoom))};
  view_.showView(pinch_->shown);
}

// The wheel scrolls the drawing as the arrow keys do, a step per notch; with Ctrl it zooms by
// the zoom step about the pointer. Neither joins a gesture under way.
void scrSchematic::onWheel(int x, int y, int stepsLeft, int stepsUp, bool zoom) {
  if (zoom) {
    view_.zoomStepsAbout({x, y}, stepsUp);
    return;
  }
  const std::int32_t step = view_.scrollStep();
  view_.panBy(-stepsLeft * step, -stepsUp * step);
}
