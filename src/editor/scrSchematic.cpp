#include "scrSchematic.h"

#include <QPainter>

#include "model/canvas.h"
#include "model/graphPrimitive.h"
#include "model/primitiveDefaults.h"
#include "model/programServices.h"
#include "model/schematic.h"
#include "model/screenMetrics.h"
#include "model/settingsTable.h"
#include "platform/qtPainterDevice.h"
#include "services/application.h"
#include "services/messagePump.h"
#include "ui/repaint.h"

namespace {

constexpr int junctionRadius = 3;
constexpr int smallestZoomWithJunctions = 43;
constexpr int primitivesBetweenPumps = 512;

bool meets(const docRect& bounds, const docRect& visible) {
  return bounds.right >= visible.left && bounds.left <= visible.right &&
         bounds.bottom >= visible.top && bounds.top <= visible.bottom;
}

} // namespace

namespace {

// The size of the drawing area at the last paint of any editor: a new editor fits its document
// into it before it has painted itself.
struct viewSize {
  int width = 0;
  int height = 0;
};
viewSize& lastViewSize() {
  static viewSize size;
  return size;
}

} // namespace

scrSchematic::scrSchematic(schematic& document)
    : document_(document), viewWidth_(lastViewSize().width), viewHeight_(lastViewSize().height) {
  if (!document_.primitives.empty()) {
    showAll();
    application().currentTool = toolShowArea;
  } else {
    setView(mulDivRound(256, screenDpi(), 96), 9000, 9000);
    application().currentTool = toolWire;
  }
}

void scrSchematic::setView(int zoom, std::int32_t originX, std::int32_t originY) {
  zoom_ = std::clamp(zoom, 16, 2048);
  originX_ = originX;
  originY_ = originY;
  grid_.grid = document_.gridSize;
  grid_.cell = std::max(1, (document_.gridSize * zoom_) >> 8);
  grid_.arm = document_.snapX || document_.snapY ? document_.gridSize * zoom_ / 5 / 256 : 0;
  grid_.gridColor = static_cast<colorRef>(programSetting(settingGridColor));
  grid_.backColor = static_cast<colorRef>(programSetting(settingBackgroundColor));
  gridTile_ = grid_.tile();
  requestRepaint(false);
}

void scrSchematic::fitRect(const std::optional<docRect>& r) {
  if (!r)
    return;
  const int g = document_.gridSize;
  const int zx = viewWidth_ * 256 / (r->right - r->left + g);
  const int zy = viewHeight_ * 256 / (r->bottom - r->top + g);
  const int zoom = std::max(std::min(zx, zy), 16);
  const int w = viewWidth_ * 256 / zoom, h = viewHeight_ * 256 / zoom;
  if (zx > zy)
    setView(zoom, r->left - (w - (r->right - r->left)) / 2, r->top);
  else
    setView(zoom, r->left, r->top - (h - (r->bottom - r->top)) / 2);
}

void scrSchematic::showAll() { fitRect(document_.documentBounds(false)); }

void scrSchematic::showSelected() { fitRect(document_.documentBounds(true)); }

void scrSchematic::paintBackground(QPainter& painter) {
  if (gridTile_.isNull())
    setView(zoom_, originX_, originY_);
  painter.fillRect(0, 0, viewWidth_, viewHeight_, QBrush(gridTile_));
}

void scrSchematic::paintJunctions(canvas& c, const docRect& visible) {
  if (zoom_ < smallestZoomWithJunctions)
    return;
  c.selectPen(penSolid, 0, 0);
  const brushObject* previous = selectBrush(c.device(), 0);
  for (const docPoint& j : document_.junctions)
    if (j.x >= visible.left && j.x <= visible.right && j.y >= visible.top && j.y <= visible.bottom)
      c.drawCircle(j.x, j.y, junctionRadius, 0, 0);
  c.device().selectBrush(previous);
}

void scrSchematic::paintPrimitives(canvas& c, const docRect& visible) {
  int drawn = 0;
  for (auto& primitive : document_.primitives) {
    if (!paintActive())
      break;
    if (primitive->selection != 0)
      continue;
    const auto bounds = primitive->getBounds(false);
    if (bounds && bounds->left <= bounds->right && !meets(*bounds, visible))
      continue;
    primitive->draw(c);
    if (++drawn % primitivesBetweenPumps == 0)
      pumpMessages();
  }
  c.device().setTextColor(currentPrimitiveDefaults().selectionColor);
  for (auto& primitive : document_.primitives)
    if (primitive->selection != 0)
      primitive->draw(c);
}

void scrSchematic::paint(QPainter& painter, int width, int height) {
  setPaintActive(true);
  viewWidth_ = lastViewSize().width = width;
  viewHeight_ = lastViewSize().height = height;
  paintBackground(painter);
  qtPainterDevice device(painter);
  canvas c(device, zoom_, originX_, originY_, deviceRect{0, 0, viewWidth_, viewHeight_});
  const docRect visible{originX_, originY_, originX_ + viewWidth_ * 256 / zoom_,
                        originY_ + viewHeight_ * 256 / zoom_};
  paintJunctions(c, visible);
  paintPrimitives(c, visible);
  setPaintActive(false);
}

void scrSchematic::onPointer(int, int, char) {}
