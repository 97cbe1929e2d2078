/*
 * Walks the bar's menus down through their submenus and matches each item's command id against a
 * fixed table, whose key sequences then go onto the item's action. The menus must hold their items
 * before addShortcuts runs, since items added later are not visited.
 */
#include "shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <utility>

#include "services/commandIds.h"
#include "ui/menuBar.h"

namespace {

// The first sequence of each command is the one its menu item shows.
const std::array<std::pair<commandId, const char*>, 18> shortcutTable = {{
    {commandNew, "Ctrl+N"},
    {commandOpen, "Ctrl+O"},
    {commandSave, "Ctrl+S"},
    {commandSaveAs, "Ctrl+Shift+S"},
    {commandClose, "Ctrl+W"},
    {commandPrint, "Ctrl+P"},
    {commandUndo, "Ctrl+Z"},
    {commandRedo, "Ctrl+Shift+Z; Ctrl+Y"},
    {commandCut, "Ctrl+X"},
    {commandCopy, "Ctrl+C"},
    {commandPaste, "Ctrl+V"},
    {commandSelectAll, "Ctrl+A"},
    {commandDelete, "Delete"},
    // Ctrl+= is the same key as Ctrl++ without Shift on most keyboards.
    {commandZoomIn, "Ctrl++; Ctrl+="},
    {commandZoomOut, "Ctrl+-"},
    {commandScale100, "Ctrl+0"},
    {commandShowAll, "Home"},
    {commandFullScreen, "F11"},
}};

void addToMenu(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (QMenu* popup = action->menu()) {
      addToMenu(*popup);
      // An item that opens a submenu gets no keys itself; only the items inside are matched.
      continue;
    }
    // A match replaces the shortcuts the action had; "Ctrl+Shift+Z; Ctrl+Y" splits at the
    // semicolon into two, either of which triggers it.
    for (const auto& [command, keys] : shortcutTable)
      if (commandOf(action) == command)
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(keys)));
  }
}

} // namespace

void addShortcuts(QMenuBar& bar) {
  for (QAction* action : bar.actions())
    if (QMenu* popup = action->menu())
      addToMenu(*popup);
}
