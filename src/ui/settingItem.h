#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/settingsTable.h"

class QPainter;
class QString;
class QWidget;

// One editable value in a row of the settings list: how it is shown (a colour swatch, a number,
// the chosen line of a choice) and the editor a tap opens over its cell.
struct settingItem {
  const settingDescriptor* descriptor = nullptr; // none: a cell that only shows text
  std::u16string text;                           // the value as shown
  std::uint32_t settingId = 0;
};

// The item of the setting with the given id, showing its stored value.
settingItem makeSettingItem(std::uint32_t settingId);

// The value as shown: a number in decimal, a choice's line, "?" for a colour (drawn, not
// written), for a choice beyond its lines, and for an item without a descriptor.
std::u16string itemText(const settingItem& item);

// The number typed into a number field as it is stored: read as a decimal integer from its
// start (text that is not a number reads 0), then limited to the setting's range. The limits
// compare as unsigned numbers, so a negative number stores the maximum.
std::int32_t typedSettingNumber(std::u16string_view typed, const settingDescriptor& descriptor);

// Draws the item in its cell: a colour as a swatch, anything else as its text; with focus, the
// focus rectangle around the cell. valueColumnWidth bounds the swatch's width.
void drawItem(const settingItem& item, QPainter& painter, bool focused, const QRect& cell,
              int valueColumnWidth);

// Opens the item's editor over cell, a child of parent: a number field with its text selected, a
// choice list already dropped down, or the colour dialog, which stores its colour before this
// returns. True when an editor is open afterwards. At most one editor is open at a time; the
// item must outlive it. The editor is named name for a screen reader. changed is called whenever
// the item's text has been refreshed from the stored value: when its editor closes, or at once
// for a colour.
bool beginEdit(settingItem& item, QWidget& parent, const QRect& cell, const QString& name,
               std::function<void()> changed);
// Closes the open editor, storing its value when store is true, refreshes the item's text and
// tells the item's watcher. Does nothing when no editor is open.
void endEdit(bool store);
// The item whose editor is open, or nullptr.
settingItem* editingItem();
// The open editor control, or nullptr.
QWidget* editorWindow();
