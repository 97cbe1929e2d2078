#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <array>

#include "calculator/colorCode.h"

class QPainter;
class QWidget;

// The calculator's resistor marking page: six choosers of band colours beside a drawn resistor
// whose bands show the chosen colours, and the resistance, tolerance and temperature coefficient
// the bands encode. A fresh page shows brown, black, black and no further bands: 10 Ω. Below the
// resistor the user may instead type a resistance and choose a tolerance: the choosers then show
// the bands that mark them, or a line says the value cannot be marked.
class markingPanel {
public:
  // The choosers become children of parent, the widget the calculator paints on.
  explicit markingPanel(QWidget& parent);
  ~markingPanel();
  markingPanel(const markingPanel&) = delete;
  markingPanel& operator=(const markingPanel&) = delete;

  // Draws the resistor, its bands and the decoded text, and returns the text. Optional bands
  // chosen after a "none" are reset to "none" first.
  QString paintMarking(QPainter& painter);

  // Band 0 to 5.
  QComboBox* chooser(int band) const { return choosers_[static_cast<std::size_t>(band)].data(); }
  QLineEdit* valueField() const { return valueField_.data(); }
  // Its lines are the entries of toleranceChoices.
  QComboBox* toleranceChooser() const { return toleranceChooser_.data(); }

private:
  void markTypedValue();
  int fieldTop(int row) const;
  int bandTop(int band) const;
  void drawResistor(QPainter& painter) const;
  void drawBands(QPainter& painter, const std::array<int, bandCount>& colors) const;

  // The resistor's drawing, in pixels: the body's axis and centre, its length and width, the end
  // caps, the leads, and the distance from one band to the next.
  int bodyX_, bodyY_, bodyHeight_, bodyWidth_, capHeight_, capWidth_, leadLength_, bandStep_;
  std::array<QPointer<QComboBox>, bandCount> choosers_;
  QPointer<QLineEdit> valueField_;
  QPointer<QComboBox> toleranceChooser_;
  QString problem_; // why the typed value shows no bands; empty when it does
};
