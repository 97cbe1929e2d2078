#pragma once

#include "pointerTool.h"

// Drag View: the drawing follows the pointer, and the view moves by the whole drag at the release.
// The view does not scroll at its edges meanwhile.
class dragViewTool : public pointerTool {
public:
  using pointerTool::pointerTool;

  void press(docPoint p) override { down_ = p; }
  void release(docPoint p) override;
  bool scrollsAtEdges() const override { return false; }

private:
  docPoint down_{0, 0};
};
