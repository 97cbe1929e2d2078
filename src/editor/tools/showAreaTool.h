#pragma once

#include "pointerTool.h"

// Show Area: a drag zooms to the rectangle it spans; a tap zooms out to about half around the
// point. Its points are not snapped, and it waits while the view scrolls at an edge.
class showAreaTool : public pointerTool {
public:
  using pointerTool::pointerTool;

  void press(docPoint p) override;
  void move(docPoint p) override { pointer_ = p; }
  void release(docPoint p) override;
  void cancel() override { dragging_ = false; }
  void paintOverlay(QPainter& painter, canvas& c) override;
  bool snaps() const override { return false; }
  bool waitsWhileScrolling() const override { return true; }

private:
  docPoint down_{0, 0};
  docPoint pointer_{0, 0};
  bool dragging_ = false;
};
