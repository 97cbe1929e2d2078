// The main window's additions for desktop users: the recent files at the end of the File menu,
// and the names and state of Undo and Redo.

#include <QMenu>
#include <filesystem>

#include "base/stringIds.h"
#include "mainWindow.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "services/workspace.h"
#include "services/messages.h"
#include "services/resources.h"
#include "ui/menuBar.h"

bool mainWindow::routeDesktopCommand(commandId id) {
  if (id < commandRecentFirst || id >= commandRecentFirst + recentFileCount)
    return false;
  openRecentFile(id - commandRecentFirst);
  return true;
}

// As File > Open with the file already chosen. A file that is gone is taken off the list.
void mainWindow::openRecentFile(std::size_t position) {
  if (position >= recent_.paths().size())
    return;
  const std::u16string path = recent_.paths()[position];
  // Asked of the path's own bytes: a name that is not UTF-8 does not survive a QString.
  std::error_code error;
  if (!std::filesystem::exists(pathBytes(path), error) && !error) {
    recent_.remove(path);
    updateDesktopMenus();
    showMessage(formatString(stringRecentFileMissing, displayedPathText(path)), messageExclamation);
    return;
  }
  openFile(path);
}

void mainWindow::rememberFile(const std::u16string& path) {
  recent_.add(path);
  updateDesktopMenus();
}

void mainWindow::updateDesktopMenus() {
  showRecentFiles(*menuBar_, recent_, [this](commandId id) { runCommand(id); });
  updateUndoItems();
}

namespace {

// The item's text with the name of the command it would run ("Undo Move"), or its menu text alone
// when there is none. The menu text is kept on the item the first time.
void nameItem(QAction& item, std::uint32_t namedText, std::optional<editKind> next) {
  const char* const menuText = "korvelMenuText";
  if (!item.property(menuText).isValid())
    item.setProperty(menuText, item.text());
  item.setText(next ? QString::fromStdU16String(
                          formatString(namedText, loadString(editKindName(*next))))
                    : item.property(menuText).toString());
}

} // namespace

// Undo and Redo name what they would do; Redo is offered only when there is something to redo.
void mainWindow::updateUndoItems() {
  const schematic* document = workspace_.document;
  const auto nextUndo = document ? document->history.nextUndo() : std::nullopt;
  const auto nextRedo = document ? document->history.nextRedo() : std::nullopt;
  forEachMenuItem(menuBar_->actions(), [&](QAction* item) {
    if (commandOf(item) == commandUndo) {
      nameItem(*item, stringUndoNamed, nextUndo);
    } else if (commandOf(item) == commandRedo) {
      nameItem(*item, stringRedoNamed, nextRedo);
      item->setEnabled(nextRedo.has_value());
    }
  });
}
