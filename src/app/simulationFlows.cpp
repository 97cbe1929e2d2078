// Tools > Simulate: a run of the simulator in a child process with its bar, the operating point's
// values on the drawing, and for a transient run or an AC sweep the choice of nets on the drawing
// and their plot with its exports.
#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "base/settingsTable.h"
#include "base/stringIds.h"
#include "circuit/circuit.h"
#include "circuit/rulesCheck.h"
#include "editor/scrSchematic.h"
#include "exports.h"
#include "files/atomicFile.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "screens/plotScreen.h"
#include "screens/simulationForm.h"
#include "services/circuitFiles.h"
#include "services/messages.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "services/workspace.h"
#include "services/writeFailureText.h"
#include "simulationState.h"
#include "ui/clientArea.h"
#include "ui/repaint.h"

namespace {

constexpr colorRef voltageColor = 0x00B27200; // blue
constexpr colorRef currentColor = 0x00005AD5; // red

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

// The string id with its "%s" placeholders replaced by arguments, in order.
std::u16string formatted(std::uint32_t id, std::initializer_list<std::u16string> arguments) {
  std::u16string result = loadString(id);
  std::size_t from = 0;
  for (const std::u16string& argument : arguments) {
    const std::size_t at = result.find(u"%s", from);
    if (at == std::u16string::npos)
      break;
    result.replace(at, 2, argument);
    from = at + argument.size();
  }
  return result;
}

const simulationTrace* traceOf(const simulationResult& result, const std::u16string& name,
                               bool current) {
  for (const simulationTrace& trace : result.traces)
    if (trace.current == current && trace.name == name && !trace.real.empty())
      return &trace;
  return nullptr;
}

// The operating point on the drawing: each net's voltage beside its first end, each two-pin
// part's current (from its pin 1 through it to its pin 2) between its pins.
std::vector<drawingTag> operatingPointTags(const schematic& document,
                                           const simulationResult& result) {
  const circuit found = readCircuit(document);
  std::vector<drawingTag> tags;
  for (const circuitNet& net : found.nets) {
    const simulationTrace* trace = net.ground ? nullptr : traceOf(result, net.name, false);
    if (!trace)
      continue;
    const std::u16string value = quantityText(trace->real.front(), u"V");
    tags.push_back({net.place, value, formatted(stringNetTag, {net.name, value}), voltageColor});
  }
  for (const circuitPart& part : found.parts) {
    const simulationTrace* trace =
        part.pins.size() == 2 ? traceOf(result, part.designator, true) : nullptr;
    if (!trace)
      continue;
    const docPoint a = part.pins[0].end, b = part.pins[1].end;
    const std::u16string value = quantityText(trace->real.front(), u"A");
    tags.push_back(
        {{(a.x + b.x) / 2, (a.y + b.y) / 2}, value, part.designator + u": " + value, currentColor});
  }
  return tags;
}

// The net a tap at p picks, by its index in readCircuit's nets: the net of the topmost wire or
// pin the tap hits; none when it hits neither or a net that reaches no pin.
std::optional<std::size_t> netAt(schematic& document, const circuit& found, docPoint p) {
  const int tolerance = document.tolerance();
  std::optional<std::size_t> hit;
  for (std::size_t k = document.primitives.size(); k-- > 0 && !hit;) {
    graphPrimitive& primitive = *document.primitives[k];
    if (primitive.kind != 'w' && primitive.kind != 'p')
      continue;
    // The hit test marks what it picks as selected: the mark is put back as it was.
    const std::uint8_t selection = primitive.selection;
    if (primitive.hitTest(p.x, p.y, tolerance))
      hit = k;
    primitive.selection = selection;
  }
  if (!hit)
    return std::nullopt;
  const auto& segment = static_cast<const gpLineAbs&>(*document.primitives[*hit]);
  if (segment.kind == 'p') {
    for (const circuitPart& part : found.parts)
      for (const partPin& pin : part.pins)
        if (pin.id == segment.id())
          return pin.net;
    for (const powerSymbol& symbol : found.powerSymbols)
      if (symbol.group == segment.group)
        return symbol.net;
    return std::nullopt;
  }
  if (segment.text && !segment.text->empty()) { // a named wire: the net of that name
    for (std::size_t n = 0; n < found.nets.size(); ++n)
      if (std::ranges::find(found.nets[n].names, *segment.text) != found.nets[n].names.end())
        return n;
    return std::nullopt;
  }
  // An unnamed wire: in a copy of the drawing it gets a name no drawing uses, which joins and
  // splits nothing, and the net that carries the name is its net. Nets keep their order, which
  // follows the records, not the names.
  schematic copy(document.gridSize);
  for (const auto& primitive : document.primitives)
    copy.adopt(primitive->clone());
  const std::u16string probe = u"\u0001probe";
  static_cast<gpLineAbs&>(*copy.primitives[*hit]).text = probe;
  const circuit probed = readCircuit(copy);
  for (std::size_t n = 0; n < probed.nets.size() && n < found.nets.size(); ++n)
    if (std::ranges::find(probed.nets[n].names, probe) != probed.nets[n].names.end())
      return n;
  return std::nullopt;
}

// The documents folder's file for a plot export: "<title> plot.csv" or ".png".
std::filesystem::path plotFile(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

simulationBar::simulationBar(QWidget* parent, std::function<void(commandId)> run) : QFrame(parent) {
  setObjectName(QStringLiteral("simulationBar"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  layout->addWidget(label_, 1);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 0); // it moves without telling how far the run has come
  progress_->setTextVisible(false);
  progress_->setMaximumWidth(120);
  progress_->setAccessibleName(text(stringSimulating));
  layout->addWidget(progress_);
  const auto button = [&](std::uint32_t textId, commandId id) {
    auto* b = new QPushButton(text(textId), this);
    b->setAccessibleName(b->text());
    b->setMinimumHeight(36); // a touch target
    connect(b, &QPushButton::clicked, this, [run, id] { run(id); });
    layout->addWidget(b);
    return b;
  };
  cancel_ = button(stringSimulationCancel, commandSimulateCancel);
  plot_ = button(stringPlotButton, commandSimulatePlot);
  done_ = button(stringPickDone, commandSimulateClear);
  hide();
}

void simulationBar::showRunning() {
  label_->setText(text(stringSimulating));
  setAccessibleName(label_->text());
  progress_->show();
  cancel_->show();
  plot_->hide();
  done_->hide();
  show();
}

void simulationBar::showPicking(const std::vector<std::u16string>& nets) {
  QString line = text(stringPickNets);
  if (!nets.empty()) {
    std::u16string names;
    for (const std::u16string& name : nets)
      names += (names.empty() ? u"" : u", ") + name;
    line += QLatin1Char('\n') + QString::fromStdU16String(formatString(stringPickedNets, names));
  }
  label_->setText(line);
  setAccessibleName(text(stringPickNets));
  setAccessibleDescription(line);
  progress_->hide();
  cancel_->hide();
  plot_->show();
  plot_->setEnabled(!nets.empty());
  done_->show();
  show();
}

void mainWindow::setUpSimulation(QVBoxLayout& layout) {
  simulation_ = std::make_unique<simulationState>();
  simulation_->runner = new spiceRunner(this);
  simulation_->runner->setObjectName(QStringLiteral("simulationRunner"));
  simulation_->bar =
      new simulationBar(layout.parentWidget(), [this](commandId id) { runCommand(id); });
  layout.addWidget(simulation_->bar);
  connect(simulation_->runner, &spiceRunner::finished, this,
          [this](const simulationResult& result) { simulationFinished(result); });
  connect(simulation_->runner, &spiceRunner::failed, this,
          [this](const QString& message) { simulationFailed(message); });
}

bool mainWindow::routeSimulationCommand(commandId id) {
  simulationState& state = *simulation_;
  schematic* document = workspace_.document;
  auto* plot = dynamic_cast<plotScreen*>(screens_.active());
  switch (id) {
  case commandSimulateOp:
    if (document)
      startSimulation(analysisRequest{});
    return true;
  case commandSimulateTransient:
  case commandSimulateAc: {
    if (!document)
      return true;
    const analysisKind kind =
        id == commandSimulateTransient ? analysisKind::transient : analysisKind::acSweep;
    const auto known = state.formTexts.find(kind);
    openAuxiliaryScreen(
        menuSimulationForm,
        std::make_unique<simulationForm>(
            kind, known != state.formTexts.end() ? known->second : defaultAnalysisTexts(kind),
            *client_, [this] {
              // After the field's signal has returned: Run may close the form and its fields.
              QMetaObject::invokeMethod(
                  this, [this] { runCommand(commandSimulateRun); }, Qt::QueuedConnection);
            }));
    return true;
  }
  case commandSimulateRun:
    if (auto* form = dynamic_cast<simulationForm*>(screens_.active())) {
      const auto request = form->read();
      if (!request)
        return true; // the form says what is wrong
      state.formTexts[form->kind()] = form->texts();
      leaveAuxiliaryScreen();
      startSimulation(*request);
    }
    return true;
  case commandSimulateCancel:
    state.runner->cancel();
    state.bar->hide();
    if (state.shown == simulationState::phase::picking)
      showPickedNets();
    return true;
  case commandSimulateClear:
    endPicking();
    if (scrSchematic* e = documentEditor())
      e->clearTags();
    return true;
  case commandSimulatePlot:
    openPlot();
    return true;
  case commandPlotNets:
    if (plot) {
      leaveAuxiliaryScreen();
      startPickingNets();
    }
    return true;
  case commandPlotExportCsv:
  case commandPlotExportPng:
    if (plot)
      exportPlot(id == commandPlotExportPng);
    return true;
  case commandZoomIn:
  case commandZoomOut:
  case commandShowAll:
    if (!plot)
      return false; // the editor's
    id == commandZoomIn ? plot->zoomIn() : id == commandZoomOut ? plot->zoomOut() : plot->showAll();
    return true;
  default:
    return false;
  }
}

// A run starts afresh: a result being looked at goes (its nets stay chosen for this run), and a
// run still going is ended by the runner.
void mainWindow::startSimulation(const analysisRequest& request) {
  simulationState& state = *simulation_;
  schematic& document = *workspace_.document;
  endPicking();
  state.runDocument = &document;
  state.runStamp = stampOf(document);
  state.bar->showRunning();
  const auto seconds = std::max(1, programSettings().number(settingSimulationSeconds));
  state.runner->start(document, document.title(), request, std::chrono::seconds(seconds));
}

void mainWindow::simulationFinished(const simulationResult& result) {
  simulationState& state = *simulation_;
  state.bar->hide();
  schematic* document = workspace_.document;
  if (!document || document != state.runDocument || stampOf(*document) != state.runStamp) {
    showMessage(loadString(stringSimulationStale), messageInformation);
    return;
  }
  if (result.kind == analysisKind::operatingPoint) {
    if (scrSchematic* e = documentEditor())
      e->showTags(operatingPointTags(*document, result), state.runStamp);
    return;
  }
  state.result = result;
  state.resultDocument = document;
  state.resultStamp = state.runStamp;
  // The nets chosen for an earlier run that this one has stay chosen, their marks on their nets'
  // first ends: with any chosen, the plot shows at once.
  if (state.picksDocument != document)
    state.picks.clear();
  state.picksDocument = document;
  std::erase_if(state.picks, [&](const auto& pick) { return !traceOf(result, pick.first, false); });
  const circuit found = readCircuit(*document);
  for (auto& [name, at] : state.picks)
    for (const circuitNet& net : found.nets)
      if (net.name == name)
        at = net.place;
  if (!state.picks.empty() && editor())
    openPlot();
  else
    startPickingNets();
}

// The simulator's own message, and below it what the rules check finds in the drawing, which
// often tells why; the drawing is as it was.
void mainWindow::simulationFailed(const QString& message) {
  simulationState& state = *simulation_;
  state.bar->hide();
  std::u16string report = message.toStdU16String();
  if (schematic* document = workspace_.document; document && document == state.runDocument) {
    const std::vector<finding> findings = checkRules(*document);
    if (!findings.empty()) {
      report += u"\n\n" + loadString(stringSimulationFindings);
      for (const finding& f : findings)
        report += u"\n" + findingText(f, false);
    }
  }
  showMessage(report, messageError);
  if (state.shown == simulationState::phase::picking)
    showPickedNets();
}

void mainWindow::startPickingNets() {
  simulationState& state = *simulation_;
  scrSchematic* e = documentEditor();
  if (!state.result || !e)
    return;
  state.shown = simulationState::phase::picking;
  e->setTapHandler([this](docPoint p) { pickNetAt(p); });
  showPickedNets();
}

// A tap on a wire or pin of a net the run recorded chooses it, or takes it off when chosen.
void mainWindow::pickNetAt(docPoint p) {
  simulationState& state = *simulation_;
  schematic* document = workspace_.document;
  if (!document || !state.result || document != state.resultDocument)
    return;
  const circuit found = readCircuit(*document);
  const auto net = netAt(*document, found, p);
  if (!net || !traceOf(*state.result, found.nets[*net].name, false))
    return; // no net there, or ground, which the run does not record
  const std::u16string& name = found.nets[*net].name;
  const auto known =
      std::ranges::find(state.picks, name, &std::pair<std::u16string, docPoint>::first);
  if (known != state.picks.end())
    state.picks.erase(known);
  else
    state.picks.emplace_back(name, p);
  showPickedNets();
}

// The chosen nets' marks on the drawing, each in its colour in the plot, and the bar that names
// them.
void mainWindow::showPickedNets() {
  simulationState& state = *simulation_;
  std::vector<drawingTag> marks;
  std::vector<std::u16string> names;
  for (std::size_t k = 0; k < state.picks.size(); ++k) {
    const auto& [name, at] = state.picks[k];
    marks.push_back({at, name, name, traceColor(k)});
    names.push_back(name);
  }
  if (scrSchematic* e = documentEditor())
    e->showTags(std::move(marks), state.resultStamp);
  if (!state.runner->running())
    state.bar->showPicking(names);
}

void mainWindow::endPicking() {
  simulationState& state = *simulation_;
  const bool shown = state.shown != simulationState::phase::none;
  state.shown = simulationState::phase::none;
  state.result.reset();
  state.resultDocument = nullptr;
  if (!state.runner->running())
    state.bar->hide();
  if (scrSchematic* e = documentEditor()) {
    e->setTapHandler({});
    if (shown)
      e->clearTags();
  }
}

void mainWindow::openPlot() {
  simulationState& state = *simulation_;
  scrSchematic* e = editor();
  if (!state.result || !e || state.picks.empty())
    return;
  std::vector<std::u16string> nets;
  for (const auto& pick : state.picks)
    nets.push_back(pick.first);
  e->setTapHandler({});
  if (!state.runner->running())
    state.bar->hide();
  state.shown = simulationState::phase::plotting;
  openAuxiliaryScreen(menuPlot, std::make_unique<plotScreen>(*state.result, nets, *client_));
}

void mainWindow::exportPlot(bool picture) {
  auto* plot = dynamic_cast<plotScreen*>(screens_.active());
  if (!plot || !workspace_.document)
    return;
  const QString path = exportPathInDocuments(
      *workspace_.document, picture ? QStringLiteral(" plot.png") : QStringLiteral(" plot.csv"));
  std::string bytes;
  if (picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plot->picture().save(&buffer, "PNG");
    bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
  } else {
    bytes = plot->csv();
  }
  forgetWriteFailure();
  if (!bytes.empty() && writeFileAtomically(plotFile(path), bytes))
    showMessage(
        formatString(picture ? stringPlotPictureSaved : stringPlotDataSaved, path.toStdU16String()),
        messageInformation);
  else
    showMessage(withLastWriteFailure(loadString(stringExportError)), messageError);
}

void mainWindow::checkSimulation() {
  simulationState& state = *simulation_;
  if (state.runner->running() && std::ranges::none_of(workspace_.documents, [&](const auto& d) {
        return d.get() == state.runDocument;
      })) {
    state.runner->cancel(); // its document was closed
    state.runDocument = nullptr;
    state.bar->hide();
    if (state.shown == simulationState::phase::picking)
      showPickedNets();
  }
  using phase = simulationState::phase;
  if (state.shown == phase::none)
    return;
  const bool sameDrawing = workspace_.document && workspace_.document == state.resultDocument &&
                           stampOf(*workspace_.document) == state.resultStamp;
  const bool plotOpen = dynamic_cast<plotScreen*>(screens_.active()) != nullptr;
  if (!sameDrawing || (state.shown == phase::plotting && !plotOpen))
    endPicking();
}
