#pragma once

#include "spanningTool.h"

// Show Area: a drag zooms to the rectangle it spans; a tap zooms out to about half around the
// point. Its points are not snapped, and it waits while the view scrolls at an edge.
class showAreaTool : public spanningTool {
public:
  using spanningTool::spanningTool;

  void release(docPoint p) override;
  void paintOverlay(QPainter& painter, canvas& c) override;
  bool snaps() const override { return false; }
  bool waitsWhileScrolling() const override { return true; }
};
