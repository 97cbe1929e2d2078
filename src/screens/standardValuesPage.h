#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

class QPainter;
class QWidget;

// The calculator's standard values page: a field for a value and, for each series E192 to E3,
// the series value nearest to it, in a grid of two columns.
class seriesPanel {
public:
  // The value field becomes a child of parent, the widget the calculator paints on, and takes the
  // input focus.
  explicit seriesPanel(QWidget& parent);
  ~seriesPanel();
  seriesPanel(const seriesPanel&) = delete;
  seriesPanel& operator=(const seriesPanel&) = delete;

  // Places the field, draws its label and the nearest values at the painted width, and returns
  // the texts it drew, one per line.
  QString paintSeries(QPainter& painter, int width);
  // Asks for a repaint once the field has been typed in since the last check.
  void checkSeriesEdit();

  QLineEdit* valueEdit() const { return valueEdit_.data(); }

private:
  QPointer<QLineEdit> valueEdit_;
};
