#include "fileDialogs.h"

#include <QColorDialog>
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
  std::optional<QColor> chooseColor(QWidget* owner) override {
    // Qt keeps the custom colours for the run; they start white.
    static const bool whiteCustomColours = [] {
      for (int k = 0; k < QColorDialog::customCount(); ++k)
        QColorDialog::setCustomColor(k, Qt::white);
      return true;
    }();
    (void)whiteCustomColours;
    const QColor chosen = QColorDialog::getColor(Qt::black, owner);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
  }
};

fileDialogs*& installed() {
  static fileDialogs* current = nullptr;
  return current;
}

} // namespace

fileDialogs& currentFileDialogs() {
  static qtFileDialogs qtDialogs;
  return installed() ? *installed() : qtDialogs;
}

fileDialogs* setFileDialogs(fileDialogs* dialogs) { return std::exchange(installed(), dialogs); }
