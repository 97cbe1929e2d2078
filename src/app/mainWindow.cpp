#include "mainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/scrSchematic.h"
#include "files/clipboard.h"
#include "model/schematic.h"
#include "model/settingsTable.h"
#include "model/stringIds.h"
#include "model/version.h"
#include "platform/fileDialogs.h"
#include "platform/qtPainterDevice.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "shortcuts.h"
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

mainWindow::mainWindow() : screens_([this](std::uint32_t menuId) { showMenuBar(menuId); }) {
  setWindowTitle(QString::fromStdU16String(application().windowTitle));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  client_ = new clientArea(screens_, central);
  menuBar_ = new QMenuBar(central);
  menuBar_->setNativeMenuBar(false);
  layout->addWidget(client_, 1);
  layout->addWidget(menuBar_);
  setCentralWidget(central);
  showMenuBar(menuMain);
  // The menu bar's items, and the toolbar above it, which is as high, are touch targets: taller
  // than a desktop's, and as high as the toolbar's icons need.
  menuBar_->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 6px 10px; }"));
  application().menuBarHeight = menuBar_->sizeHint().height();
  if (const QScreen* display = QGuiApplication::primaryScreen())
    application().landscape = display->size().width() > display->size().height();
  setRepaintHandler([this](bool erase) { client_->scheduleRepaint(erase); });
  connect(&secondTimer_, &QTimer::timeout, this, [this] { timerTick(); });
  secondTimer_.start(1000);
  setSavePathChooser([this](const schematic& document) { return chooseSavePath(document); });
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
              offerReloads();
          });
}

mainWindow::~mainWindow() {
  setSavePathChooser({});
  setRepaintHandler({});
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
}

void mainWindow::replaceEditorScreen() {
  screens_.replaceEditorScreen([this]() -> std::unique_ptr<::screen> {
    schematic* document = application().document;
    if (!document)
      return nullptr;
    const QString title = QString::fromStdU16String(document->title());
    setWindowTitle(title);
    // The drawing area is named after the document it shows, as the window is.
    client_->setAccessibleName(title);
    return std::make_unique<scrSchematic>(*document, *client_, [this](commandId id) {
      QMetaObject::invokeMethod(
          this, [this, id] { runCommand(id); }, Qt::QueuedConnection);
    });
  });
}

void mainWindow::runCommand(commandId id) {
  application().idleSeconds = 0;
  const bool known = routeScreenCommand(id) || routeFileCommand(id) || routeEditCommand(id) ||
                     routeViewCommand(id) || routeToolCommand(id) || routeDesktopCommand(id);
  updateRedoItem();
  if (known)
    requestRepaint(false);
}

bool mainWindow::routeToolCommand(commandId id) {
  static const std::array<std::pair<commandId, char>, 9> tools = {{
      {commandWireTool, toolWire},
      {commandLineTool, toolLine},
      {commandPinTool, toolPin},
      {commandCircleTool, toolCircle},
      {commandAreaTool, toolArea},
      {commandTextTool, toolText},
      {commandShowArea, toolShowArea},
      {commandDragMode, toolDrag},
  }};
  for (const auto& [command, tool] : tools)
    if (command == id) {
      application().currentTool = tool;
      return true;
    }
  if (id != commandSelect && id != commandMultiSelect)
    return false;
  application().currentTool = toolSelect;
  if (schematic* document = application().document)
    document->multiSelect = id == commandMultiSelect;
  return true;
}

// The edit commands that only call the document, by id.
using documentAction = void (*)(schematic&);
const std::array<std::pair<commandId, documentAction>, 14> documentActions = {{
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
    {commandCut,
     [](schematic& d) {
       application().clipboard = copySelection(d);
       d.deleteSelection();
     }},
}};

// The letter of applyToSelection for the rotations and flips.
const std::array<std::pair<commandId, char>, 4> turns = {{
    {commandRotateCw, 'R'},
    {commandRotateCcw, 'L'},
    {commandFlipVertical, 'V'},
    {commandFlipHorizontal, 'H'},
}};

bool mainWindow::routeEditCommand(commandId id) {
  schematic* document = application().document;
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
    if (document)
      application().clipboard = copySelection(*document);
    return true;
  case commandPaste:
    if (document && application().clipboard) {
      mergeIntoCurrent(*application().clipboard);
      application().currentTool = toolSelect;
    }
    return true;
  case commandColor:
    if (document)
      if (const auto colour =
              currentFileDialogs().chooseColor(this, Qt::black, customColorSet::drawing))
        document->applyToSelection('C', colorRefOf(*colour), 0);
    return true;
  default:
    return false;
  }
}

// About the centre of the selection's bounds, which the document snaps to the grid.
void mainWindow::rotateOrFlip(char op) {
  schematic& document = *application().document;
  const auto bounds = document.documentBounds(true);
  if (!bounds) {
    showMessage(loadString(stringNothingSelected), messageExclamation);
    return;
  }
  if (editor())
    document.applyToSelection(op, (bounds->left + bounds->right) >> 1,
                              (bounds->top + bounds->bottom) >> 1);
}

void mainWindow::mergeIntoCurrent(const schematic& source) {
  scrSchematic* e = documentEditor();
  if (!e)
    return;
  const viewport& view = e->view();
  mergeFrom(
      *application().document, source,
      {view.viewSize().width, view.viewSize().height, view.zoom(), view.originX(), view.originY()});
}

bool mainWindow::routeViewCommand(commandId id) {
  switch (id) {
  case commandFullScreen:
    isFullScreen() ? showNormal() : showFullScreen();
    requestRepaint(true);
    return true;
  case commandScreenRotate:
    application().landscape = !application().landscape;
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
  application().document->snapX = snapX;
  application().document->snapY = snapY;
  editor()->view().setZoom(editor()->view().zoom());
}

void mainWindow::setGridSize(int size) {
  schematic& document = *application().document;
  document.gridSize = size;
  if (!document.snapX && !document.snapY)
    document.snapX = document.snapY = true;
  editor()->view().setZoom(editor()->view().zoom());
}

void mainWindow::timerTick() {
  applicationRecord& app = application();
  if (app.idleSeconds >= idleSecondsThatEndWork) {
    app.workSeconds = 0;
    ++app.idleSeconds;
  } else {
    ++app.idleSeconds;
    const int choice = visionInterval();
    if (choice >= 1 && choice <= 3) {
      const int interval = visionSeconds[static_cast<std::size_t>(choice - 1)];
      if (app.workSeconds++ > interval) {
        app.workSeconds = 0;
        const std::string minutes = std::to_string(interval / 60);
        showMessage(
            formatString(stringVisionReminder, std::u16string(minutes.begin(), minutes.end())),
            messageExclamation);
      }
    }
  }
  if (scrSchematic* e = editor(); e && app.idleSeconds == idleSecondsBeforeHiding &&
                                  getNumber(openSetting(settingBottomBar)) == 1)
    e->hideBottomBar();
}

void mainWindow::setCheckMarks(QMenu& popup) {
  updateRedoItem();
  scrSchematic* e = editor();
  const QList<QAction*> items = popup.actions();
  if (!e || items.isEmpty())
    return;
  const schematic& document = e->document();
  const char tool = application().currentTool;
  const auto markOnly = [&](int first, int last, int marked) {
    for (int k = first; k <= last && k < items.size(); ++k)
      if (!items[k]->isSeparator() && !items[k]->menu())
        setMark(items[k], k == marked);
  };
  const commandId first = commandOf(items.front());
  if (first == commandComponent) {
    // The New popup: Wire to Text at positions 1 to 6, Select and Multi-Select at 8 and 9.
    constexpr std::string_view toolsInOrder = "wlpcat";
    const auto at = toolsInOrder.find(tool);
    const int position = tool == toolSelect             ? (document.multiSelect ? 9 : 8)
                         : at != std::string_view::npos ? static_cast<int>(at) + 1
                                                        : -1;
    markOnly(0, 9, position);
  } else if (first == commandZoomIn) {
    for (QAction* item : items)
      if (commandOf(item) == commandShowArea || commandOf(item) == commandDragMode)
        setMark(item, (commandOf(item) == commandShowArea && tool == toolShowArea) ||
                          (commandOf(item) == commandDragMode && tool == toolDrag));
    if (items.size() > 13 && items[13]->menu()) {
      setMark(items[13], document.snapX || document.snapY);
      QMenu& grid = *items[13]->menu();
      const QList<QAction*> gridItems = grid.actions();
      const int on = 3 - 2 * document.snapX - document.snapY;
      for (int k = 0; k <= 3 && k < gridItems.size(); ++k)
        setMark(gridItems[k], k == on);
      if (gridItems.size() > 5 && gridItems[5]->menu()) {
        const QList<QAction*> sizes = gridItems[5]->menu()->actions();
        for (int k = 0; k <= 3 && k < sizes.size(); ++k)
          setMark(sizes[k], document.gridSize == (4 << k));
      }
    }
  }
  if (getNumber(openSetting(settingBottomBar)) != 0)
    requestRepaint(false);
}

// Every modified document asks whether to save it, first to last; one that is not saved after a
// Yes (the save failed or was cancelled) keeps the program running, so no drawing is lost.
void mainWindow::closeEvent(QCloseEvent* event) {
  applicationRecord& app = application();
  for (const auto& document : app.documents)
    if (!askToSaveBeforeClosing(*document)) {
      event->ignore();
      return;
    }
  secondTimer_.stop();
  screens_.replaceEditorScreen([] { return nullptr; });
  app.document = nullptr;
  app.documents.clear();
  event->accept();
}
