/*
 * Answers the program's questions for files and colours through Qt's dialogs, unless
 * setFileDialogs has installed another implementation. currentFileDialogs picks between the two at
 * every call, so a replacement takes effect from the next call on. The installed pointer is
 * borrowed and never deleted here.
 */
#include "fileDialogs.h"

#include <QColorDialog>
#include <array>
#include <QFileDialog>
#include <utility>

namespace {

class qtFileDialogs : public fileDialogs {
public:
  std::optional<QString> openFile(QWidget* owner, const QString& folder,
                                  const QStringList& filters) override {
    const QString path =
        QFileDialog::getOpenFileName(owner, QString(), folder, filters.join(QStringLiteral(";;")));
    return path.isEmpty() ? std::nullopt : std::optional(path);
  }
  std::optional<QString> saveFile(QWidget* owner, const QString& path,
                                  const QStringList& filters) override {
    const QString chosen =
        QFileDialog::getSaveFileName(owner, QString(), path, filters.join(QStringLiteral(";;")));
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
  }
  std::optional<QColor> chooseColor(QWidget* owner, QColor initial, customColorSet set) override {
    // Qt's dialog has one set of custom colours for the run; each set is lent to it while it asks.
    auto& custom = customColors[set == customColorSet::settings];
    for (int k = 0; k < QColorDialog::customCount(); ++k)
      QColorDialog::setCustomColor(k, custom[static_cast<std::size_t>(k)]);
    const QColor chosen = QColorDialog::getColor(initial, owner);
    // Copied back before the answer is looked at, so custom colours changed in a dialog that is
    // then cancelled are kept too.
    for (int k = 0; k < QColorDialog::customCount(); ++k)
      custom[static_cast<std::size_t>(k)] = QColorDialog::customColor(k);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
  }

private:
  static constexpr std::size_t customCount = 16;
  // Index 0 is the drawing set, 1 the settings set. A default QColor is invalid, so both are
  // filled with white.
  std::array<std::array<QColor, customCount>, 2> customColors = [] {
    std::array<std::array<QColor, customCount>, 2> white;
    for (auto& colours : white)
      colours.fill(Qt::white);
    return white;
  }();
};

fileDialogs*& installed() {
  static fileDialogs* current = nullptr;
  return current;
}

} // namespace

fileDialogs& currentFileDialogs() {
  // Made at the first call and kept to the end of the run, and its custom colours with it.
  static qtFileDialogs qtDialogs;
  return installed() ? *installed() : qtDialogs;
}

fileDialogs* setFileDialogs(fileDialogs* dialogs) { return std::exchange(installed(), dialogs); }
