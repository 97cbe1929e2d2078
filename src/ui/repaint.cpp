/*
 * Keeps one program-wide drawing flag and one owned repaint handler, which the functions here
 * share through state().
 */
#include "repaint.h"

#include <utility>

#include "base/ownedHook.h"

namespace {

struct repaintState {
  bool paintActive = false;
  ownedHook<repaintHandler> handler;
};

repaintState& state() {
  static repaintState current;
  return current;
}

} // namespace

bool paintActive() { return state().paintActive; }

void setPaintActive(bool active) { state().paintActive = active; }

void setRepaintHandler(const void* owner, repaintHandler handler) {
  state().handler.set(owner, std::move(handler));
}

void releaseRepaintHandler(const void* owner) { state().handler.release(owner); }

// The flag is cleared before the handler runs, so a handler that paints at once can set it again
// without losing it.
void requestRepaint(bool erase) {
  state().paintActive = false;
  if (const repaintHandler& handler = state().handler.function())
    handler(erase);
}
