// The main window's additions for desktop users: the recent files at the end of the File menu,
// and the state of Redo.

#include <QMenu>
#include <filesystem>

#include "base/stringIds.h"
#include "mainWindow.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "services/application.h"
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
  updateRedoItem();
}

// Redo is offered only when the current document has something to redo.
void mainWindow::updateRedoItem() {
  const schematic* document = application().document;
  const bool canRedo = document && !document->redoStack.empty();
  forEachMenuItem(menuBar_->actions(), [canRedo](QAction* item) {
    if (commandOf(item) == commandRedo)
      item->setEnabled(canRedo);
  });
}
