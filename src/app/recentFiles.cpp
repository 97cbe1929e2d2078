/*
 * Keeps the recently used files in an INI file and lists them in a menu. The constructor reads the
 * list; add and remove change it in memory and store it at once. The menu does not follow by
 * itself: showRecentFiles has to run again after a change, because each item carries only a
 * position in the list as its command id.
 */
#include "recentFiles.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <algorithm>

#include "model/pathText.h"
#include "platform/qtSettingsBackend.h"
#include "ui/menuBar.h"

namespace {

const QString group = QStringLiteral("RecentFiles");

// What an item shows: the path as a person reads it, the home folder as "~".
QString displayedPath(const std::u16string& path) {
  QString text = QString::fromStdU16String(displayedPathText(path));
  const QString home = QDir::homePath();
  // The slash keeps a sibling folder out: with home /home/me, /home/me/a becomes ~/a but
  // /home/media/a stays whole.
  if (text.startsWith(home + u'/'))
    text.replace(0, home.size(), QStringLiteral("~"));
  return text;
}

// The separator before the recent files goes and comes with them.
const QString separatorName = QStringLiteral("recentFilesSeparator");

bool isRecentItem(const QAction* action) {
  const commandId id = commandOf(action);
  return (id >= commandRecentFirst && id < commandRecentFirst + recentFileCount) ||
         action->objectName() == separatorName;
}

// Finds the menu by its Exit item, so neither its title nor its place matters; nullptr when no
// menu has one.
QMenu* fileMenu(QMenuBar& bar) {
  for (QAction* top : bar.actions())
    if (QMenu* popup = top->menu())
      for (const QAction* item : popup->actions())
        if (commandOf(item) == commandExit)
          return popup;
  return nullptr;
}

} // namespace

recentFiles::recentFiles(QString settingsFile) : settingsFile_(std::move(settingsFile)) {
  QSettings settings(settingsFile_, QSettings::IniFormat);
  settings.beginGroup(group);
  // Keys count from 1; a missing or empty one is skipped and later paths move up.
  for (int k = 1; k <= recentFileCount; ++k) {
    const QByteArray bytes = settings.value(QString::number(k)).toByteArray();
    if (!bytes.isEmpty())
      paths_.push_back(pathText(bytes.toStdString()));
  }
}

QString recentFiles::defaultSettingsFile() { return qtSettingsBackend::userSettingsFileName(); }

void recentFiles::add(const std::u16string& path) {
  // Erasing first keeps each path once: adding c to a, b, c gives c, a, b.
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > static_cast<std::size_t>(recentFileCount))
    paths_.resize(recentFileCount);
  store();
}

void recentFiles::remove(const std::u16string& path) {
  std::erase(paths_, path);
  store();
}

void recentFiles::store() const {
  QSettings settings(settingsFile_, QSettings::IniFormat);
  // Clears the old keys first, or a list shortened from 4 to 3 would get its fourth path back at
  // the next start.
  settings.remove(group);
  settings.beginGroup(group);
  for (std::size_t k = 0; k < paths_.size(); ++k) {
    const std::string bytes = pathBytes(paths_[k]);
    settings.setValue(QString::number(k + 1),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
}

void showRecentFiles(QMenuBar& bar, const recentFiles& recent,
                     const std::function<void(commandId)>& run) {
  QMenu* menu = fileMenu(bar);
  if (!menu)
    return;
  for (QAction* item : menu->actions())
    if (isRecentItem(item)) {
      menu->removeAction(item);
      item->deleteLater(); // it may be the item whose choice runs this
    }
  if (recent.paths().empty())
    return;
  menu->addSeparator()->setObjectName(separatorName);
  for (std::size_t k = 0; k < recent.paths().size(); ++k) {
    // The path is filled in last, so a %1 within it is left as it is. The third path shows 3 but
    // carries commandRecentFirst + 2.
    QAction* item =
        menu->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(displayedPath(recent.paths()[k])));
    const auto id = static_cast<commandId>(commandRecentFirst + k);
    item->setData(id);
    // `run` is captured by copy because the item outlives this call.
    QObject::connect(item, &QAction::triggered, menu, [run, id] { run(id); });
  }
}
