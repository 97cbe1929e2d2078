/*
 * Decides at the press what the drag will do and keeps that decision until the release. A press on
 * or near the selection stores its bounds in movingBounds_; when that is empty, the drag selects
 * by rectangle. The overlay reads the same state as the release, so it previews the outcome while
 * the document stays unchanged. A release also ends through cancel, which clears the state for the
 * next press.
 */
#include "selectTool.h"

#include <QPainter>
#include <algorithm>

#include "editor/viewport.h"
#include "model/canvas.h"
#include "model/schematic.h"
#include "platform/qtPainterDevice.h"
#include "rubberBand.h"

void selectTool::press(docPoint p) {
  spanningTool::press(p);
  schematic& document = context_.document;
  movingBounds_ = document.documentBounds(true);
  const std::int32_t g = document.gridSize;
  // The test uses the bounding box plus one grid step, so a gap between selected parts grabs them
  // too. With left at 100 and a grid of 16, a press at x 84 moves the selection and one at 83 does
  // not.
  if (movingBounds_ && (p.x < movingBounds_->left - g || p.x > movingBounds_->right + g ||
                        p.y < movingBounds_->top - g || p.y > movingBounds_->bottom + g))
    movingBounds_.reset(); // the drag selects by rectangle
  // Asked once at the press, so the preview and the release agree even if the choice changes
  // during the drag; an unset function counts as no.
  wiresFollow_ = movingBounds_ && context_.wiresFollow && context_.wiresFollow();
  if (wiresFollow_)
    following_ = findFollowingEnds(document.primitives, 'M');
}

void selectTool::release(docPoint p) {
  schematic& document = context_.document;
  if (p == down_)
    document.selectAt(p.x, p.y);
  else if (movingBounds_)
    document.applyToSelection('M', p.x - down_.x, p.y - down_.y,
                              wiresFollow_ ? schematic::connectedWires::follow
                                           : schematic::connectedWires::stay);
  else
    document.selectInRect(std::min(down_.x, p.x), std::min(down_.y, p.y), std::max(down_.x, p.x),
                          std::max(down_.y, p.y));
  // Must come last, since the branches above still read movingBounds_.
  cancel();
}

void selectTool::cancel() {
  spanningTool::cancel();
  movingBounds_.reset();
  following_.clear();
}

void selectTool::paintOverlay(QPainter& painter, canvas& c) {
  if (!dragging_)
    return;
  docRect frame{down_.x, down_.y, pointer_.x, pointer_.y};
  if (movingBounds_) {
    // This is 8 units at zoom 256 and 2 at 1024, so the frame's margin looks about the same on
    // screen.
    const std::int32_t d = 2048 / context_.view.zoom(); // 8 pixels
    const std::int32_t dx = pointer_.x - down_.x, dy = pointer_.y - down_.y;
    frame = {movingBounds_->left - d + dx, movingBounds_->top - d + dy,
             movingBounds_->right + d + dx, movingBounds_->bottom + d + dy};
    paintFollowingWires(painter, c.selectionColor());
  }
  paintRubberBand(painter, context_.view, frame, c.selectionColor());
}

// The wires as the drop would leave them, bends included, in the selection colour. Only the
// lines found as the drag started are worked out again, so a step costs what they number.
void selectTool::paintFollowingWires(QPainter& painter, colorRef color) const {
  if (following_.empty())
    return;
  const viewport& view = context_.view;
  const auto toQt = [&view](docPoint p) {
    const pixelPoint pixel = view.toPixel(p);
    return QPoint(pixel.x, pixel.y);
  };
  painter.save();
  painter.setPen(QPen(toQColor(color), 1, Qt::DashLine));
  for (const followedLine& line : followLines(context_.document.primitives, following_, 'M',
                                              pointer_.x - down_.x, pointer_.y - down_.y,
                                              context_.document.gridSize)) {
    painter.drawLine(toQt(line.begin), toQt(line.end));
    // Joins each point to the one before it, so an empty or single-point way draws nothing.
    for (std::size_t k = 1; k < line.addedWay.size(); ++k)
      painter.drawLine(toQt(line.addedWay[k - 1]), toQt(line.addedWay[k]));
  }
  painter.restore();
}
