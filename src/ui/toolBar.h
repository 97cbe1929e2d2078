#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QPointer>

#include "services/commandIds.h"
#include "services/workspace.h"

class QPainter;
class QWidget;
class schematic;

// The button slot that the label field covers; it posts nothing.
constexpr std::uint32_t labelFieldSlot = 0;

struct toolButton {
  int left = 0; // set when the toolbar is drawn
  int span = 0; // width in pixels
  std::uint32_t command = 0;
};

// How many objects are selected (0, 1, or 2 for "more than one") and the position of the only
// one in the document's list (-1 unless exactly one is).
struct selectionSummary {
  int count = 0;
  int single = -1;
  friend bool operator==(const selectionSummary&, const selectionSummary&) = default;
};

// The summary of the document's selection, from a look at every object when fewer than two are
// selected.
selectionSummary summarizeSelection(const schematic& document);

// What the toolbar reads at each rebuild: the document, the editor's state and the room it has.
struct toolbarInput {
  const schematic& document;
  bool clipboardExists = false;
  toolId currentTool = toolId::select;
  int barWidth = 0;      // the width the toolbar is drawn at in this paint
  int barHeight = 0;     // always the menu bar's height
  bool freeMove = false; // the Free Move toggle is on
  // The selection as a pass over the whole document just found it (the editor's paint); none:
  // the toolbar summarizes it itself.
  std::optional<selectionSummary> selection = std::nullopt;
};

// What the toolbar asks of the window around it.
struct toolbarActions {
  std::function<void(std::uint32_t command)> postCommand;
  std::function<void()> requestRepaint;
  // The user finished typing in the label field (Enter, or the field lost the keyboard): the
  // owner of the document applies it with applyTypedLabel.
  std::function<void()> labelTyped;
};

// The editor's row of command buttons above the menu bar. It adapts to the selection and to the
// room it has, and offers a field in which the label of a single selected object is edited, and,
// while a tool that labels what it draws is active, the label new objects take. The field takes
// the keyboard only when the user clicks into it and hands it back to the drawing on Enter (which
// applies the label) or Escape (which drops the typing). A typed label goes into its object as an
// undoable edit through applyTypedLabel, never while painting. The toolbar knows nothing of the
// window: the editor rebuilds it at the start of each paint, draws it at the end and hands it the
// taps below the drawing area.
class toolBar {
public:
  // The label field becomes a hidden child of fieldParent, the widget the editor paints on, and
  // the source of the labels new pins and texts take.
  toolBar(QWidget& fieldParent, toolbarActions actions);
  ~toolBar();
  toolBar(const toolBar&) = delete;
  toolBar& operator=(const toolBar&) = delete;

  // Follows the selection into the label field and chooses the buttons; changes no document.
  void rebuildButtons(const toolbarInput& input);
  // Puts the field's text into the object it was filled from, as one undoable edit, when the
  // text differs from the object's label. True when the document changed.
  bool applyTypedLabel(schematic& document);
  // Draws the toolbar into painter with its top edge at y = top, and places the label field.
  void drawToolbar(QPainter& painter, int top, int width);
  // A tap at x on the toolbar; only a pen-down ('d') acts. It acts on the buttons as last drawn,
  // with the current tool of the last rebuild.
  void tapToolbar(int x, char action);

  // Hides the widgets the toolbar placed (the label field, the buttons' proxies) while another
  // screen is shown; the next paint of the toolbar places them again.
  void setAside();

  // Hides the toolbar until the paint after the next: the next paint lays the drawing area over
  // the whole height and the toolbar shows again with the one after it.
  void hideBottomBar();
  // The editor's paint asks this once, at its start: whether the drawing area ends above the
  // toolbar. A hidden toolbar is visible again for the paint after.
  bool takeBarVisible();

  const std::vector<toolButton>& buttons() const { return buttons_; }
  // None once the widget it lived in is gone.
  QLineEdit* labelField() const { return labelField_; }
  // The field's text, which new pins and texts count on from; empty once the field is gone.
  std::u16string labelFieldText() const;

private:
  void followSingleSelection(const schematic& document, const selectionSummary& selection);
  void fillLabelField(const std::u16string& label);
  void labelTyped();
  void returnKeyboard();
  void chooseButtons(const toolbarInput& input, const selectionSummary& selection);
  static void drawFreeMoveIcon(QPainter& painter, const QRect& area);
  void placeButtonProxies();
  void hideButtonProxies();
  void drawButton(QPainter& offscreen, const toolButton& button, const QImage* strip);
  void placeLabelField(const toolButton& button);
  void hideLabelField();
  std::uint32_t commandForTap(const toolButton& button) const;

  toolbarActions actions_;
  QPointer<QLineEdit> labelField_; // destroyed with the toolbar or with the widget it lives in
  // One unseen button over each painted one, in order, which assistive technology reads and
  // presses; taps and clicks pass through them to the toolbar.
  std::vector<QPointer<QAbstractButton>> buttonProxies_;
  std::vector<toolButton> buttons_;
  QImage picture_; // the off-screen picture, barWidth_ by barHeight_
  int iconHeight_ = 1;
  int barTop_ = 0;
  int barWidth_ = 0;
  int barHeight_ = 0;
  toolId currentTool_ = toolId::select;
  bool freeMove_ = false;
  bool labelEditing_ = false; // a single selected object's label is in the field
  bool fieldOffered_ = false; // for that label, or for the labels of the current tool
  bool barVisible_ = true;
  bool drawing_ = false;
  int lastSingleSelection_ = -1;     // position in the document's list; -1: none
  std::uint32_t labelOwnerId_ = 0;   // the id of the object the field shows the label of; 0: none
  std::u16string filledLabel_;       // that object's label as the field last took it or gave it
  std::uint32_t pressedCommand_ = 0; // drawn pressed until the press feedback ends; 0: none
};
