#pragma once

#include <optional>

#include "spanningTool.h"

// Select and Multi-Select (the document's mode tells them apart): a tap selects what lies under
// it, a drag that starts on the selection moves it as one undoable step, and any other drag
// selects by rectangle. The overlay is the moving selection's frame or the rubber band.
class selectTool : public spanningTool {
public:
  using spanningTool::spanningTool;

  void press(docPoint p) override;
  void release(docPoint p) override;
  void cancel() override;
  void paintOverlay(QPainter& painter, canvas& c) override;

private:
  std::optional<docRect> movingBounds_; // the selection being dragged
};
