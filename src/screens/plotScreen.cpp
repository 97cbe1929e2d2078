/*
 * Turns a simulation result into a chart and handles its zooming. The constructor does the
 * plotting: it makes the axes, adds the series of each chosen net while gathering the extremes,
 * and sets the ranges from them last. The chart's widget sends wheel and pinch events back to
 * zoomAbout through a reference to the screen, which owns and deletes that widget. The list of
 * nets really plotted sets the trace colours and is what the CSV writer receives.
 */
#include "plotScreen.h"

#include <QChart>
#include <QChartView>
#include <QGestureEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPinchGesture>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "platform/qtPainterDevice.h"
#include "services/resources.h"

namespace {

// Eight colours told apart on white and by most colour-blind eyes (0x00BBGGRR).
constexpr std::array<colorRef, 8> palette = {0x00B27200, 0x00005AD5, 0x00739E00, 0x00A779CC,
                                             0x00E9B456, 0x0042E4F0, 0x00000000, 0x00808080};

// The factor of one wheel notch or one menu step; zooming out uses its inverse, 0.8, so a step in
// and a step out cancel.
constexpr double zoomStep = 1.25;

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

QString withName(std::uint32_t id, const std::u16string& name) {
  QString result = text(id);
  result.replace(QStringLiteral("%s"), QString::fromStdU16String(name));
  return result;
}

} // namespace

colorRef traceColor(std::size_t position) { return palette[position % palette.size()]; }

// The chart's widget: the wheel and a pinch zoom about where they happen.
class plotView : public QChartView {
public:
  plotView(QChart* chart, QWidget* parent, plotScreen& owner)
      : QChartView(chart, parent), owner_(owner) {
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
    // Touch reaches the scroll area's viewport: the pinch is grabbed there.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->grabGesture(Qt::PinchGesture);
  }

protected:
  void wheelEvent(QWheelEvent* event) override {
    // A usual wheel notch reports 120: a delta of 240 is two notches and zooms by 1.25 squared,
    // 1.5625, while -120 zooms by 0.8.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
      owner_.zoomAbout(event->position(), std::pow(zoomStep, notches));
    // Accepted even without a zoom, so the event does not travel on to the parent widget.
    event->accept();
  }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::Gesture)
      return gesture(static_cast<QGestureEvent*>(event));
    return QChartView::viewportEvent(event);
  }

private:
  bool gesture(QGestureEvent* event) {
    if (auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture))) {
      // scaleFactor is the change since the previous step, not since the fingers landed, so each
      // step is applied on top of the last: 1.1 twice gives 1.21.
      if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        owner_.zoomAbout(viewport()->mapFromGlobal(pinch->centerPoint().toPoint()),
                         pinch->scaleFactor());
      event->accept(pinch);
      return true;
    }
    return false;
  }

  plotScreen& owner_;
};

plotScreen::plotScreen(simulationResult result, std::vector<std::u16string> nets, QWidget& parent)
    : result_(std::move(result)) {
  auto* chart = new QChart();
  const bool ac = result_.kind == analysisKind::acSweep;
  chart->setTitle(text(ac ? stringAcSweep : stringTransient));
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignBottom);

  QAbstractAxis* xAxis = nullptr;
  if (ac) {
    auto* axis = new QLogValueAxis();
    axis->setBase(10);
    axis->setLabelFormat(QStringLiteral("%g"));
    // Eight minor ticks mark 2 to 9 times the decade's start, such as 20 to 90 between 10 and 100.
    axis->setMinorTickCount(8);
    xAxis = axis;
  } else {
    auto* axis = new QValueAxis();
    axis->setLabelFormat(QStringLiteral("%g"));
    xAxis = axis;
  }
  xAxis->setTitleText(text(ac ? stringAxisFrequency : stringAxisTime));
  chart->addAxis(xAxis, Qt::AlignBottom);
  auto* yAxis = new QValueAxis();
  yAxis->setTitleText(text(ac ? stringAxisMagnitude : stringAxisVoltage));
  yAxis->setLabelFormat(QStringLiteral("%g"));
  chart->addAxis(yAxis, Qt::AlignLeft);
  QValueAxis* phaseAxis = nullptr;
  if (ac) {
    phaseAxis = new QValueAxis();
    phaseAxis->setTitleText(text(stringAxisPhase));
    phaseAxis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(phaseAxis, Qt::AlignRight);
  }

  double low = 0, high = 0, phaseLow = 0, phaseHigh = 0;
  bool any = false;
  // The first value replaces both limits instead of being compared with their starting 0;
  // otherwise data from 3 to 5 would span 0 to 5.
  const auto widen = [](double& lo, double& hi, double v, bool first) {
    lo = first ? v : std::min(lo, v);
    hi = first ? v : std::max(hi, v);
  };
  for (const std::u16string& name : nets) {
    const simulationTrace* trace = findTrace(result_, name);
    if (!trace || trace->current)
      continue;
    // Taken before the name is added, the size is this net's position among the plotted ones;
    // skipped names use up no colour.
    const QColor color = toQColor(traceColor(nets_.size()));
    nets_.push_back(name);
    auto* series = new QLineSeries();
    series->setName(QString::fromStdU16String(name));
    series->setColor(color);
    QLineSeries* phase = nullptr;
    if (ac) {
      phase = new QLineSeries();
      phase->setName(withName(stringPhaseSeries, name));
      QPen dashed(color);
      dashed.setStyle(Qt::DashLine);
      dashed.setWidth(2);
      phase->setPen(dashed);
    }
    const std::size_t points = std::min(result_.axis.size(), trace->real.size());
    // True only until a point has been plotted from any net, so later traces widen the limits
    // rather than restart them. Points skipped below leave it true.
    bool first = !any;
    for (std::size_t k = 0; k < points; ++k) {
      const double x = result_.axis[k];
      if (!ac) {
        series->append(x, trace->real[k]);
        widen(low, high, trace->real[k], first);
      } else {
        if (x <= 0)
          continue; // a logarithmic axis has no place for it
        const double im = k < trace->imaginary.size() ? trace->imaginary[k] : 0.0;
        const double magnitude = std::abs(std::complex<double>(trace->real[k], im));
        // The floor keeps the logarithm finite: a magnitude of 0 shows as -600 dB, and 10 as 20
        // dB.
        const double dB = 20 * std::log10(std::max(magnitude, 1e-30));
        // atan2 looks at both signs and so covers -180 to 180 degrees: real 0 with imaginary 1 is
        // 90.
        const double degrees = std::atan2(im, trace->real[k]) * 180 / std::numbers::pi;
        series->append(x, dB);
        phase->append(x, degrees);
        widen(low, high, dB, first);
        widen(phaseLow, phaseHigh, degrees, first);
      }
      first = false;
      any = true;
    }
    // A series must belong to the chart before its axes can be attached, and the axes were added
    // above for the same reason.
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    if (phase) {
      chart->addSeries(phase);
      phase->attachAxis(xAxis);
      phase->attachAxis(phaseAxis);
    }
  }
  // The axes span the data with a little room; a flat trace gets a volt (or decibel) around it.
  const auto span = [](QValueAxis* axis, double lo, double hi) {
    // Data from 0 to 10 gets 0.5 on each side, -0.5 to 10.5, before the rounding to nice ticks.
    // With nothing plotted both limits are 0 and the span starts as -1 to 1.
    const double room = hi > lo ? (hi - lo) * 0.05 : 1.0;
    axis->setRange(lo - room, hi + room);
    axis->applyNiceNumbers(); // ticks at round values
  };
  if (!result_.axis.empty()) {
    // A sweep shows at least one decade: 100 to 200 Hz is drawn up to 1000. A transient with a
    // single time gets one unit of width, so the range is never empty.
    const auto [least, most] = std::minmax_element(result_.axis.begin(), result_.axis.end());
    if (ac)
      xAxis->setRange(std::max(*least, 1e-30), std::max(*most, *least * 10));
    else
      xAxis->setRange(*least, *most > *least ? *most : *least + 1);
  }
  span(yAxis, low, high);
  if (phaseAxis)
    span(phaseAxis, phaseLow, phaseHigh);

  view_ = new plotView(chart, &parent, *this);
  view_->setAccessibleName(chart->title());
  QStringList names;
  for (const std::u16string& name : nets_)
    names << QString::fromStdU16String(name);
  view_->setAccessibleDescription(names.join(QStringLiteral(", ")));
}

// The view owns its chart, and the chart its series and axes, so this frees them all. The parent
// must not have deleted the view before.
plotScreen::~plotScreen() { delete view_; }

QChartView& plotScreen::view() { return *view_; }
QChart& plotScreen::chart() { return *view_->chart(); }

std::string plotScreen::csv() const { return simulationCsv(result_, nets_); }

QImage plotScreen::picture() {
  // Each side is raised on its own: 500 × 600 becomes 640 × 600. The next paint fits the view to
  // the window again.
  if (view_->width() < 640 || view_->height() < 480)
    view_->resize(std::max(view_->width(), 640), std::max(view_->height(), 480));
  return view_->grab().toImage();
}

void plotScreen::zoomAbout(const QPointF& at, double factor) {
  // Written as a negation so that a NaN factor is refused along with zero and negative ones.
  if (!(factor > 0))
    return;
  QChart& c = chart();
  const QRectF area = c.plotArea();
  const QPointF point = c.mapFromScene(view_->mapToScene(at.toPoint()));
  // A point over the labels or legend is moved to the nearest edge of the plot area, so the anchor
  // is part of the plot.
  const QPointF anchor(std::clamp(point.x(), area.left(), area.right()),
                       std::clamp(point.y(), area.top(), area.bottom()));
  QRectF shown(QPointF(), area.size() / factor);
  // Keeps the anchor at the same fraction of the area. With left 50, width 400, anchor 150 and
  // factor 2, the shown part starts at 100 and is 200 wide: the anchor stays a quarter of the way
  // in. A factor below 1 makes it larger than the area, which zooms out.
  shown.moveTopLeft(anchor - (anchor - area.topLeft()) / factor);
  c.zoomIn(shown);
}

void plotScreen::zoomIn() { chart().zoom(zoomStep); }
void plotScreen::zoomOut() { chart().zoom(1 / zoomStep); }
void plotScreen::showAll() { chart().zoomReset(); }

void plotScreen::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, view_->palette().window());
  view_->setGeometry(0, 0, width, height);
  view_->show();
}
