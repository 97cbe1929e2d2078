#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Two sets of custom colours live side by side for the run: the Color command's and the
// settings screen's.
enum class customColorSet { drawing, settings };

// The dialogs the program asks the user with: files and colours. The platform shows Qt's dialogs;
// tests answer from a script. Each returns the chosen path, or none when the user cancelled.
class fileDialogs {
public:
  virtual ~fileDialogs() = default;
  // A file that exists, from folder, offering the filters ("Schematics (*.sch *.SCH)", ...).
  virtual std::optional<QString> openFile(QWidget* owner, const QString& folder,
                                          const QStringList& filters) = 0;
  // A file to write, starting at path; the dialog asks before an existing file is replaced.
  virtual std::optional<QString> saveFile(QWidget* owner, const QString& path,
                                          const QStringList& filters) = 0;
  // A colour, starting at initial, offering the 16 custom colours of the given set, which the
  // user keeps for the run (all white at first).
  virtual std::optional<QColor> chooseColor(QWidget* owner, QColor initial,
                                            customColorSet set) = 0;
};

// The dialogs in use; Qt's own until a test installs others. The caller keeps them alive.
fileDialogs& currentFileDialogs();
// Returns the dialogs replaced, for the caller to put back; nullptr restores Qt's own.
fileDialogs* setFileDialogs(fileDialogs* dialogs);
