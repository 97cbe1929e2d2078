#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "model/geometry.h"
#include "ui/screen.h"

class QChart;
class QChartView;
class QPointF;
class QWidget;
class plotView;

// The colours of the plotted nets in the order they were chosen, shared by the plot's traces and
// the marks of the chosen nets on the drawing; the ninth takes the first again.
colorRef traceColor(std::size_t position);

// The plot of a transient run (each chosen net's voltage over time) or an AC sweep (each chosen
// net's magnitude in dB on the left axis and its phase in degrees on the right, dashed, over a
// logarithmic frequency axis), with a legend of the nets' names. The wheel zooms about the
// pointer, two fingers pinch to zoom, a dragged rectangle zooms into it, and zoom, zoomOut and
// showAll do what the menu's View items ask.
class plotScreen : public screen {
public:
  // nets: the names of the traces to plot, as circuit::nets names them; names the result lacks
  // are left out. The chart is a child of parent, the client area.
  plotScreen(simulationResult result, std::vector<std::u16string> nets, QWidget& parent);
  ~plotScreen() override;
  plotScreen(const plotScreen&) = delete;
  plotScreen& operator=(const plotScreen&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  const simulationResult& result() const { return result_; }
  // The nets plotted, in the order of the legend.
  const std::vector<std::u16string>& nets() const { return nets_; }
  // The plotted data as CSV text, from the simulation's own writer.
  std::string csv() const;
  // The plot as it shows, at least 640 × 480 pixels.
  QImage picture();
  void zoomIn();
  void zoomOut();
  void showAll();
  // Zooms by factor (above 1: in) keeping the chart point under at, a point of the chart
  // view's viewport, in place.
  void zoomAbout(const QPointF& at, double factor);

  QChartView& view();
  QChart& chart();

private:
  simulationResult result_;
  std::vector<std::u16string> nets_;
  plotView* view_;
};
