#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/screen.h"

class QLineEdit;
class QListWidget;
class QWidget;
class schematic;

// One part's properties: its designator, value and other texts in fields to edit, and its pins
// with the nets they are on. Nothing reaches the document until apply, which gives every changed
// text its new string as one undoable step; leaving without it (Cancel) changes nothing.
class partProperties : public screen {
public:
  // The part of group in document (circuit.h); the fields are children of parent, the client area.
  partProperties(schematic& document, std::uint32_t group, QWidget& parent);
  ~partProperties() override;
  partProperties(const partProperties&) = delete;
  partProperties& operator=(const partProperties&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  // Writes the fields' texts into the document as one step; false when none changed.
  bool apply();

  // The text fields in order: designator, value (disabled when the part has none), then the others.
  const std::vector<QLineEdit*>& fields() const { return fields_; }
  QListWidget& pinList() { return *pins_; }
  QWidget& panel() { return *panel_; }

private:
  schematic& document_;
  QWidget* panel_;
  std::vector<QLineEdit*> fields_;
  std::vector<std::uint32_t> textIds_; // the text each field edits; 0 for none
  QListWidget* pins_ = nullptr;
};
