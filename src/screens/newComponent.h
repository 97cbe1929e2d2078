#pragma once

#include <QRect>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "ui/screen.h"

class QComboBox;
class QListWidget;
class QWidget;
class schematic;

// The component library browser: a drop-down list of the library's categories (its
// subfolders), the list of the chosen category's components (its files), and a preview of the
// chosen component fitted into the lower part of the screen. The lists are watched every 300 ms;
// the main window places the previewed component when the user confirms.
class newComponent : public screen {
public:
  // library is the folder holding one subfolder per category; the lists are children of
  // parent, the client area.
  newComponent(std::filesystem::path library, QWidget& parent);
  ~newComponent() override;
  newComponent(const newComponent&) = delete;
  newComponent& operator=(const newComponent&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  // The loaded component, or nullptr when none is chosen or it could not be loaded.
  const schematic* preview() const { return preview_.get(); }
  // Follows the lists' selections: lists the components of a newly chosen category and loads a
  // newly chosen component. The timer calls it; tests call it directly.
  void watchSelections();

  QComboBox& categoryList() { return *categoryList_; }
  QListWidget& componentList() { return *componentList_; }

private:
  void listComponents(int category);
  void loadPreview(int component);

  std::filesystem::path library_;
  QComboBox* categoryList_;
  QListWidget* componentList_;
  QRect previewRect_;
  int shownComponent_ = -1;
  int shownCategory_ = -1;
  std::unique_ptr<schematic> preview_;
  QTimer watch_;
};
