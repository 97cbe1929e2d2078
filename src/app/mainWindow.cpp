#include "mainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "base/settingsTable.h"
#include "base/stringIds.h"
#include "editor/scrSchematic.h"
#include "files/clipboard.h"
#include "model/schematic.h"
#include "model/version.h"
#include "platform/fileDialogs.h"
#include "platform/qtPainterDevice.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "services/workspace.h"
#include "shortcuts.h"
#include "simulationState.h"
#include "ui/clientArea.h"
#include "ui/menuBar.h"
#include "ui/repaint.h"

namespace {

// Vision reminder intervals in seconds, by the setting's choice 1, 2 and 3.
constexpr std::array<int, 3> visionSeconds = {900, 1800, 2700};
constexpr int idleSecondsThatEndWork = 15;
constexpr int idleSecondsBeforeHiding = 10;

void runViewStep(viewport& view, commandId id) {
  switch (id) {
  case commandShowAll:
    view.showAll();
    break;
  case commandShowSelected:
    view.showSelected();
    break;
  case commandZoomIn:
    view.zoomIn();
    break;
  case commandZoomOut:
    view.zoomOut();
    break;
  case commandScale100:
    view.zoomToActualSize();
    break;
  default:
    view.previousView();
    break;
  }
}

} // namespace

mainWindow::mainWindow(workspace& work) : workspace_(work), screens_([this](std::uint32_t menuId) { showMenuBar(menuId); }) {
  setWindowTitle(QString::fromStdU16String(application().windowTitle));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  client_ = new clientArea(screens_, workspace_, central);
  menuBar_ = new QMenuBar(central);
  menuBar_->setNativeMenuBar(false);
  layout->addWidget(client_, 1);
  setUpSimulation(*layout); // its bar goes between the drawing and the menu bar
  layout->addWidget(menuBar_);
  setCentralWidget(central);
  showMenuBar(menuMain);
  // The menu bar's items, and the toolbar above it, which is as high, are touch targets: taller
  // than a desktop's, and as high as the toolbar's icons need.
  menuBar_->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 6px 10px; }"));
  workspace_.menuBarHeight = menuBar_->sizeHint().height();
  if (const QScreen* display = QGuiApplication::primaryScreen())
    workspace_.landscape = display->size().width() > display->size().height();
  // The program starts with the Select tool; later documents keep the tool the user chose.
  workspace_.currentTool = toolId::select;
  // Whatever changes the drawing asks for a repaint: the title follows the document then.
  setRepaintHandler(this, [this](bool erase) {
    client_->scheduleRepaint(erase);
    showDocumentState();
  });
  connect(&secondTimer_, &QTimer::timeout, this, [this] { timerTick(); });
  secondTimer_.start(1000);
  setSavePathChooser(this, [this](const schematic& document) { return chooseSavePath(document); });
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
              offerReloads();
          });
}

mainWindow::~mainWindow() {
  // A run still going ends before the state its reports would reach.
  delete simulation_->runner;
  releaseSavePathChooser(this);
  releaseRepaintHandler(this);
}

scrSchematic* mainWindow::editor() const { return dynamic_cast<scrSchematic*>(screens_.active()); }

scrSchematic* mainWindow::documentEditor() const {
  if (scrSchematic* active = editor())
    return active;
  return dynamic_cast<scrSchematic*>(screens_.setAsideEditor());
}

void mainWindow::showMenuBar(std::uint32_t menuId) {
  if (const menuResource* menu = loadMenu(menuId))
    fillMenuBar(
        *menuBar_, *menu, [this](commandId id) { runCommand(id); },
        [this](QMenu& popup) { setCheckMarks(popup); });
  else
    menuBar_->clear();
  addShortcuts(*menuBar_);
  updateDesktopMenus();
  updateCheckMarks();
}

// A document that comes without a file (the first one, New, a DXF import) takes the next number
// of this run as it is first shown.
void mainWindow::replaceEditorScreen() {
  screens_.replaceEditorScreen([this]() -> std::unique_ptr<::screen> {
    schematic* document = workspace_.document;
    if (!document)
      return nullptr;
    if (document->fileName.empty())
      workspace_.nameNewDocument(*document);
    showDocumentState();
    return std::make_unique<scrSchematic>(workspace_, *document, *client_, [this](commandId id) {
      QMetaObject::invokeMethod(
          this, [this, id] { runCommand(id); }, Qt::QueuedConnection);
    });
  });
  updateCheckMarks();
}

// The window's title is the current document's name, marked while it has unsaved changes.
void mainWindow::showDocumentState() {
  const schematic* document = workspace_.document;
  if (!document)
    return;
  const QString title = QString::fromStdU16String(document->title());
  setWindowTitle(title + QStringLiteral("[*]"));
  setWindowModified(!document->clean);
  // The drawing area is named after the document it shows, as the window is.
  client_->setAccessibleName(title);
}

void mainWindow::runCommand(commandId id) {
  workspace_.idleSeconds = 0;
  // A label still being typed belongs to the drawing before anything saves or selects.
  if (scrSchematic* e = editor())
    e->applyTypedLabel();
  // The simulation comes first: the plot's menu takes the view's zoom commands for itself.
  const bool known = routeSimulationCommand(id) || routeScreenCommand(id) || routeFileCommand(id) ||
                     routeEditCommand(id) || routeViewCommand(id) || routeToolCommand(id) ||
                     routeDesktopCommand(id) || routeCircuitCommand(id);
  checkSimulation();
  updateUndoItems();
  updateCheckMarks();
  if (known)
    requestRepaint(false);
}

namespace {

// The commands that choose a pointer tool, and the tool each chooses.
constexpr std::array<std::pair<commandId, toolId>, 8> toolCommands = {{
    {commandWireTool, toolId::wire},
    {commandLineTool, toolId::line},
    {commandPinTool, toolId::pin},
    {commandCircleTool, toolId::circle},
    {commandAreaTool, toolId::area},
    {commandTextTool, toolId::text},
    {commandShowArea, toolId::showArea},
    {commandDragMode, toolId::dragView},
}};

} // namespace

bool mainWindow::routeToolCommand(commandId id) {
  for (const auto& [command, tool] : toolCommands)
    if (command == id) {
      workspace_.currentTool = tool;
      return true;
    }
  if (id != commandSelect && id != commandMultiSelect)
    return false;
  workspace_.currentTool = toolId::select;
  if (schematic* document = workspace_.document)
    document->multiSelect = id == commandMultiSelect;
  return true;
}

// The edit commands that only call the document, by id.
using documentAction = void (*)(schematic&);
const std::array<std::pair<commandId, documentAction>, 13> documentActions = {{
    {commandSnapToGrid, [](schematic& d) { d.snapSelectionToGrid(); }},
    {commandSelectAll,
     [](schematic& d) {
       d.selectNone();
       d.invertSelection();
     }},
    {commandSelectNone, [](schematic& d) { d.selectNone(); }},
    {commandInvertSelection, [](schematic& d) { d.invertSelection(); }},
    {commandGroup, [](schematic& d) { d.groupSelection(); }},
    {commandUngroup, [](schematic& d) { d.ungroupSelection(); }},
    {commandBringToFront, [](schematic& d) { d.reorderSelection(true); }},
    {commandSendToBack, [](schematic& d) { d.reorderSelection(false); }},
    {commandIncrease, [](schematic& d) { d.applyToSelection('B', 0, 0); }},
    {commandDecrease, [](schematic& d) { d.applyToSelection('S', 0, 0); }},
    {commandUndo, [](schematic& d) { d.undo(); }},
    {commandRedo, [](schematic& d) { d.redo(); }},
    {commandDelete, [](schematic& d) { d.deleteSelection(); }},
}};

// The letter of applyToSelection for the rotations and flips.
const std::array<std::pair<commandId, char>, 4> turns = {{
    {commandRotateCw, 'R'},
    {commandRotateCcw, 'L'},
    {commandFlipVertical, 'V'},
    {commandFlipHorizontal, 'H'},
}};

bool mainWindow::routeEditCommand(commandId id) {
  schematic* document = workspace_.document;
  for (const auto& [command, action] : documentActions)
    if (command == id) {
      if (document)
        action(*document);
      return true;
    }
  for (const auto& [command, letter] : turns)
    if (command == id) {
      if (document)
        rotateOrFlip(letter);
      return true;
    }
  switch (id) {
  case commandCopy:
  case commandCut:
    if (document) {
      workspace_.clipboard = copySelection(*document);
      if (id == commandCut)
        document->deleteSelection(editKind::cut);
    }
    return true;
  case commandPaste:
    if (document && workspace_.clipboard) {
      mergeIntoCurrent(*workspace_.clipboard, editKind::paste);
      workspace_.currentTool = toolId::select;
    }
    return true;
  case commandColor:
    if (document)
      if (const auto colour =
              currentFileDialogs().chooseColor(this, Qt::black, customColorSet::drawing))
        document->applyToSelection('C', colorRefOf(*colour), 0);
    return true;
  case commandFreeMove:
    workspace_.freeMove = !workspace_.freeMove;
    requestRepaint(false); // the toolbar's toggle shows the new state
    return true;
  default:
    return false;
  }
}

// About the centre of the selection's bounds, which the document snaps to the grid.
void mainWindow::rotateOrFlip(char op) {
  schematic& document = *workspace_.document;
  const auto bounds = document.documentBounds(true);
  if (!bounds) {
    showMessage(loadString(stringNothingSelected), messageExclamation);
    return;
  }
  if (editor())
    document.applyToSelection(op, (bounds->left + bounds->right) >> 1,
                              (bounds->top + bounds->bottom) >> 1,
                              workspace_.freeMove ? schematic::connectedWires::stay
                                                  : schematic::connectedWires::follow);
}

void mainWindow::mergeIntoCurrent(const schematic& source, editKind kind) {
  scrSchematic* e = documentEditor();
  if (!e)
    return;
  const viewport& view = e->view();
  mergeFrom(
      *workspace_.document, source,
      {view.viewSize().width, view.viewSize().height, view.zoom(), view.originX(), view.originY()},
      kind);
}

bool mainWindow::routeViewCommand(commandId id) {
  switch (id) {
  case commandFullScreen:
    isFullScreen() ? showNormal() : showFullScreen();
    requestRepaint(true);
    return true;
  case commandScreenRotate:
    workspace_.landscape = !workspace_.landscape;
    resize(height(), width());
    return true;
  case commandNextWindow:
  case commandPreviousWindow:
    stepDocument(id == commandNextWindow ? 1 : -1);
    return true;
  case commandShowAll:
  case commandShowSelected:
  case commandZoomIn:
  case commandZoomOut:
  case commandScale100:
  case commandPreviousView:
    if (scrSchematic* e = editor())
      runViewStep(e->view(), id);
    return true;
  case commandGridOn:
  case commandGridHorizontal:
  case commandGridVertical:
  case commandGridOff:
    if (editor())
      setGrid(id == commandGridOn || id == commandGridHorizontal,
              id == commandGridOn || id == commandGridVertical);
    return true;
  default:
    if (id >= commandGridSize4 && id < commandGridSize4 + 4) {
      if (editor())
        setGridSize(4 << (id - commandGridSize4));
      return true;
    }
    return false;
  }
}

void mainWindow::setGrid(bool snapX, bool snapY) {
  workspace_.document->snapX = snapX;
  workspace_.document->snapY = snapY;
  editor()->view().setZoom(editor()->view().zoom());
}

void mainWindow::setGridSize(int size) {
  schematic& document = *workspace_.document;
  document.gridSize = size;
  if (!document.snapX && !document.snapY)
    document.snapX = document.snapY = true;
  editor()->view().setZoom(editor()->view().zoom());
}

void mainWindow::timerTick() {
  workspace& work = workspace_;
  if (work.idleSeconds >= idleSecondsThatEndWork) {
    work.workSeconds = 0;
    ++work.idleSeconds;
  } else {
    ++work.idleSeconds;
    const int choice = visionInterval();
    if (choice >= 1 && choice <= 3) {
      const int interval = visionSeconds[static_cast<std::size_t>(choice - 1)];
      if (work.workSeconds++ > interval) {
        work.workSeconds = 0;
        const std::string minutes = std::to_string(interval / 60);
        showMessage(
            formatString(stringVisionReminder, std::u16string(minutes.begin(), minutes.end())),
            messageExclamation);
      }
    }
  }
  if (scrSchematic* e = editor(); e && work.idleSeconds == idleSecondsBeforeHiding &&
                                  programSettings().number(settingBottomBar) == 1)
    e->hideBottomBar();
}

void mainWindow::setCheckMarks(QMenu&) {
  updateUndoItems();
  updateCheckMarks();
  if (programSettings().number(settingBottomBar) != 0)
    requestRepaint(false);
}

namespace {

// Whether the item of the command carries a mark in the editor's present state; none for items
// that never do.
std::optional<bool> markOf(commandId id, const schematic& document, const workspace& work) {
  const toolId tool = work.currentTool;
  for (const auto& [command, itsTool] : toolCommands)
    if (command == id)
      return tool == itsTool;
  const bool x = document.snapX, y = document.snapY;
  switch (id) {
  case commandSelect:
    return tool == toolId::select && !document.multiSelect;
  case commandMultiSelect:
    return tool == toolId::select && document.multiSelect;
  case commandGridOn:
    return x && y;
  case commandGridHorizontal:
    return x && !y;
  case commandGridVertical:
    return !x && y;
  case commandGridOff:
    return !x && !y;
  case commandFreeMove:
    return work.freeMove;
  default:
    if (id >= commandGridSize4 && id < commandGridSize4 + 4)
      return document.gridSize == (4 << (id - commandGridSize4));
    return std::nullopt;
  }
}

bool isGridPopup(const QMenu& popup) {
  const QList<QAction*> items = popup.actions();
  return !items.isEmpty() && commandOf(items.front()) == commandGridOn;
}

} // namespace

// The marks of the tools and the grid are kept in step with the editor after every command, so
// that assistive technology reads them right without opening the menus.
void mainWindow::updateCheckMarks() {
  const scrSchematic* e = editor();
  if (!e)
    return;
  const schematic& document = *workspace_.document;
  forEachMenuItem(menuBar_->actions(), [&](QAction* item) {
    if (const QMenu* popup = item->menu()) {
      if (isGridPopup(*popup))
        setMark(item, document.snapX || document.snapY);
    } else if (const auto mark = markOf(commandOf(item), document, workspace_)) {
      setMark(item, *mark);
    }
  });
}

// Every modified document asks whether to save it, first to last; one that is not saved after a
// Yes (the save failed or was cancelled) keeps the program running, so no drawing is lost.
void mainWindow::closeEvent(QCloseEvent* event) {
  workspace& work = workspace_;
  for (const auto& document : work.documents)
    if (!askToSaveBeforeClosing(*document)) {
      event->ignore();
      return;
    }
  secondTimer_.stop();
  simulation_->runner->cancel(); // its documents go
  screens_.replaceEditorScreen([] { return nullptr; });
  work.document = nullptr;
  work.documents.clear();
  event->accept();
}
