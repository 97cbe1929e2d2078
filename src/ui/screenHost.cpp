/*
 * Owns the window's screens and switches between them, setting the outgoing screen aside or
 * retiring it, and asks for a cleared repaint after each change.
 */
#include "screenHost.h"

#include <utility>

#include "repaint.h"
#include "services/commandIds.h"

screenHost::screenHost(menuBarShower showMenuBar) : showMenuBar_(std::move(showMenuBar)) {}

void screenHost::openAuxiliaryScreen(std::uint32_t menuId, std::unique_ptr<screen> auxiliary) {
  showMenuBar_(menuId);
  if (active_)
    active_->setAside();
  // Call this with the editor active: a screen already aside would be destroyed here.
  previous_ = std::move(active_);
  active_ = std::move(auxiliary);
  requestRepaint(true);
}

void screenHost::replaceAuxiliaryScreen(std::uint32_t menuId, std::unique_ptr<screen> auxiliary) {
  showMenuBar_(menuId);
  retire(std::exchange(active_, std::move(auxiliary)));
  requestRepaint(true);
}

void screenHost::closeAuxiliaryScreen() {
  retire(std::exchange(active_, std::move(previous_)));
  showMenuBar_(menuMain);
  requestRepaint(true);
}

void screenHost::replaceEditorScreen(const std::function<std::unique_ptr<screen>()>& make) {
  retire(std::move(active_));
  active_ = make();
  requestRepaint(true);
}

// Outside a paint, left is destroyed when the parameter goes out of scope.
void screenHost::retire(std::unique_ptr<screen> left) {
  if (painting_)
    retired_.push_back(std::move(left));
}

void screenHost::endPaint() {
  painting_ = false;
  retired_.clear();
}
