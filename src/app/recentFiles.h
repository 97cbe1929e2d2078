#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "services/commandIds.h"

class QMenuBar;

// The files opened or saved last, newest first, at most recentFileCount of them, kept in the
// settings file in a group of their own ([RecentFiles]). Paths are the documents' file names as
// pathText gives them and are stored as their bytes, so a name in any encoding survives.
class recentFiles {
public:
  explicit recentFiles(QString settingsFile = defaultSettingsFile());

  const std::vector<std::u16string>& paths() const { return paths_; }
  // Puts the path at the top, taking it from further down; the oldest beyond the limit goes.
  void add(const std::u16string& path);
  void remove(const std::u16string& path);

  static QString defaultSettingsFile();

private:
  void store() const;

  QString settingsFile_;
  std::vector<std::u16string> paths_;
};

// Puts the recent files at the end of the bar's File menu (the popup that holds Exit) after a
// separator, as items "1 path", "2 path", ... carrying commandRecentFirst + position, which
// trigger run with that id; the items put there before go first. A bar without that popup is
// left alone.
void showRecentFiles(QMenuBar& bar, const recentFiles& recent,
                     const std::function<void(commandId)>& run);
