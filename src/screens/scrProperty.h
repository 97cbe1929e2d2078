#pragma once

#include <string>

#include "ui/screen.h"

class QPlainTextEdit;
class QWidget;
class schematic;

// The statistics of the properties screen: how many primitives the document holds, in all and
// of each kind.
std::u16string statisticsText(const schematic& document);

// The document's properties: its description to edit in the upper half, and the statistics of
// its primitives below. Leaving the screen stores the description in the document.
class scrProperty : public screen {
public:
  // The fields are children of parent, the client area.
  scrProperty(schematic& document, QWidget& parent);
  ~scrProperty() override;
  scrProperty(const scrProperty&) = delete;
  scrProperty& operator=(const scrProperty&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  QPlainTextEdit& descriptionField() { return *description_; }
  QPlainTextEdit& statisticsField() { return *statistics_; }

private:
  schematic& document_;
  QPlainTextEdit* description_;
  QPlainTextEdit* statistics_;
};
