#pragma once

#include "pointerTool.h"

// A tool whose drag spans a rectangle from where the pointer went down to where it is now: it
// keeps both points while the drag lasts.
class spanningTool : public pointerTool {
public:
  using pointerTool::pointerTool;

  void press(docPoint p) override {
    down_ = pointer_ = p;
    dragging_ = true;
  }
  void move(docPoint p) override { pointer_ = p; }
  void cancel() override { dragging_ = false; }

protected:
  docPoint down_{0, 0};
  docPoint pointer_{0, 0};
  bool dragging_ = false;
};
