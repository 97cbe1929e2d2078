#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "ui/screen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;
class schematic;

// The component library browser: a drop-down list of the library's categories (its
// subfolders), a search field, the list of the chosen category's components (its files) or of
// every category's components whose names hold the searched text, and a preview of the chosen
// component. The controls fill the window: stacked above the preview in an upright window, beside
// it in a wide one. Categories and components show their names in the user's language where the
// library's names file (names.json, by language code) has them, else their names on the disk.
// The first component of a list is chosen at once. The lists are watched every 300 ms; the main
// window places the previewed component when the user confirms.
class newComponent : public screen {
public:
  // library is the folder holding one subfolder per category; the controls are children of
  // parent, the client area.
  newComponent(std::filesystem::path library, QWidget& parent);
  ~newComponent() override;
  newComponent(const newComponent&) = delete;
  newComponent& operator=(const newComponent&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  // The loaded component, or nullptr when none is chosen or it could not be loaded.
  const schematic* preview() const { return preview_.get(); }
  // Follows the lists' selections and the search field: lists the components of a newly chosen
  // category or the matches of a new search, and loads a newly chosen component. The timer calls
  // it; tests call it directly.
  void watchSelections();

  QComboBox& categoryList() { return *categoryList_; }
  QLineEdit& searchField() { return *searchField_; }
  QListWidget& componentList() { return *componentList_; }
  // The preview's frame as the last paint placed it.
  QRect previewFrame() const { return previewRect_; }

private:
  QString shownName(const QString& name) const;
  void listComponents();
  void addComponents(int category, const QString& search);
  void loadPreview(int component);
  void layOut(int width, int height);

  std::filesystem::path library_;
  QHash<QString, QString> names_; // a name on the disk -> its name in the user's language
  QComboBox* categoryList_;
  QLineEdit* searchField_;
  QListWidget* componentList_;
  QRect previewRect_;
  int shownComponent_ = -1;
  int shownCategory_ = -1;
  QString shownSearch_;
  std::unique_ptr<schematic> preview_;
  QTimer watch_;
};
