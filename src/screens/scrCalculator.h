#pragma once

#include <QFont>
#include <QImage>
#include <QTimer>
#include <array>
#include <memory>

#include "calculator/formulas.h"
#include "ui/scrWithEditors.h"
#include "ui/screen.h"

class markingPanel;
class seriesPanel;

// The calculator's pages: 0 resistors in parallel, 1 capacitors in series, 2 the oscillatory
// circuit, 3 resistor marking, 4 Ohm's law, 5 a capacitor's reactance, 6 standard values.
constexpr int calculatorPageCount = 7;

// The page the calculator showed last in this run; 0 until one was shown.
int lastCalculatorPage();

// The electronics calculator. A formula page shows its formula's picture and three rows of a
// value and its unit; one of them, the result row, is computed from the other two while the user
// types (a tap on a row's label makes it the result row). Typing into the result row makes it an
// input: the row typed into longest ago becomes the result row. The marking and standard-value
// pages are drawn by their panels. The rows' fields live in client, the widget the screen paints
// on.
class scrCalculator : public screen, public scrWithEditors {
public:
  // page: 0 to 6.
  scrCalculator(int page, QWidget& client);
  ~scrCalculator() override;

  void paint(QPainter& painter, int width, int height) override;
  // A pen-up on a row makes it the result row.
  void onPointer(int x, int y, char action) override;

  // Run every 300 ms: recomputes the result row after typing or after a repaint (a unit changed),
  // and lets the standard-values page notice typing.
  void recalcTick();
  void selectResult(int row);

  int page() const { return page_; }
  int resultRow() const { return resultRow_; }
  markingPanel* marking() const { return marking_.get(); }
  seriesPanel* series() const { return series_.get(); }

private:
  double readField(int row) const;
  int leastRecentlyTyped(int except) const;
  void showResult(int row, double value);
  void recalculate();
  void paintPicture(QPainter& painter, QStringList& described) const;
  void paintMarkers(QPainter& painter, int width) const;

  QWidget& client_;
  int page_;
  int resultRow_ = 2;
  formula formula_ = nullptr; // none on the marking and standard-value pages
  QImage picture_;            // null when the page has none or its file is missing
  QFont markerFont_;
  std::unique_ptr<markingPanel> marking_;
  std::unique_ptr<seriesPanel> series_;
  bool recalcPending_ = false;        // a paint asks the next tick to recompute
  std::array<unsigned, 3> typedAt_{}; // when each row was last typed into; 0: never
  unsigned typing_ = 0;               // counts the ticks that found typing
  QTimer recalcTimer_;
};
