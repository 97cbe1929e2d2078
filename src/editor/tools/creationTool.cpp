/*
 * Builds a new primitive outside the document and hands it over only at the release. A press fills
 * creating_, and moves and the overlay use it while it is set. A release or a cancel leaves it
 * empty, so a later move or release does nothing.
 */
#include "creationTool.h"

#include "model/drawingStyle.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/nextLabel.h"
#include "model/schematic.h"

namespace {

std::unique_ptr<graphPrimitive> newPrimitive(toolId kind, docPoint p) {
  switch (kind) {
  case toolId::wire:
    return std::make_unique<gpWire>(p.x, p.y);
  case toolId::line:
    return std::make_unique<gpLine>(p.x, p.y);
  case toolId::pin:
    return std::make_unique<gpPin>(p.x, p.y);
  case toolId::circle:
    return std::make_unique<gpCircle>(p.x, p.y);
  case toolId::area:
    return std::make_unique<gpArea>(p.x, p.y);
  default:
    return std::make_unique<gpText>(p.x, p.y);
  }
}

} // namespace

creationTool::creationTool(toolContext context, toolId kind) : pointerTool(context), kind_(kind) {}

// Defined here because the header only declares graphPrimitive, and unique_ptr needs the complete
// type to delete it.
creationTool::~creationTool() = default;

void creationTool::press(docPoint p) {
  down_ = p;
  context_.document.selectNone();
  creating_ = newPrimitive(kind_, p);
  applyStyle(*creating_, context_.style());
  if (kind_ == toolId::pin || kind_ == toolId::text)
    dynamic_cast<gpHaveText&>(*creating_).text = nextLabelText(context_.labelField());
}

void creationTool::move(docPoint p) {
  if (creating_)
    creating_->dragTo(p.x, p.y);
}

void creationTool::release(docPoint p) {
  if (!creating_)
    return;
  creating_->dragTo(p.x, p.y);
  // Only the end points are compared, so a drag that comes back to where it began counts as a tap.
  if (!(p == down_) || kind_ == toolId::text) {
    creating_->updateBounds();
    context_.document.addPrimitive(std::move(creating_));
    return;
  }
  creating_.reset();
  context_.document.selectAt(p.x, p.y);
}

void creationTool::cancel() { creating_.reset(); }

void creationTool::paintOverlay(QPainter&, canvas& c) {
  if (creating_)
    creating_->draw(c);
}
