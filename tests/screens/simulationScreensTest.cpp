/*
 * Covers the way from typed analysis figures to a plotted result. The first tests turn texts into
 * either a request or an error that names one field, first through the reading function alone and
 * then through the form that displays the problem. The others hand small, hand-made results to the
 * plot and read back its series, axes, legend and CSV text. No simulator runs here, so the
 * expected values can be worked out from the literals.
 */
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QValueAxis>
#include <QWheelEvent>
#include <cmath>

#include "platform/resourceTableReader.h"
#include "screens/plotScreen.h"
#include "screens/simulationForm.h"
#include "screensInEnglish.h"
#include "services/application.h"
#include "services/resources.h"

// The form of a transient run or an AC sweep, and the plot of a run's nets.
namespace {

using simulationScreens = screensInEnglish;

// The form reads SPICE's scale letters and units, blanks and a decimal comma; every wrong figure
// names its field and the field at fault.
TEST_F(simulationScreens, TheFormReadsEngineeringValuesAndSaysWhatIsWrong) {
  using texts = std::vector<std::u16string>;
  // What a and b hold depends on the kind: stop time and time step for a transient run, start and
  // stop frequency for a sweep. A transient run has no points per decade and expects 0.
  struct good {
    analysisKind kind;
    texts in;
    double a, b;
    int points;
  };
  for (const good& c : std::vector<good>{
           {analysisKind::transient, {u"10m", u"10u"}, 10e-3, 10e-6, 0},
           {analysisKind::transient, {u"2 ms", u""}, 2e-3, 0, 0}, // no step: the simulator's
           {analysisKind::transient, {u"0,5", u"1m"}, 0.5, 1e-3, 0},
           {analysisKind::transient, {u"10M", u"1u"}, 10e-3, 1e-6, 0}, // M: milli in a time
           {analysisKind::acSweep, {u"10", u"1Meg", u"20"}, 10, 1e6, 20},
           {analysisKind::acSweep, {u"1kHz", u"1MHz", u" 5 "}, 1e3, 1e6, 5}, // M: mega
       }) {
    const auto read = readAnalysisForm(c.kind, c.in);
    // The reader returns a variant, and get_if gives null when it holds the error instead, so the
    // assertion must come before the pointer is used.
    const auto* request = std::get_if<analysisRequest>(&read);
    ASSERT_NE(request, nullptr) << std::string(c.in[0].begin(), c.in[0].end());
    EXPECT_EQ(request->kind, c.kind);
    const double a =
        c.kind == analysisKind::transient ? request->stopTime : request->startFrequency;
    const double b = c.kind == analysisKind::transient ? request->timeStep : request->stopFrequency;
    EXPECT_NEAR(a, c.a, c.a * 1e-9);
    // The tolerance is relative. For the empty time step c.b is 0, so the tolerance is 0 too and
    // the result must be exactly zero.
    EXPECT_NEAR(b, c.b, c.b * 1e-9);
    EXPECT_EQ(request->pointsPerDecade, c.points);
    EXPECT_TRUE(requestValid(*request));
  }
  struct bad {
    analysisKind kind;
    texts in;
    std::size_t field;
    std::u16string message;
  };
  // Each row has one fault, and field is the index of the text to blame. A step equal to the stop
  // time is already too large, and 1p against 1 s is 1e-12, far below the allowed 1e-7. When two
  // frequencies are in the wrong order, the stop field gets the blame. For the points, 0 and 10001
  // lie just outside the range.
  for (const bad& c : std::vector<bad>{
           {analysisKind::transient,
            {u"", u"1u"},
            0,
            u"Stop time: enter a time in seconds, such as 10m, 10ms or 0.5."},
           {analysisKind::transient,
            {u"0", u"1u"},
            0,
            u"Stop time: enter a time in seconds, such as 10m, 10ms or 0.5."},
           {analysisKind::transient,
            {u"1m", u"-1u"},
            1,
            u"Time step: enter a time in seconds, such as 10m, 10ms or 0.5."},
           {analysisKind::transient,
            {u"1m", u"1m"},
            1,
            u"The time step must be smaller than the stop time and at least a ten-millionth of "
            u"it."},
           {analysisKind::transient,
            {u"1", u"1p"},
            1,
            u"The time step must be smaller than the stop time and at least a ten-millionth of "
            u"it."},
           {analysisKind::acSweep,
            {u"1 volt", u"1k", u"10"},
            0,
            u"Start frequency: enter a frequency in hertz, such as 100, 1k or 1MHz."},
           {analysisKind::acSweep,
            {u"1k", u"100", u"10"},
            1,
            u"The stop frequency must be above the start frequency."},
           {analysisKind::acSweep,
            {u"1", u"1k", u"2.5"},
            2,
            u"Points per decade: enter a whole number from 1 to 10000."},
           {analysisKind::acSweep,
            {u"1", u"1k", u"0"},
            2,
            u"Points per decade: enter a whole number from 1 to 10000."},
           {analysisKind::acSweep,
            {u"1", u"1k", u"10001"},
            2,
            u"Points per decade: enter a whole number from 1 to 10000."},
       }) {
    const auto read = readAnalysisForm(c.kind, c.in);
    const auto* error = std::get_if<analysisFormError>(&read);
    ASSERT_NE(error, nullptr) << std::string(c.message.begin(), c.message.end());
    EXPECT_EQ(error->field, c.field);
    EXPECT_EQ(error->message, c.message);
  }
}

// The form's fields are named and labelled; a wrong figure is said below them.
TEST_F(simulationScreens, TheFormShowsItsProblemAndNamesEveryField) {
  simulationForm form(analysisKind::acSweep, defaultAnalysisTexts(analysisKind::acSweep), area);
  paint(form);
  ASSERT_EQ(form.fields().size(), 3u);
  EXPECT_EQ(form.fields()[0]->accessibleName(), QStringLiteral("Start frequency"));
  EXPECT_EQ(form.fields()[2]->accessibleName(), QStringLiteral("Points per decade"));
  EXPECT_TRUE(form.read().has_value());
  // The area is never shown in this test, so isVisible() would be false either way. isHidden()
  // tells whether the label itself was hidden.
  EXPECT_TRUE(form.problem().isHidden());
  // A stop of 1 Hz reads as a correct number and fails only against the start frequency, so this
  // reaches the check between two fields.
  form.fields()[1]->setText(QStringLiteral("1"));
  EXPECT_FALSE(form.read().has_value());
  EXPECT_FALSE(form.problem().isHidden());
  EXPECT_EQ(form.problem().text(),
            QStringLiteral("The stop frequency must be above the start frequency."));
}

// An AC sweep's plot: each net's magnitude in dB and its phase, named by the net, over a
// logarithmic frequency axis; the wheel zooms about the pointer and Show All goes back.
TEST_F(simulationScreens, AnAcPlotShowsMagnitudeAndPhaseByNetOverLogFrequency) {
  // Each net has a list of real parts and one of imaginary parts, with one entry per frequency.
  // OUT goes through 0.5, 0.5j and -1, which gives easy angles of 0, 90 and 180 degrees.
  const simulationResult sweep{analysisKind::acSweep,
                               {10, 100, 1000},
                               {{u"OUT", false, {0.5, 0, -1}, {0, 0.5, 0}},
                                {u"IN", false, {1, 1, 1}, {0, 0, 0}},
                                {u"R1", true, {1, 1, 1}, {0, 0, 0}}}};
  // NONE is not in the result and is dropped without an error, while R1 is in the result but not
  // asked for. The nets that remain keep the requested order, OUT before IN, and the CSV text
  // covers the same two.
  plotScreen plot(sweep, {u"OUT", u"NONE", u"IN"}, area);
  area.resize(640, 480);
  area.show(); // the chart lays out its plot area as its view takes its size
  paint(plot);
  EXPECT_EQ(plot.nets(), (std::vector<std::u16string>{u"OUT", u"IN"}));
  QStringList legend;
  for (QLegendMarker* marker : plot.chart().legend()->markers())
    legend << marker->label();
  EXPECT_EQ(legend, (QStringList{QStringLiteral("OUT"), QStringLiteral("OUT phase"),
                                 QStringLiteral("IN"), QStringLiteral("IN phase")}));
  EXPECT_NE(qobject_cast<QLogValueAxis*>(plot.chart().axes(Qt::Horizontal).front()), nullptr);
  const auto series = plot.chart().series();
  ASSERT_EQ(series.size(), 4);
  // Series come in pairs, magnitude then phase, in net order: 0 and 1 belong to OUT, 2 and 3 to
  // IN.
  const auto points = [&](int k) { return static_cast<QLineSeries*>(series[k])->points(); };
  // An amplitude of 0.5 is about -6.02 dB.
  EXPECT_NEAR(points(0)[0].y(), 20 * std::log10(0.5), 1e-9);
  EXPECT_NEAR(points(1)[1].y(), 90, 1e-9);
  EXPECT_NEAR(points(1)[2].y(), 180, 1e-9);
  EXPECT_EQ(plot.view().accessibleDescription(), QStringLiteral("OUT, IN"));
  EXPECT_EQ(plot.csv(), simulationCsv(sweep, {u"OUT", u"IN"}));

  // The first vertical axis is the one for magnitude; its span before the wheel turn is the
  // measure for both zoom checks.
  auto* magnitude = static_cast<QValueAxis*>(plot.chart().axes(Qt::Vertical).front());
  const double span = magnitude->max() - magnitude->min();
  const QPointF middle = plot.view().rect().center();
  // An angle delta of 240 is two notches of a common wheel, turned away from the user. The event
  // goes to the viewport, because that is the widget in which a graphics view receives wheel
  // input.
  QWheelEvent wheel(middle, plot.view().mapToGlobal(middle), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(plot.view().viewport(), &wheel);
  EXPECT_LT(magnitude->max() - magnitude->min(), span * 0.9);
  plot.showAll();
  // Going back must restore the first span, not merely widen the current one.
  EXPECT_NEAR(magnitude->max() - magnitude->min(), span, span * 1e-6);
  EXPECT_GE(plot.picture().width(), 640);
}

// A transient plot: voltage over time on linear axes.
TEST_F(simulationScreens, ATransientPlotShowsVoltageOverTime) {
  // A transient run has no imaginary parts, so that list is empty and the net yields one series
  // without a phase.
  const simulationResult run{
      analysisKind::transient, {0, 1e-3, 2e-3}, {{u"OUT", false, {0, 2.5, 5}, {}}}};
  plotScreen plot(run, {u"OUT"}, area);
  paint(plot);
  ASSERT_EQ(plot.chart().series().size(), 1);
  EXPECT_EQ(plot.chart().series().front()->name(), QStringLiteral("OUT"));
  // QLogValueAxis does not derive from QValueAxis, so a cast that succeeds also proves the time
  // axis is linear.
  auto* time = qobject_cast<QValueAxis*>(plot.chart().axes(Qt::Horizontal).front());
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->titleText(), QStringLiteral("Time (s)"));
  // The axis ends exactly at the last sample, without being rounded up to a tidier figure.
  EXPECT_DOUBLE_EQ(time->max(), 2e-3);
  EXPECT_EQ(plot.view().accessibleName(), QStringLiteral("Transient"));
}

} // namespace
