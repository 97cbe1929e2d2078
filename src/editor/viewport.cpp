#include "viewport.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/screenMetrics.h"
#include "base/settingsTable.h"
#include "model/schematic.h"
#include "services/settingsStore.h"

namespace {

constexpr std::int32_t drawingSpaceCentre = drawingSpaceSize / 2;
constexpr int referenceDpi = 96;
// The scroll step is this many pixels at one unit per pixel, in whole multiples of 32 units.
constexpr std::int32_t scrollPixels = 8192;
constexpr std::int32_t scrollGranule = 32;

// The zoom step in percent. Outside the range the settings screen allows (no settings written,
// or a hand-edited value) it reads as the default, so Zoom Out never divides by zero and Zoom In
// always enlarges.
std::int32_t zoomStepPercent() {
  constexpr const settingDescriptor& setting = *findSetting(settingZoomStep);
  const std::int32_t step = programSettings().number(settingZoomStep);
  return step >= setting.minimum && step <= setting.maximum ? step : *setting.firstRun;
}

// Pixels and document units are related through the zoom in 64 bits, so that no coordinate a
// file may hold overflows on the way.
std::int32_t toUnits(std::int32_t origin, std::int32_t pixels, std::int32_t zoom) {
  return saturate32(origin + std::int64_t{pixels} * 256 / zoom);
}

std::int32_t toPixels(std::int32_t origin, std::int32_t units, std::int32_t zoom) {
  return saturate32(((std::int64_t{units} - origin) * zoom) >> 8);
}

} // namespace

viewport::viewport(const schematic& document, pixelSize lastPaintSize, int screenDpi)
    : document_(document), viewSize_(lastPaintSize) {
  // Aligned to the grid like every other zoom, so the pattern's crosses sit on the snap points
  // at any display density.
  const std::int32_t scaledZoom = mulDivRound(actualSizeZoom, screenDpi, referenceDpi);
  current_ = normalizeOrigin({drawingSpaceCentre, drawingSpaceCentre, clampZoom(scaledZoom)});
  fitRect(document_.documentBounds(false));
  history_.clear();
}

void viewport::setViewChangedHandler(std::function<void()> handler) {
  viewChanged_ = std::move(handler);
}

bool viewport::setViewSize(pixelSize size) {
  viewSize_ = size;
  if (!pendingFit_ || size.width <= 0 || size.height <= 0)
    return false;
  current_ = fittedView(*std::exchange(pendingFit_, std::nullopt));
  return true;
}

docRect viewport::visibleRect() const {
  const docPoint topLeft = toDocument({0, 0});
  const docPoint bottomRight = toDocument({viewSize_.width, viewSize_.height});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

docPoint viewport::toDocument(pixelPoint p) const {
  return {toUnits(current_.originX, p.x, current_.zoom),
          toUnits(current_.originY, p.y, current_.zoom)};
}

pixelPoint viewport::toPixel(docPoint p) const {
  return {toPixels(current_.originX, p.x, current_.zoom),
          toPixels(current_.originY, p.y, current_.zoom)};
}

void viewport::setView(view next) {
  recordCurrentView();
  showView(next);
}

void viewport::showView(view next) {
  pendingFit_.reset(); // a view chosen since replaces the fit that waits
  next.zoom = clampZoom(next.zoom);
  current_ = normalizeOrigin(next);
  notifyViewChanged();
}

void viewport::setZoom(std::int32_t zoom) { setView({current_.originX, current_.originY, zoom}); }

void viewport::fitRect(std::optional<docRect> r) {
  if (!r)
    return;
  if (viewSize_.width <= 0 || viewSize_.height <= 0) {
    pendingFit_ = r;
    return;
  }
  setView(fittedView(*r));
}

view viewport::fittedView(const docRect& r) const {
  // Corners in either order span the same rectangle.
  const std::int64_t left = std::min(r.left, r.right);
  const std::int64_t top = std::min(r.top, r.bottom);
  const std::int64_t width = std::max(r.left, r.right) - left;
  const std::int64_t height = std::max(r.top, r.bottom) - top;
  const std::int64_t g = document_.gridSize;
  const std::int64_t zoomX = std::int64_t{viewSize_.width} * 256 / (width + g);
  const std::int64_t zoomY = std::int64_t{viewSize_.height} * 256 / (height + g);
  const std::int32_t zoom = clampZoom(saturate32(std::min(zoomX, zoomY)));
  const std::int64_t visibleWidth = std::int64_t{viewSize_.width} * 256 / zoom;
  const std::int64_t visibleHeight = std::int64_t{viewSize_.height} * 256 / zoom;
  const view fitted =
      zoomX > zoomY ? view{saturate32(left - (visibleWidth - width) / 2), saturate32(top), zoom}
                    : view{saturate32(left), saturate32(top - (visibleHeight - height) / 2), zoom};
  return normalizeOrigin(fitted);
}

void viewport::showAll() { fitRect(document_.documentBounds(false)); }

void viewport::showSelected() { fitRect(document_.documentBounds(true)); }

void viewport::previousView() {
  if (history_.empty())
    return;
  setView(history_.back());
  history_.pop_back();
}

void viewport::zoomIn() { zoomStepsAbout(centre(), 1); }

void viewport::zoomOut() { zoomStepsAbout(centre(), -1); }

void viewport::zoomToActualSize() { zoomAbout(centre(), actualSizeZoom); }

pixelPoint viewport::centre() const { return {viewSize_.width / 2, viewSize_.height / 2}; }

// A step in enlarges by the zoom step, and at least to the next zoom the grid allows: at the
// smallest zooms the step alone rounds back to where it started (16 × 150 % is 24, which grid 16
// turns back into 16), and the view could never be zoomed in from there.
std::int32_t viewport::zoomInStep(std::int32_t zoom) const {
  const std::int32_t stepped = clampZoom(zoom * zoomStepPercent() / 100);
  if (stepped > zoom || zoom >= maximumZoom)
    return stepped;
  const std::int32_t aligned = 256 / std::gcd(document_.gridSize, 256);
  return clampZoom((zoom / aligned + 1) * aligned);
}

void viewport::zoomStepsAbout(pixelPoint p, int steps) {
  std::int32_t zoom = current_.zoom;
  for (; steps > 0; --steps)
    zoom = zoomInStep(zoom);
  for (; steps < 0; ++steps)
    zoom = clampZoom(zoom * 100 / zoomStepPercent());
  zoomAbout(p, zoom);
}

void viewport::zoomAbout(pixelPoint p, std::int32_t zoom) {
  zoom = clampZoom(zoom);
  if (zoom == current_.zoom)
    return;
  const auto keep = [&](std::int32_t origin, std::int32_t pixel) {
    const std::int64_t anchor = origin + std::int64_t{pixel} * 256 / current_.zoom;
    return saturate32(anchor - std::int64_t{pixel} * 256 / zoom);
  };
  setView({keep(current_.originX, p.x), keep(current_.originY, p.y), zoom});
}

void viewport::panBy(std::int32_t dx, std::int32_t dy) { moveOrigin(dx, dy); }

bool viewport::onArrowKey(arrowKey key, bool landscape) {
  const std::int32_t s = scrollStep();
  // The drawing follows the arrow; turned to landscape, the display's axes swap.
  switch (key) {
  case arrowKey::left:
    landscape ? moveOrigin(0, -s) : moveOrigin(s, 0);
    break;
  case arrowKey::right:
    landscape ? moveOrigin(0, s) : moveOrigin(-s, 0);
    break;
  case arrowKey::up:
    landscape ? moveOrigin(s, 0) : moveOrigin(0, s);
    break;
  case arrowKey::down:
    landscape ? moveOrigin(-s, 0) : moveOrigin(0, -s);
    break;
  }
  return programSettings().number(settingBottomBar) != 0;
}

std::int32_t viewport::scrollStep() const {
  const std::int32_t s = scrollPixels / current_.zoom / scrollGranule * scrollGranule;
  return std::max(s, scrollGranule);
}

void viewport::setDragging(bool dragging) {
  dragging_ = dragging;
  // Each drag starts its own scroll, whose first tick records the view.
  autoScrollTicks_ = 0;
}

std::uint8_t viewport::edgeFlagsAt(pixelPoint p) const {
  const std::int32_t margin = viewSize_.width / 15;
  std::uint8_t flags = 0;
  if (p.x <= margin)
    flags |= edgeLeft;
  else if (viewSize_.width - p.x <= margin)
    flags |= edgeRight;
  if (p.y <= margin)
    flags |= edgeTop;
  else if (viewSize_.height - p.y <= margin)
    flags |= edgeBottom;
  return flags;
}

void viewport::onAutoScrollTick() {
  if (!dragging_)
    return;
  ++autoScrollTicks_;
  if (edgeFlags_ == 0) {
    autoScrollTicks_ = 0;
    return;
  }
  if (autoScrollTicks_ == 1)
    recordCurrentView();
  const std::int32_t s = scrollStep();
  const auto step = [&](edgeFlag flag) { return (edgeFlags_ & flag) ? s : 0; };
  moveOrigin(step(edgeRight) - step(edgeLeft), step(edgeBottom) - step(edgeTop));
}

std::optional<gridPattern> viewport::currentGridPattern() const {
  const bool gridShown = document_.snapX || document_.snapY;
  if (!gridShown && current_.zoom != maximumZoom)
    return std::nullopt;
  const std::int64_t gridPixels256 = std::int64_t{document_.gridSize} * current_.zoom;
  const auto cell = static_cast<std::int32_t>(gridPixels256 >> 8);
  // Below a pixel per grid step there is no pattern to draw: the background is plain.
  if (cell < 1)
    return std::nullopt;
  const auto arm = gridShown ? static_cast<std::int32_t>(gridPixels256 / 5 / 256) : 0;
  return gridPattern{cell, arm};
}

void viewport::recordCurrentView() {
  if (!history_.empty() && history_.back() == current_)
    return;
  history_.push_back(current_);
  if (history_.size() > viewHistoryLimit)
    history_.pop_front();
}

// Lowers the zoom until a grid step is a whole number of pixels, within the zoom limits.
std::int32_t viewport::clampZoom(std::int32_t zoom) const {
  if (zoom > maximumZoom)
    return maximumZoom;
  const std::int64_t g = document_.gridSize;
  while (g * zoom % 256 != 0)
    --zoom;
  return std::max(zoom, minimumZoom);
}

// Keeps the origin inside the drawing space and half a grid step before a grid line, so that grid
// points fall in the middle of the pattern's cells.
view viewport::normalizeOrigin(view v) const {
  const std::int32_t g = document_.gridSize;
  const std::int32_t half = g >> 1;
  const auto normalize = [&](std::int32_t origin) {
    origin = std::max(std::min(origin, drawingSpaceSize), half);
    return (origin + half) / g * g - half;
  };
  return {normalize(v.originX), normalize(v.originY), v.zoom};
}

void viewport::moveOrigin(std::int32_t dx, std::int32_t dy) {
  pendingFit_.reset();
  current_ = normalizeOrigin({saturate32(std::int64_t{current_.originX} + dx),
                              saturate32(std::int64_t{current_.originY} + dy), current_.zoom});
  notifyViewChanged();
}

void viewport::notifyViewChanged() const {
  if (viewChanged_)
    viewChanged_();
}
