// The editor's pointer input: the current tool takes the presses, moves and releases over the
// drawing; a long press adds to the selection, two fingers pan and zoom, the wheel scrolls.

#include <cmath>
#include <cstdlib>

#include "circuit/circuit.h"
#include "model/schematic.h"
#include "base/screenMetrics.h"
#include "scrSchematic.h"
#include "services/workspace.h"
#include "services/settingsStore.h"
#include "ui/repaint.h"

namespace {

// The value on the grid nearest to v, halves rounding up.
std::int32_t onGrid(std::int32_t v, std::int32_t grid) { return (v + (grid >> 1)) / grid * grid; }

} // namespace

docPoint scrSchematic::documentPoint(int x, int y, bool snapped) const {
  docPoint p = view_.toDocument({x, y});
  if (snapped && document_.snapX)
    p.x = onGrid(p.x, document_.gridSize);
  if (snapped && document_.snapY)
    p.y = onGrid(p.y, document_.gridSize);
  return p;
}

pointerTool& scrSchematic::tool() {
  const toolId chosen = work_.currentTool;
  // A drag keeps the tool it began with to its end.
  if (!tool_ || (toolKind_ != chosen && !dragging_)) {
    tool_ = makePointerTool(chosen, {document_, view_, [this] { return toolBar_.labelFieldText(); },
                                     [] { return drawingStyleOf(programSettings()); },
                                     [this] { return !work_.freeMove && !work_.shiftHeld; }});
    toolKind_ = chosen;
  }
  return *tool_;
}

void scrSchematic::onPointer(int x, int y, char action) {
  if (y > view_.viewSize().height) {
    toolBar_.tapToolbar(x, action);
    return;
  }
  if (tapHandler_) {
    tapPointer(x, y, action);
    return;
  }
  if (action != 'd' && !dragging_)
    return; // the drag was cancelled, or began elsewhere
  pointerTool& current = tool();
  std::uint8_t edges = 0;
  if (action == 'm' && current.scrollsAtEdges())
    edges = view_.edgeFlagsAt({x, y});
  view_.setEdgeFlags(edges);
  if (current.waitsWhileScrolling() && action == 'm' && edges != 0)
    return; // the view scrolls; the tool waits for the pointer to come back
  const docPoint p = documentPoint(x, y, current.snaps());
  if (action == 'm' && p == pointer_)
    return;
  pointer_ = p;
  if (action == 'd') {
    applyTypedLabel();
    dragging_ = true;
    view_.setDragging(true);
    current.press(p);
  } else if (action == 'm') {
    current.move(p);
  } else {
    current.release(p);
    endDrag();
  }
  requestRepaint(false);
}

// A press and a release no further apart than a finger wobbles is a tap; anything else is left
// alone, so a slip of the finger picks nothing.
void scrSchematic::tapPointer(int x, int y, char action) {
  if (action == 'd') {
    tapStart_ = pixelPoint{x, y};
    return;
  }
  if (action != 'u' || !tapStart_)
    return;
  const int slack = scaledToScreen(8);
  const bool still = std::abs(x - tapStart_->x) <= slack && std::abs(y - tapStart_->y) <= slack;
  tapStart_.reset();
  if (still) {
    const auto handler = tapHandler_; // the handler may end the taps' hand-over
    handler(documentPoint(x, y, false));
  }
}

void scrSchematic::endDrag() {
  dragging_ = false;
  view_.setDragging(false);
}

void scrSchematic::cancelPointer() {
  tapStart_.reset();
  if (tool_)
    tool_->cancel();
  endDrag();
  requestRepaint(false);
}

void scrSchematic::onLongPress(int x, int y) {
  if (tapHandler_) {
    tapStart_.reset(); // the finger rested: no tap
    return;
  }
  cancelPointer();
  applyTypedLabel();
  const docPoint p = documentPoint(x, y, true);
  const bool multiSelect = document_.multiSelect;
  document_.multiSelect = true;
  document_.selectAt(p.x, p.y);
  document_.multiSelect = multiSelect;
}

void scrSchematic::onDoubleTap(int x, int y) {
  if (y > view_.viewSize().height || dragging_ || tapHandler_ || !tool().opensPartOnDoubleTap())
    return;
  const docPoint p = documentPoint(x, y, false);
  const std::optional<std::uint32_t> group = partGroupAt(document_, p);
  if (!group)
    return; // the taps did what taps do
  // The part is what its properties concern: it is shown selected meanwhile, whatever the
  // taps' stepping through the candidates at that point picked.
  document_.selectNone();
  for (auto& primitive : document_.primitives)
    if (primitive->group == *group)
      primitive->selection = selectedWhole;
  requestRepaint(false);
  if (postCommand_)
    postCommand_(commandPartProperties);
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
