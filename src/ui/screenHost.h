#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "screen.h"

// The pair of screens the window shows: the active screen, and the editor set aside while an
// auxiliary screen is active. Two states: (editor active, nothing aside) and (auxiliary screen
// active, editor aside). Every change shows the menu bar of the new state.
class screenHost {
public:
  using menuBarShower = std::function<void(std::uint32_t menuId)>;
  explicit screenHost(menuBarShower showMenuBar);

  screen* active() const { return active_.get(); }
  screen* setAsideEditor() const { return previous_.get(); }

  // Shows the auxiliary screen with the menu bar menuId; the active editor is kept aside.
  void openAuxiliaryScreen(std::uint32_t menuId, std::unique_ptr<screen> auxiliary);
  // Replaces the active auxiliary screen by another (a calculator page by the next); the editor
  // stays aside.
  void replaceAuxiliaryScreen(std::uint32_t menuId, std::unique_ptr<screen> auxiliary);
  // Destroys the active auxiliary screen and makes the editor set aside active again, with the
  // main menu bar.
  void closeAuxiliaryScreen();
  // Destroys the active screen, then makes the editor screen that make creates active.
  void replaceEditorScreen(const std::function<std::unique_ptr<screen>()>& make);

  // While a screen paints, input dispatched from within its paint may replace it: a screen left
  // then is kept until the paint has returned, and destroyed at its end.
  void beginPaint() { painting_ = true; }
  void endPaint();

private:
  void retire(std::unique_ptr<screen> left);

  menuBarShower showMenuBar_;
  std::unique_ptr<screen> active_;
  std::unique_ptr<screen> previous_;
  std::vector<std::unique_ptr<screen>> retired_; // left during a paint
  bool painting_ = false;
};
