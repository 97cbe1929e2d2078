#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <optional>

#include "circuit/drawings.h"
#include "circuit/rulesCheck.h"
#include "platform/resourceTableReader.h"
#include "platform/spiceRunner.h"
#include "services/application.h"

using namespace drawing;
using namespace std::chrono_literals;

// The simulator run as a child process, on small drawings: what comes back, and what a failure,
// a time limit and a cancel do.
namespace {

// +9V through R1 (1k) to OUT, R2 (2k) from OUT to ground: OUT is 6 V, 3 mA through both.
std::string divider(const std::string& r2 = "2k") {
  return twoPin(1, 0, 0, "R1", "1k") + power(2, 0, 0, "+9V") + twoPin(3, 64, 0, "R2", r2) +
         wire(64, 0, 64, 32, "OUT") + power(4, 128, 0, "GND");
}

// A source V1 of the given value from IN to ground, R1 (1k) from IN to OUT, C1 (1u) from OUT to
// ground.
std::string lowPass(const std::string& source) {
  return twoPin(1, 0, 0, "V1", source) + power(2, 64, 0, "GND") + wire(0, 0, 0, 64, "IN") +
         twoPin(3, 0, 64, "R1", "1k") + wire(64, 64, 64, 128, "OUT") +
         twoPin(4, 64, 128, "C1", "1u") + power(5, 128, 128, "GND");
}

// What a runner reported: one of the two, and how many reports came.
struct report {
  std::optional<simulationResult> result;
  std::optional<QString> failure;
  int count = 0;
};

class simulator : public testing::Test {
protected:
  void SetUp() override {
    application().instance = programResources();
    QObject::connect(&runner, &spiceRunner::finished, [this](const simulationResult& r) {
      got.result = r;
      ++got.count;
    });
    QObject::connect(&runner, &spiceRunner::failed, [this](const QString& message) {
      got.failure = message;
      ++got.count;
    });
  }

  // Runs the drawing and waits for the report (at most a minute).
  void runAndWait(const std::string& records, const analysisRequest& request,
                  std::chrono::milliseconds limit = 30s) {
    document = load(records);
    runner.start(*document, u"test", request, limit);
    EXPECT_EQ(got.count, 0) << "reported before start returned";
    QElapsedTimer waited;
    waited.start();
    while (got.count == 0 && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Nothing more arrives afterwards.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(got.count, 1);
    EXPECT_FALSE(runner.running());
  }

  double value(const std::u16string& name) const {
    const simulationTrace* trace = findTrace(*got.result, name);
    EXPECT_NE(trace, nullptr);
    return trace && !trace->real.empty() ? trace->real.back() : NAN;
  }

  spiceRunner runner;
  report got;
  std::unique_ptr<schematic> document;
};

TEST_F(simulator, TheOperatingPointGivesNetVoltagesAndPartCurrents) {
  runAndWait(divider(), analysisRequest{});
  ASSERT_TRUE(got.result) << got.failure->toStdString();
  EXPECT_NEAR(value(u"OUT"), 6.0, 1e-6);
  EXPECT_NEAR(value(u"+9V"), 9.0, 1e-6);
  EXPECT_NEAR(value(u"I(R1)"), 3e-3, 1e-9);
  EXPECT_NEAR(value(u"I(R2)"), 3e-3, 1e-9);
  EXPECT_EQ(got.result->axis.size(), 1u);

  // The command line's run gives the same.
  const auto direct = runSimulation(*document, u"test", analysisRequest{}, 30s);
  ASSERT_TRUE(std::holds_alternative<simulationResult>(direct));
  EXPECT_EQ(std::get<simulationResult>(direct).traces.size(), got.result->traces.size());
}

TEST_F(simulator, TransientAndSweepFollowTheSources) {
  analysisRequest tran;
  tran.kind = analysisKind::transient;
  tran.stopTime = 5e-3;
  tran.timeStep = 1e-5;
  runAndWait(lowPass("PULSE(0 1 0 1n 1n 10 20)"), tran);
  ASSERT_TRUE(got.result) << got.failure->toStdString();
  // Five time constants after the step the capacitor is within 1% of the input.
  EXPECT_NEAR(got.result->axis.back(), 5e-3, 1e-9);
  EXPECT_NEAR(value(u"OUT"), 1 - std::exp(-5.0), 0.01);

  analysisRequest ac;
  ac.kind = analysisKind::acSweep;
  ac.startFrequency = 10;
  ac.stopFrequency = 1e5;
  ac.pointsPerDecade = 10;
  got = {};
  runAndWait(lowPass("AC 1"), ac);
  ASSERT_TRUE(got.result) << got.failure->toStdString();
  // 1/(2 pi RC) is 159 Hz: far above it the output falls 20 dB a decade.
  const simulationTrace* out = findTrace(*got.result, u"OUT");
  ASSERT_NE(out, nullptr);
  const std::size_t last = out->real.size() - 1;
  const double magnitude = std::hypot(out->real[last], out->imaginary[last]);
  EXPECT_NEAR(20 * std::log10(magnitude), 20 * std::log10(159.15 / 1e5), 0.5);
  EXPECT_NE(findTrace(*got.result, u"I(C1)"), nullptr);
}

// What the drawing does wrong comes back as the simulator's own words; the runner and the
// drawing stay as they were.
TEST_F(simulator, BadCircuitsFailWithTheSimulatorsMessage) {
  struct badCase {
    const char* what;
    std::string records;
    const char* inMessage; // lower case
  };
  const badCase cases[] = {
      {"a shorted source: two sources across one pair of nets",
       twoPin(1, 0, 0, "V1", "5") + twoPin(2, 0, 64, "V2", "3") + wire(0, 0, 0, 64) +
           wire(64, 0, 64, 64) + power(3, 64, 0, "GND"),
       "singular"},
      {"a value the simulator rejects", lowPass("SIN(0)"), "sin(0)"},
  };
  for (const badCase& c : cases) {
    got = {};
    runAndWait(c.records, analysisRequest{});
    ASSERT_TRUE(got.failure) << c.what;
    EXPECT_TRUE(got.failure->toLower().contains(QLatin1String(c.inMessage)))
        << c.what << ": " << got.failure->toStdString();
    EXPECT_FALSE(got.failure->contains(QLatin1String("???"))) << c.what;
  }
  // A floating net still has an operating point; the rules check names it.
  got = {};
  runAndWait(divider() + twoPin(5, 0, 192, "R3", "1k") + power(6, 0, 192, "+9V"),
             analysisRequest{});
  ASSERT_TRUE(got.result) << got.failure->toStdString();
  EXPECT_NEAR(value(u"OUT"), 6.0, 1e-3);
  bool open = false;
  for (const finding& f : checkRules(*document))
    open = open || f.kind == findingKind::openPin;
  EXPECT_TRUE(open);
}

TEST_F(simulator, ARunPastItsTimeLimitIsEnded) {
  // A megahertz source followed for a thousand seconds would take hours.
  analysisRequest tran;
  tran.kind = analysisKind::transient;
  tran.stopTime = 1000;
  tran.timeStep = 1e-4;
  runAndWait(lowPass("SIN(0 1 1meg)"), tran, 1s);
  ASSERT_TRUE(got.failure);
  EXPECT_TRUE(got.failure->contains(QLatin1String("within 1 seconds")))
      << got.failure->toStdString();
  const auto direct = runSimulation(*document, u"test", tran, 1s);
  ASSERT_TRUE(std::holds_alternative<std::u16string>(direct));
  EXPECT_NE(std::get<std::u16string>(direct).find(u"within 1 seconds"), std::u16string::npos);
}

TEST_F(simulator, ACancelledRunReportsNothing) {
  analysisRequest tran;
  tran.kind = analysisKind::transient;
  tran.stopTime = 1000;
  tran.timeStep = 1e-4;
  document = load(lowPass("SIN(0 1 1meg)"));
  runner.start(*document, u"test", tran, 60s);
  EXPECT_TRUE(runner.running());
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  runner.cancel();
  EXPECT_FALSE(runner.running());
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 300)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(got.count, 0);
  // A new run after it reports as usual, and a run started over an unfinished one replaces it.
  runner.start(*document, u"test", tran, 60s);
  runAndWait(divider(), analysisRequest{});
  EXPECT_TRUE(got.result);
}

TEST_F(simulator, WithoutTheSimulatorTheMessageNamesThePackage) {
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  runAndWait(divider(), analysisRequest{});
  const auto direct = runSimulation(*document, u"test", analysisRequest{}, 30s);
  qputenv("PATH", path);
  ASSERT_TRUE(got.failure);
  EXPECT_TRUE(got.failure->contains(QLatin1String("package ngspice")))
      << got.failure->toStdString();
  ASSERT_TRUE(std::holds_alternative<std::u16string>(direct));

  // Nothing to run, or figures that cannot be run, are said at once too.
  got = {};
  runAndWait(wire(0, 0, 64, 0), analysisRequest{});
  ASSERT_TRUE(got.failure);
  analysisRequest backwards;
  backwards.kind = analysisKind::acSweep;
  backwards.startFrequency = 1e3;
  backwards.stopFrequency = 10;
  backwards.pointsPerDecade = 10;
  got = {};
  runAndWait(divider(), backwards);
  ASSERT_TRUE(got.failure);
}

} // namespace
