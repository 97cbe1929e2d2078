/*
 * Shows program settings as items and edits them in place, one at a time. makeSettingItem pairs a
 * setting with its display text, and drawItem paints that text or, for a colour, a swatch of the
 * stored value. beginEdit records the item and callback in the shared editing state and opens a
 * field or list over the cell; a colour goes through a dialog instead. endEdit stores the value,
 * refreshes the text and removes the editor. An item must stay at its address while it is edited,
 * because the state keeps a pointer to it.
 */
#include "settingItem.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <limits>
#include <utility>

#include "platform/fileDialogs.h"
#include "platform/qtPainterDevice.h"
#include "services/resources.h"
#include "services/settingsStore.h"

namespace {

std::int32_t storedNumber(std::uint32_t settingId) { return programSettings().number(settingId); }

// The index-th line of text, or none when it has fewer lines.
std::optional<std::u16string> lineOf(const std::u16string& text, std::int32_t index) {
  if (index < 0)
    return std::nullopt;
  // With the lines ab, cd and ef, index 1 moves start from 0 to 3, just past the first break, and
  // yields cd. For the last line find returns npos, and substr then stops at the end of the text.
  std::size_t start = 0;
  for (std::int32_t k = 0; k < index; ++k) {
    start = text.find(u'\n', start);
    if (start == std::u16string::npos)
      return std::nullopt;
    ++start;
  }
  return text.substr(start, text.find(u'\n', start) - start);
}

// Empty lines are kept, so an index in the list equals the line number lineOf uses.
QStringList linesOf(const std::u16string& text) {
  return QString::fromStdU16String(text).split(u'\n');
}

// The keys an open editor reacts to itself: Enter stores and closes, Escape closes without
// storing, and keys that leave the field (Up and Down outside a list, Ctrl with Left or Right)
// store and close. A number field takes digits, '-' and Backspace only; a point becomes a comma.
class editorKeyFilter : public QObject {
public:
  explicit editorKeyFilter(bool isNumber) : isNumber_(isNumber) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      endEdit(true);
      return true;
    case Qt::Key_Escape:
      endEdit(false);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (ctrl) {
        endEdit(true);
        return true;
      }
      return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (isNumber_) {
        endEdit(true);
        return true;
      }
      return false;
    default:
      return isNumber_ && filterCharacter(watched, key);
    }
  }

private:
  // True when the key's character is dropped or typed differently.
  static bool filterCharacter(QObject* watched, const QKeyEvent& key) {
    // Keys without a single printable character, such as Backspace and the arrows, pass on to the
    // field.
    const QString text = key.text();
    if (text.size() != 1 || !text[0].isPrint())
      return false;
    const QChar c = text[0];
    if (c == u'.' || c == u',') {
      if (auto* field = qobject_cast<QLineEdit*>(watched))
        field->insert(QStringLiteral(","));
      return true;
    }
    return !((c >= u'0' && c <= u'9') || c == u'-');
  }

  bool isNumber_;
};

struct editingState {
  settingItem* item = nullptr;
  QWidget* editor = nullptr;
  std::function<void()> changed;
};

editingState& editing() {
  static editingState state;
  return state;
}

QLineEdit* openNumberField(const settingItem& item, QWidget& parent, const QRect& cell) {
  auto* field = new QLineEdit(QString::fromStdU16String(item.text), &parent);
  field->setGeometry(cell);
  field->selectAll();
  return field;
}

QComboBox* openChoiceList(const settingItem& item, QWidget& parent, const QRect& cell) {
  auto* list = new QComboBox(&parent);
  list->setGeometry(cell);
  list->addItems(linesOf(loadString(item.descriptor->choices)));
  // activated reports a choice made by the user, not a call of setCurrentIndex, so preselecting
  // the stored line does not end the edit.
  list->setCurrentIndex(storedNumber(item.settingId));
  // Choosing a line in the dropped-down list (a tap, or Enter on the highlighted one) stores it.
  QObject::connect(list, &QComboBox::activated, list, [] { endEdit(true); });
  return list;
}

void chooseColour(const settingItem& item, QWidget& parent) {
  const auto stored = static_cast<std::uint32_t>(storedNumber(item.settingId));
  const QColor initial = toQColor(stored);
  // When the dialog returns no colour the setting stays as it was. The mask keeps the low 24 bits.
  if (const auto chosen =
          currentFileDialogs().chooseColor(&parent, initial, customColorSet::settings))
    programSettings().setNumber(item.settingId,
                                static_cast<std::int32_t>(colorRefOf(*chosen) & 0x00FFFFFF));
}

} // namespace

settingItem makeSettingItem(std::uint32_t settingId) {
  settingItem item{findSetting(settingId), {}, settingId};
  item.text = itemText(item);
  return item;
}

std::u16string itemText(const settingItem& item) {
  if (!item.descriptor)
    return u"?";
  const std::int32_t value = storedNumber(item.settingId);
  switch (item.descriptor->kind) {
  case settingKind::number: {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
  }
  case settingKind::choice:
    if (item.descriptor->choices != 0)
      if (auto line = lineOf(loadString(item.descriptor->choices), value))
        return *line;
    return u"?";
  // drawItem paints a swatch for a colour and does not use this text.
  case settingKind::color:
    break;
  }
  return u"?";
}

// Skips leading whitespace, takes one optional sign and reads digits up to the first other
// character, so 12,7 gives 12 and text without digits gives 0. The result is then held to the
// descriptor's range.
std::int32_t typedSettingNumber(std::u16string_view typed, const settingDescriptor& descriptor) {
  std::size_t k = 0;
  while (k < typed.size() && (typed[k] == u' ' || (typed[k] >= u'\t' && typed[k] <= u'\r')))
    ++k;
  const bool negative = k < typed.size() && typed[k] == u'-';
  if (k < typed.size() && (typed[k] == u'-' || typed[k] == u'+'))
    ++k;
  // The cap of 2147483648, one above the largest 32-bit value, keeps a long row of digits from
  // overflowing and still lets -2147483648 be read exactly.
  std::int64_t magnitude = 0;
  for (; k < typed.size() && typed[k] >= u'0' && typed[k] <= u'9'; ++k)
    magnitude = std::min<std::int64_t>(magnitude * 10 + (typed[k] - u'0'),
                                       std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
  // As a 32-bit conversion does: a number beyond the range reads as the range's end.
  const std::int64_t read = negative ? -magnitude : magnitude;
  const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      read, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  // A maximum that is not above the minimum means the setting has no limits.
  if (descriptor.maximum <= descriptor.minimum)
    return value;
  // Compared as unsigned, a negative number is larger than any non-negative one: in a range of 0
  // to 100, -1 counts as 4294967295 and yields 100, not 0.
  const auto asUnsigned = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  if (asUnsigned(value) > asUnsigned(descriptor.maximum))
    return descriptor.maximum;
  if (asUnsigned(value) < asUnsigned(descriptor.minimum))
    return descriptor.minimum;
  return value;
}

void drawItem(const settingItem& item, QPainter& painter, bool focused, const QRect& cell,
              int valueColumnWidth) {
  if (item.descriptor && item.descriptor->kind == settingKind::color) {
    // A cell 16 high and 100 wide with a value column of 100 gives m = 2 and w = 96, so the swatch
    // runs from left + 2 to left + 71.
    const int m = cell.height() / 8;
    const int w = std::min(valueColumnWidth - 2 * m, cell.width() - m);
    const auto colour = static_cast<std::uint32_t>(storedNumber(item.settingId));
    painter.setBrush(toQColor(colour));
    painter.drawRect(QRect(QPoint(cell.left() + m, cell.top() + m),
                           QPoint(cell.left() + (3 * w) / 4 - 1, cell.bottom() - m)));
  } else {
    const QString text = painter.fontMetrics().elidedText(QString::fromStdU16String(item.text),
                                                          Qt::ElideRight, cell.width());
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
  if (focused) {
    QStyleOptionFocusRect option;
    option.rect = cell;
    // Only a widget has a style to draw the focus frame. On another device the rectangle shrinks
    // by one, because drawRect with a thin pen covers an extra pixel to the right and below.
    if (const auto* widget = dynamic_cast<const QWidget*>(painter.device()))
      widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
    else
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
  }
}

// Returns true only when an editor is left open. An edit already open must be ended first, since
// its item and callback are overwritten here.
bool beginEdit(settingItem& item, QWidget& parent, const QRect& cell, const QString& name,
               std::function<void()> changed) {
  editing().item = &item;
  editing().changed = std::move(changed);
  if (!item.descriptor)
    return false;
  QWidget* editor = nullptr;
  switch (item.descriptor->kind) {
  case settingKind::number:
    editor = openNumberField(item, parent, cell);
    break;
  case settingKind::choice:
    if (item.descriptor->choices == 0)
      return false;
    editor = openChoiceList(item, parent, cell);
    break;
  case settingKind::color:
    chooseColour(item, parent);
    item.text = itemText(item);
    // A colour leaves no editor for endEdit to close, so the callback is taken out and called
    // here, even when the colour stayed the same.
    if (const auto notify = std::exchange(editing().changed, nullptr))
      notify();
    return false;
  }
  auto* filter = new editorKeyFilter(item.descriptor->kind == settingKind::number);
  filter->setParent(editor);
  editor->installEventFilter(filter);
  editor->setAccessibleName(name);
  editor->show();
  editor->setFocus();
  if (auto* list = qobject_cast<QComboBox*>(editor))
    list->showPopup();
  editing().editor = editor;
  return true;
}

// The state is emptied before anything is stored or called, so a nested endEdit finds no editor
// and returns, and the callback can begin a new edit. Without an open editor the call still drops
// the item and callback. With store false the text is rebuilt from the stored value and the
// callback still runs.
void endEdit(bool store) {
  editingState& state = editing();
  settingItem* item = state.item;
  QWidget* editor = std::exchange(state.editor, nullptr);
  state.item = nullptr;
  const auto changed = std::exchange(state.changed, nullptr);
  if (!editor)
    return;
  if (store && item && item->descriptor) {
    if (auto* field = qobject_cast<QLineEdit*>(editor))
      programSettings().setNumber(
          item->settingId,
          typedSettingNumber(field->text().left(30).toStdU16String(), *item->descriptor));
    else if (auto* list = qobject_cast<QComboBox*>(editor); list && list->currentIndex() >= 0)
      programSettings().setNumber(item->settingId, list->currentIndex());
  }
  if (item)
    item->text = itemText(*item);
  if (item && changed)
    changed();
  if (QWidget* parent = editor->parentWidget())
    parent->update();
  editor->hide();
  // The editor may be closing from within its own signal or key handler.
  editor->deleteLater();
}

settingItem* editingItem() { return editing().item; }
QWidget* editorWindow() { return editing().editor; }
