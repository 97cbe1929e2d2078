#include "toolBar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "base/stringIds.h"
#include "menuBar.h"
#include "model/gpHaveText.h"
#include "model/schematic.h"
#include "services/application.h"
#include "services/resources.h"
#include "services/workspace.h"

namespace {

// The icons of the strips, in strip order, and their left edges in the 24-pixel strip; the
// 48-pixel strip doubles every edge.
constexpr std::array<std::uint32_t, 12> iconCommands = {
    commandSelect,    commandMultiSelect, commandShowArea,       commandRotateCw,
    commandRotateCcw, commandWireTool,    commandCopy,           commandPaste,
    commandDelete,    commandUndo,        commandFlipHorizontal, commandFlipVertical};
constexpr std::array<int, 13> iconEdges = {0, 10, 21, 34, 50, 66, 85, 103, 126, 140, 157, 178, 198};
constexpr QRgb transparentColor = 0xD4D4D4;

// How long a tapped button looks pressed.
constexpr int pressFeedbackMs = 150;

int iconIndex(std::uint32_t command) {
  for (std::size_t i = 0; i < iconCommands.size(); ++i)
    if (iconCommands[i] == command)
      return static_cast<int>(i);
  return -1;
}

QImage loadIconStrip(const char* name) {
  const auto path = programFilePath(name);
  if (!path)
    return {};
  QImage strip = QImage(QString::fromStdU16String(path->u16string()))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x)
      if ((line[x] & 0xFFFFFF) == transparentColor)
        line[x] = 0;
  }
  return strip;
}

// The icon strip of the given icon height, loaded once per run; while its file is missing every
// drawing tries again. Each height has its own strip, so a toolbar that changes size between
// drawings still cuts its icons from the strip they were measured in.
const QImage* iconStrip(int iconHeight) {
  static std::map<int, QImage> strips;
  QImage& strip = strips[iconHeight];
  if (strip.isNull())
    strip = loadIconStrip(iconHeight == 24 ? "toolbar3.gif" : "toolbar6.gif");
  return strip.isNull() ? nullptr : &strip;
}

// The tools whose new objects take the field's text as their label.
bool toolTakesLabel(toolId tool) { return tool == toolId::pin || tool == toolId::text; }

// The label the field edits for a primitive: pins, wires and texts have one; a plain line, which
// carries the same kind of label, never shows it.
gpHaveText* editableLabel(graphPrimitive& primitive) {
  return primitive.kind == 'l' ? nullptr : dynamic_cast<gpHaveText*>(&primitive);
}

// The label field. Escape is its own rather than the window's: it puts back the text the field
// had when it took the keyboard, then calls escaped.
class labelEdit : public QLineEdit {
public:
  labelEdit(QWidget& parent, std::function<void()> escaped)
      : QLineEdit(&parent), escaped_(std::move(escaped)) {}

protected:
  void focusInEvent(QFocusEvent* event) override {
    textBeforeTyping_ = text();
    QLineEdit::focusInEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Escape) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    setText(textBeforeTyping_);
    escaped_();
  }

private:
  std::function<void()> escaped_;
  QString textBeforeTyping_;
};

// A button that paints nothing: it stands over a button the toolbar paints, so that assistive
// technology finds that button by its name and can press it. Pointer input passes through it to
// the widget below, which takes the toolbar's taps as it always does.
class buttonProxy : public QAbstractButton {
public:
  explicit buttonProxy(QWidget& parent) : QAbstractButton(&parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {}
};

bool isCurrentTool(std::uint32_t command, toolId tool) {
  switch (tool) {
  case toolId::select:
    return command == commandSelect || command == commandMultiSelect;
  case toolId::wire:
    return command == commandWireTool;
  case toolId::showArea:
    return command == commandShowArea;
  default:
    return false;
  }
}

} // namespace

toolBar::toolBar(QWidget& fieldParent, toolbarActions actions)
    : actions_(std::move(actions)),
      labelField_(new labelEdit(fieldParent, [this] { returnKeyboard(); })) {
  labelField_->hide();
  labelField_->setGeometry(10, 10, 20, 20);
  labelField_->setAccessibleName(QString::fromStdU16String(loadString(stringLabelField)));
  // Enter applies the label and hands the keyboard back; leaving the field any other way
  // applies it too.
  QObject::connect(labelField_, &QLineEdit::returnPressed, labelField_, [this] {
    labelTyped();
    returnKeyboard();
  });
  QObject::connect(labelField_, &QLineEdit::editingFinished, labelField_, [this] { labelTyped(); });
}

toolBar::~toolBar() {
  delete labelField_.data();
  for (const QPointer<QAbstractButton>& proxy : buttonProxies_)
    delete proxy.data();
}

std::u16string toolBar::labelFieldText() const {
  return labelField_ ? labelField_->text().toStdU16String() : std::u16string();
}

void toolBar::rebuildButtons(const toolbarInput& input) {
  barHeight_ = input.barHeight;
  currentTool_ = input.currentTool;
  freeMove_ = input.freeMove;
  const selectionSummary selection =
      input.selection ? *input.selection : summarizeSelection(input.document);
  followSingleSelection(input.document, selection);
  // A tool that labels what it draws shows the label it will give, even with nothing selected.
  fieldOffered_ = labelEditing_ || toolTakesLabel(input.currentTool);
  chooseButtons(input, selection);
}

selectionSummary summarizeSelection(const schematic& document) {
  selectionSummary summary;
  const primitiveList& list = document.primitives;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0 && summary.count < 2; --i) {
    if (list[i]->selection != 0) {
      ++summary.count;
      summary.single = i;
    }
  }
  if (summary.count != 1)
    summary.single = -1;
  return summary;
}

// The field shows the label of the single selected object. A newly selected object fills it with
// its text selected, so typing replaces it; a label that changed in the object since (through Undo
// or Redo) fills it again.
void toolBar::followSingleSelection(const schematic& document, const selectionSummary& selection) {
  if (selection.count != 1)
    labelEditing_ = false;
  graphPrimitive* single =
      selection.single >= 0 ? document.primitives[selection.single].get() : nullptr;
  const gpHaveText* label = single ? editableLabel(*single) : nullptr;
  labelOwnerId_ = label ? single->id() : 0;
  if (selection.single != lastSingleSelection_) {
    lastSingleSelection_ = selection.single;
    if (label)
      fillLabelField(label->text.value_or(std::u16string{}));
  } else if (label && label->text.value_or(std::u16string{}) != filledLabel_) {
    fillLabelField(label->text.value_or(std::u16string{}));
  }
}

void toolBar::fillLabelField(const std::u16string& label) {
  if (!labelField_)
    return;
  labelField_->setText(QString::fromStdU16String(label));
  labelField_->selectAll();
  filledLabel_ = label;
  labelEditing_ = true;
}

// The field's text goes only into the object it was filled from, found by its id: another object
// that took its place in the list (after a deletion) keeps its own label. Only text typed since the
// field was filled or last applied goes in, so a label that Undo gave back is not overwritten by
// the field before the field follows it.
bool toolBar::applyTypedLabel(schematic& document) {
  if (!labelField_ || labelOwnerId_ == 0)
    return false;
  const std::u16string typed = labelField_->text().toStdU16String();
  if (typed == filledLabel_ || !document.relabel(labelOwnerId_, typed))
    return false;
  filledLabel_ = typed;
  return true;
}

// Not while the toolbar is being drawn: hiding the field there takes the keyboard from it, and
// the document is never changed while painting. Every input that changes the selection has
// applied the label before.
void toolBar::labelTyped() {
  if (!drawing_ && actions_.labelTyped)
    actions_.labelTyped();
}

void toolBar::returnKeyboard() {
  if (labelField_ && labelField_->hasFocus())
    labelField_->parentWidget()->setFocus(Qt::OtherFocusReason);
}

void toolBar::chooseButtons(const toolbarInput& input, const selectionSummary& selection) {
  const int h = input.barHeight;
  const int e = fieldOffered_ ? 1 : 0;
  const bool anySelected = selection.count > 0;
  int freeWidth = input.barWidth;
  buttons_.clear();
  const auto insert = [&](std::size_t position, std::uint32_t command, int span) {
    buttons_.insert(buttons_.begin() + static_cast<std::ptrdiff_t>(position), {0, span, command});
    freeWidth -= span;
  };
  const auto append = [&](std::uint32_t command, int span) {
    insert(buttons_.size(), command, span);
  };

  append(input.document.multiSelect ? commandMultiSelect : commandSelect, h - 2 * e);
  append(commandShowArea, h - 2 * e);
  append(commandWireTool, h);
  if (anySelected)
    append(commandCopy, h - 2);
  if (input.clipboardExists)
    append(commandPaste, h - 2);
  if (anySelected)
    append(commandDelete, h - 2);
  if (input.document.history.nextUndo())
    append(commandUndo, h - 2);

  if (anySelected && freeWidth >= (h - 2) * (e + 1) * 2) {
    insert(3, commandFlipVertical, h - 2);
    insert(3, commandFlipHorizontal, h - 2);
    if (freeWidth >= (3 * e + 2) * (h - 2)) {
      insert(5, commandRotateCcw, h - 2);
      insert(5, commandRotateCw, h - 2);
    }
  }
  // The Free Move toggle takes what room is left beside Delete, never the label field's.
  if (anySelected && !fieldOffered_ && freeWidth >= h - 2)
    insert(static_cast<std::size_t>(
               std::find_if(buttons_.begin(), buttons_.end(),
                            [](const toolButton& b) { return b.command == commandDelete; }) -
               buttons_.begin()),
           commandFreeMove, h - 2);
  if (fieldOffered_)
    insert(3, labelFieldSlot, freeWidth > 16 ? freeWidth : 16);
}

void toolBar::drawToolbar(QPainter& painter, int top, int width) {
  drawing_ = true;
  const auto drawn = qScopeGuard([this] { drawing_ = false; });
  barTop_ = top;
  barWidth_ = width;
  const int h = barHeight_;
  if (width <= 0 || h <= 0) {
    hideLabelField();
    hideButtonProxies();
    return;
  }
  if (picture_.size() != QSize(width, h))
    picture_ = QImage(width, h, QImage::Format_RGB32);

  QPainter offscreen(&picture_);
  offscreen.fillRect(picture_.rect(), labelField_ ? labelField_->palette().color(QPalette::Button)
                                                  : QColor(Qt::lightGray));
  offscreen.setPen(Qt::black);
  offscreen.drawLine(0, 0, width, 0);

  // The doubled strip serves wide screens, but only in a bar tall enough to hold its icons.
  iconHeight_ = width >= 480 && h >= 50 ? 48 : 24;
  const QImage* strip = iconStrip(iconHeight_);
  bool fieldPlaced = false;
  int x = 0;
  const int count = static_cast<int>(buttons_.size());
  for (int i = 0; i < count; ++i) {
    toolButton& button = buttons_[i];
    // Delete and Undo stand against the right edge, one pixel after each.
    if (button.command == commandDelete || button.command == commandUndo)
      x = width - (button.span + 1) * (count - i);
    button.left = x;
    if (button.command == labelFieldSlot) {
      placeLabelField(button);
      fieldPlaced = true;
    } else {
      drawButton(offscreen, button, strip);
    }
    x += button.span;
  }
  offscreen.end();
  if (!fieldPlaced)
    hideLabelField();
  placeButtonProxies();
  painter.drawImage(0, top, picture_);
}

// Each proxy is named after the menu command its button posts when tapped now, in the menus'
// language, and the Free Move proxy is checked while Free Move is on.
void toolBar::placeButtonProxies() {
  QWidget* parent = labelField_ ? labelField_->parentWidget() : nullptr;
  if (!parent)
    return;
  const menuResource* menu = loadMenu(menuMain);
  std::size_t used = 0;
  for (const toolButton& button : buttons_) {
    if (button.command == labelFieldSlot)
      continue;
    if (used == buttonProxies_.size()) {
      auto* proxy = new buttonProxy(*parent);
      QObject::connect(proxy, &QAbstractButton::clicked, proxy,
                       [this, proxy] { tapToolbar(proxy->x() + 1, 'd'); });
      buttonProxies_.emplace_back(proxy);
    }
    QAbstractButton* proxy = buttonProxies_[used++];
    const std::uint32_t command = commandForTap(button);
    const QString name = menu ? QString::fromStdU16String(commandText(*menu, command)) : QString();
    if (proxy->accessibleName() != name)
      proxy->setAccessibleName(name);
    proxy->setCheckable(command == commandFreeMove);
    proxy->setChecked(command == commandFreeMove && freeMove_);
    proxy->setGeometry(button.left, barTop_, button.span, barHeight_);
    proxy->show();
  }
  for (; used < buttonProxies_.size(); ++used)
    buttonProxies_[used]->hide();
}

void toolBar::setAside() {
  if (labelField_)
    labelField_->hide();
  hideButtonProxies();
}

void toolBar::hideButtonProxies() {
  for (const QPointer<QAbstractButton>& proxy : buttonProxies_)
    if (proxy)
      proxy->hide();
}

void toolBar::drawButton(QPainter& offscreen, const toolButton& button, const QImage* strip) {
  const int h = barHeight_;
  if (isCurrentTool(button.command, currentTool_) ||
      (button.command == commandFreeMove && freeMove_)) {
    offscreen.setPen(Qt::black);
    offscreen.setBrush(Qt::white);
    // A stroked rectangle covers one pixel more than its size each way.
    offscreen.drawRect(button.left + 3, 2, button.span - 7, h - 5);
  }
  const int icon = iconIndex(button.command);
  if (button.command == commandFreeMove) {
    drawFreeMoveIcon(offscreen, QRect(button.left + 1, 0, button.span, h));
  } else if (strip && icon >= 0) {
    const int scale = iconHeight_ / 24;
    const int iconWidth = (iconEdges[icon + 1] - iconEdges[icon]) * scale;
    offscreen.drawImage(
        QPoint(button.left + 1 + (button.span - iconWidth) / 2, (h - iconHeight_) / 2), *strip,
        QRect(iconEdges[icon] * scale, 0, iconWidth, iconHeight_));
  }
  if (button.command == pressedCommand_) {
    // Pressed: the button's face moves one pixel right and down.
    const QImage face = picture_.copy(button.left, 1, button.span - 1, h - 2);
    offscreen.drawImage(button.left + 1, 2, face);
  }
}

// Free Move has no icon in the strips: a part with a wire that leaves it through a gap, drawn in
// the middle of the button at the icons' height.
void toolBar::drawFreeMoveIcon(QPainter& painter, const QRect& area) {
  const int u = std::max(area.height() / 8, 2);
  const QPoint centre = area.center();
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(u / 3, 1)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(centre.x() - 3 * u, centre.y() - u, 2 * u, 2 * u);
  painter.drawLine(centre.x() - u, centre.y(), centre.x(), centre.y());
  painter.drawLine(centre.x() + u, centre.y(), centre.x() + 3 * u, centre.y());
  painter.restore();
}

void toolBar::placeLabelField(const toolButton& button) {
  if (!labelField_)
    return;
  const int h = barHeight_;
  const int u = h / 8;
  labelField_->setGeometry(button.left + 1 + u, barTop_ + 1 + u, button.span - 2 - u,
                           h - 2 * u - 1);
  labelField_->show();
}

// Hiding the field hands the keyboard back to the widget the editor paints on, when it had it.
void toolBar::hideLabelField() {
  if (!labelField_ || labelField_->isHidden())
    return;
  returnKeyboard();
  labelField_->hide();
}

void toolBar::tapToolbar(int x, char action) {
  if (action != 'd')
    return;
  for (const toolButton& button : buttons_) {
    if (button.left <= x && x <= button.left + button.span) {
      // The label field takes the taps on its slot itself; its margin posts nothing.
      if (button.command == labelFieldSlot)
        return;
      pressedCommand_ = button.command;
      actions_.postCommand(commandForTap(button));
      actions_.requestRepaint();
      if (labelField_)
        QTimer::singleShot(pressFeedbackMs, labelField_, [this] {
          pressedCommand_ = 0;
          actions_.requestRepaint();
        });
      return;
    }
  }
}

std::uint32_t toolBar::commandForTap(const toolButton& button) const {
  switch (button.command) {
  case commandSelect:
  case commandMultiSelect:
    if (currentTool_ == toolId::select)
      return button.command == commandSelect ? commandMultiSelect : commandSelect;
    return button.command;
  case commandWireTool:
    return currentTool_ == toolId::wire ? commandComponent : commandWireTool;
  case commandShowArea:
    return currentTool_ == toolId::showArea ? commandShowAll : commandShowArea;
  default:
    return button.command;
  }
}

void toolBar::hideBottomBar() {
  if (!barVisible_)
    return;
  barVisible_ = false;
  hideLabelField();
  hideButtonProxies();
  actions_.requestRepaint();
}

bool toolBar::takeBarVisible() {
  const bool visible = barVisible_;
  barVisible_ = true;
  return visible;
}
