#include "repaint.h"

#include <utility>

namespace {

struct repaintState {
  bool paintActive = false;
  repaintHandler handler;
};

repaintState& state() {
  static repaintState current;
  return current;
}

} // namespace

bool paintActive() { return state().paintActive; }

void setPaintActive(bool active) { state().paintActive = active; }

void setRepaintHandler(repaintHandler handler) { state().handler = std::move(handler); }

void requestRepaint(bool erase) {
  state().paintActive = false;
  if (state().handler)
    state().handler(erase);
}
