#include "selectTool.h"

#include <algorithm>

#include "editor/viewport.h"
#include "model/canvas.h"
#include "model/schematic.h"
#include "rubberBand.h"

void selectTool::press(docPoint p) {
  spanningTool::press(p);
  schematic& document = context_.document;
  movingBounds_ = document.documentBounds(true);
  const std::int32_t g = document.gridSize;
  if (movingBounds_ && (p.x < movingBounds_->left - g || p.x > movingBounds_->right + g ||
                        p.y < movingBounds_->top - g || p.y > movingBounds_->bottom + g))
    movingBounds_.reset(); // the drag selects by rectangle
}

void selectTool::release(docPoint p) {
  schematic& document = context_.document;
  if (p == down_)
    document.selectAt(p.x, p.y);
  else if (movingBounds_)
    document.applyToSelection('M', p.x - down_.x, p.y - down_.y);
  else
    document.selectInRect(std::min(down_.x, p.x), std::min(down_.y, p.y), std::max(down_.x, p.x),
                          std::max(down_.y, p.y));
  cancel();
}

void selectTool::cancel() {
  spanningTool::cancel();
  movingBounds_.reset();
}

void selectTool::paintOverlay(QPainter& painter, canvas& c) {
  if (!dragging_)
    return;
  docRect frame{down_.x, down_.y, pointer_.x, pointer_.y};
  if (movingBounds_) {
    const std::int32_t d = 2048 / context_.view.zoom(); // 8 pixels
    const std::int32_t dx = pointer_.x - down_.x, dy = pointer_.y - down_.y;
    frame = {movingBounds_->left - d + dx, movingBounds_->top - d + dy,
             movingBounds_->right + d + dx, movingBounds_->bottom + d + dy};
  }
  paintRubberBand(painter, context_.view, frame, c.selectionColor());
}
