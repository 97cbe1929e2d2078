#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/mainWindow.h"
#include "base/stringIds.h"
#include "circuit/simulation.h"
#include "editor/scrSchematic.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "platform/spiceRunner.h"
#include "screens/plotScreen.h"
#include "screens/simulationForm.h"
#include "services/application.h"
#include "services/commandIds.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "services/workspace.h"
#include "support/documentSnapshot.h"
#include "support/scriptedMessages.h"
#include "ui/clientArea.h"
#include "ui/menuBar.h"
#include "windowFixture.h"

namespace fs = std::filesystem;

// Tools > Simulate in the window: the results a run reports (made up here, through the runner's
// own signals, or from a real run of ngspice) on the drawing, in the plot and in its exports.
namespace {

// +5V (group 4) feeds R? (group 2), which meets R1 (group 1) at (64, 0); R1's other end is on
// GND (group 3). An unnamed wire hangs down from the middle net.
constexpr const char* divider = "KV5F v1.1.0\n\n"
                                "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                                "t;0;1;32;-16;14;0;9:R1\nt;0;1;32;4;12;0;1:1k\n"
                                "p;0;2;80;0;64;0;1:\np;0;2;112;0;128;0;1:\n"
                                "t;0;2;96;-16;14;0;9:R?\nt;0;2;96;4;12;0;1:4k7\n"
                                "p;0;3;0;16;0;0;1:\nt;0;3;0;20;10;0;1:GND\n"
                                "p;0;4;128;-16;128;0;1:\nt;0;4;128;-20;10;0;1:+5V\n"
                                "w;0;0;64;0;64;64;1:\n";

simulationTrace voltage(const char16_t* net, std::vector<double> values,
                        std::vector<double> imaginary = {}) {
  return {net, false, std::move(values), std::move(imaginary)};
}

class simulationFlows : public windowFixture {
protected:
  void SetUp() override {
    windowFixture::SetUp();
    openRecords(divider, u"Divider");
    window->resize(480, 720);
    window->show();
    window->client().renderNow();
    runner = window->findChild<spiceRunner*>(QStringLiteral("simulationRunner"));
    ASSERT_NE(runner, nullptr);
  }

  // Runs the command, ends the real run it started, and delivers the made-up outcome as the
  // runner would.
  void runWith(commandId id, const simulationResult& result) {
    window->runCommand(id);
    runner->cancel();
    emit runner->finished(result);
  }
  std::vector<std::u16string> tagTexts() {
    std::vector<std::u16string> texts;
    for (const drawingTag& tag : window->documentEditor()->tags())
      texts.push_back(tag.text);
    return texts;
  }
  QWidget& bar() { return *window->findChild<QWidget*>(QStringLiteral("simulationBar")); }
  QPushButton& barButton(const char* name) {
    for (QPushButton* b : bar().findChildren<QPushButton*>())
      if (b->accessibleName() == QString::fromUtf8(name))
        return *b;
    ADD_FAILURE() << name;
    return *bar().findChild<QPushButton*>();
  }
  void tapDrawing(docPoint p) {
    const pixelPoint at = window->editor()->view().toPixel(p);
    QTest::mouseClick(&window->client(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  }
  std::vector<std::pair<QString, commandId>> menu() {
    std::vector<std::pair<QString, commandId>> items;
    for (QAction* action : window->bottomMenuBar().actions())
      items.emplace_back(action->text(), commandOf(action));
    return items;
  }

  spiceRunner* runner = nullptr;
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const simulationResult operatingPoint{analysisKind::operatingPoint,
                                      {0.0},
                                      {voltage(u"N1", {0.877}),
                                       voltage(u"+5V", {5.0}),
                                       {u"R1", true, {-0.000877}, {}},
                                       {u"R2", true, {-0.000877}, {}}}};

// The tags show each net's voltage and each two-pin part's current with prefixes, and a screen
// reader reads them; they are no part of the document, so an export leaves them out, and any
// change of the document, Undo included, or Clear takes them away.
TEST_F(simulationFlows, OperatingPointTagsShowUntilTheDocumentChangesOrClear) {
  scriptedMessages messages;
  const auto before = saveRecords(*work.document);
  const auto showTags = [&] {
    runWith(commandSimulateOp, operatingPoint);
    EXPECT_EQ(tagTexts(),
              (std::vector<std::u16string>{u"877 mV", u"5 V", u"-877 \u00B5A", u"-877 \u00B5A"}));
  };
  showTags();
  EXPECT_FALSE(bar().isVisible());
  const QString description = window->client().accessibleDescription();
  EXPECT_TRUE(description.contains(QStringLiteral("Net N1: 877 mV"))) << description.toStdString();
  EXPECT_TRUE(description.contains(QStringLiteral("R1: -877"))) << description.toStdString();
  window->client().renderNow(); // painting them changes nothing either
  EXPECT_EQ(saveRecords(*work.document), before);
  EXPECT_TRUE(work.document->clean);
  window->runCommand(commandExportSvg);
  const std::string bytes = contents(documents / "Divider 1.SVG"); // UTF-16 after its mark
  ASSERT_GT(bytes.size(), 2u);
  const QString svg = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                         static_cast<qsizetype>(bytes.size() / 2 - 1));
  EXPECT_TRUE(svg.contains(QStringLiteral(">4k7<")));
  EXPECT_FALSE(svg.contains(QStringLiteral("877")));

  const std::vector<std::pair<const char*, std::vector<commandId>>> endings = {
      {"Clear", {commandSimulateClear}},
      {"an edit", {commandSelectAll, commandFlipHorizontal}},
      {"Undo", {commandUndo}},
      {"Redo", {commandRedo}},
  };
  for (const auto& [name, commands] : endings) {
    showTags();
    for (commandId id : commands)
      window->runCommand(id);
    EXPECT_TRUE(tagTexts().empty()) << name;
    EXPECT_TRUE(window->client().accessibleDescription().isEmpty()) << name;
  }
}

// A result for a drawing that has changed since the run began is not shown on it.
TEST_F(simulationFlows, AResultOfAnEarlierDrawingIsDropped) {
  scriptedMessages messages;
  window->runCommand(commandSimulateOp);
  runner->cancel();
  window->runCommand(commandSelectAll);
  window->runCommand(commandDelete);
  emit runner->finished(operatingPoint);
  EXPECT_TRUE(tagTexts().empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, loadString(stringSimulationStale));
}

// A failing run shows the simulator's message with the rules check's findings, the drawing as
// it was; the bar goes and the program goes on.
TEST_F(simulationFlows, AFailureShowsTheMessageAndTheFindingsAndLeavesTheDrawing) {
  scriptedMessages messages;
  const auto before = documentSnapshot(*work.document);
  window->runCommand(commandSimulateOp);
  EXPECT_TRUE(bar().isVisible());
  runner->cancel();
  emit runner->failed(QStringLiteral("The circuit simulator reported:\nsingular matrix"));
  EXPECT_FALSE(bar().isVisible());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::u16string& text = messages.shown[0].text;
  EXPECT_NE(text.find(u"singular matrix"), std::u16string::npos);
  EXPECT_NE(text.find(u"Designator R2 is not numbered yet"), std::u16string::npos);
  EXPECT_EQ(documentSnapshot(*work.document), before);
  EXPECT_TRUE(work.document->clean);
  EXPECT_EQ(work.document->history.undoCount(), 0u);
  EXPECT_TRUE(tagTexts().empty());
}

// The bar's Cancel ends the run: nothing is reported and the bar goes.
TEST_F(simulationFlows, CancelEndsTheRun) {
  window->runCommand(commandSimulateOp);
  EXPECT_TRUE(bar().isVisible());
  EXPECT_FALSE(barButton("Cancel").isHidden());
  barButton("Cancel").click();
  EXPECT_FALSE(runner->running());
  EXPECT_FALSE(bar().isVisible());
}

// Transient...: the form checks its figures and says what is wrong; Run starts the run; taps on
// the drawing choose the nets, marked in their plot colours; Plot shows them with a legend named
// by net; its data goes out as CSV and its picture as PNG into the documents folder; Nets goes
// back to the drawing to choose again; an edit ends the choice.
TEST_F(simulationFlows, TransientFormNetsOnTheDrawingPlotAndExports) {
  scriptedMessages messages;
  window->runCommand(commandSimulateTransient);
  auto* form = dynamic_cast<simulationForm*>(window->screens().active());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(menu(), (std::vector<std::pair<QString, commandId>>{{"Run", commandSimulateRun},
                                                                {"Cancel", commandClose}}));
  form->fields().at(0)->setText(QStringLiteral("ten"));
  window->runCommand(commandSimulateRun);
  ASSERT_EQ(window->screens().active(), form); // it stays, saying why
  EXPECT_EQ(form->problem().text(),
            QStringLiteral("Stop time: enter a time in seconds, such as 10m, 10ms or 0.5."));
  EXPECT_TRUE(form->fields().at(0)->hasFocus() || !window->isActiveWindow());
  form->fields().at(0)->setText(QStringLiteral("2 ms"));
  form->fields().at(1)->setText(QStringLiteral("0"));
  QTest::keyClick(form->fields().at(1), Qt::Key_Return); // Enter runs as Run does
  QCoreApplication::processEvents();
  ASSERT_EQ(window->screens().active(), form);
  EXPECT_EQ(form->problem().text(),
            QStringLiteral("Time step: enter a time in seconds, such as 10m, 10ms or 0.5."));
  form->fields().at(1)->setText(QStringLiteral("1u"));
  const simulationResult transient{analysisKind::transient,
                                   {0, 1e-3, 2e-3},
                                   {voltage(u"N1", {0, 0.5, 0.877}), voltage(u"+5V", {5, 5, 5})}};
  runWith(commandSimulateRun, transient);
  ASSERT_EQ(window->screens().active(), window->editor());
  // Nothing chosen before: the drawing takes taps to choose nets.
  EXPECT_TRUE(bar().isVisible());
  EXPECT_FALSE(barButton("Plot").isEnabled());
  tapDrawing({64, 48});   // the unnamed wire of N1
  tapDrawing({200, 200}); // nothing there
  EXPECT_EQ(tagTexts(), std::vector<std::u16string>{u"N1"});
  EXPECT_TRUE(barButton("Plot").isEnabled());
  tapDrawing({128, -8}); // the +5V symbol's pin
  EXPECT_EQ(tagTexts(), (std::vector<std::u16string>{u"N1", u"+5V"}));
  EXPECT_TRUE(work.document->clean); // choosing is no edit
  EXPECT_EQ(work.document->history.undoCount(), 0u);

  barButton("Plot").click();
  auto* plot = dynamic_cast<plotScreen*>(window->screens().active());
  ASSERT_NE(plot, nullptr);
  window->client().renderNow();
  QStringList legend;
  for (QLegendMarker* marker : plot->chart().legend()->markers())
    legend << marker->label();
  EXPECT_EQ(legend, (QStringList{QStringLiteral("N1"), QStringLiteral("+5V")}));
  EXPECT_FALSE(plot->view().accessibleName().isEmpty());

  window->runCommand(commandPlotExportCsv);
  EXPECT_EQ(contents(documents / "Divider 1 plot.csv"), simulationCsv(transient, {u"N1", u"+5V"}));
  window->runCommand(commandPlotExportPng);
  const QImage picture(QString::fromStdString((documents / "Divider 1 plot.png").string()));
  EXPECT_GE(picture.width(), 640);
  EXPECT_EQ(messages.shown.size(), 2u);

  window->runCommand(commandPlotNets);
  ASSERT_EQ(window->screens().active(), window->editor());
  tapDrawing({128, -8}); // +5V off again
  EXPECT_EQ(tagTexts(), std::vector<std::u16string>{u"N1"});
  window->runCommand(commandSelectAll);
  window->runCommand(commandDelete);
  EXPECT_FALSE(bar().isVisible());
  EXPECT_TRUE(tagTexts().empty());
  tapDrawing({0, 0}); // taps are the tool's again: nothing is chosen
  EXPECT_TRUE(tagTexts().empty());
}

// Nets chosen for one run are plotted at once after the next; closing the plot ends the choice.
TEST_F(simulationFlows, TheNetsChosenBeforeArePlottedAtOnce) {
  const simulationResult first{analysisKind::transient, {0, 1}, {voltage(u"N1", {0, 1})}};
  window->runCommand(commandSimulateTransient);
  runWith(commandSimulateRun, first);
  tapDrawing({64, 48});
  barButton("Plot").click();
  window->runCommand(commandClose);
  ASSERT_EQ(window->screens().active(), window->editor());
  EXPECT_TRUE(tagTexts().empty());
  EXPECT_FALSE(bar().isVisible());
  window->runCommand(commandSimulateTransient);
  runWith(commandSimulateRun, first);
  ASSERT_NE(dynamic_cast<plotScreen*>(window->screens().active()), nullptr);
}

// One real run of ngspice on the drawing: the divider's middle is at 5 V × 1k / 5k7.
TEST_F(simulationFlows, ARealOperatingPointRun) {
  if (QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty())
    GTEST_SKIP() << "ngspice is not installed";
  scriptedMessages messages;
  QSignalSpy finished(runner, &spiceRunner::finished);
  QSignalSpy failed(runner, &spiceRunner::failed);
  window->runCommand(commandSimulateOp);
  ASSERT_TRUE(finished.wait(60000) || !failed.isEmpty()) << messages.shown.size();
  ASSERT_TRUE(failed.isEmpty()) << failed.front().front().toString().toStdString();
  QCoreApplication::processEvents(); // the runner frees its ended run from the event loop
  const auto texts = tagTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"877 mV"), texts.end());
  EXPECT_TRUE(messages.shown.empty());
}

} // namespace
