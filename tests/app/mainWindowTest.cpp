#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/exports.h"
#include "app/mainWindow.h"
#include "app/recentFiles.h"
#include "base/stringIds.h"
#include "editor/scrSchematic.h"
#include "files/atomicFile.h"
#include "files/fileStatus.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "platform/fileDialogs.h"
#include "platform/qtSettingsBackend.h"
#include "platform/resourceTableReader.h"
#include "screens/newComponent.h"
#include "screens/scrHelp.h"
#include "screens/settingEditor.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/languagePack.h"
#include "services/messagePump.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "services/workspace.h"
#include "support/hostileFiles.h"
#include "support/recordingOpener.h"
#include "support/scriptedMessages.h"
#include "support/segments.h"
#include "ui/clientArea.h"
#include "ui/menuBar.h"
#include "windowFixture.h"

namespace fs = std::filesystem;

namespace {

// File dialogs that answer with the paths a test gives, in order; none cancels.
class scriptedDialogs : public fileDialogs {
public:
  explicit scriptedDialogs(std::deque<std::optional<QString>> answers)
      : answers_(std::move(answers)), previous_(setFileDialogs(this)) {}
  ~scriptedDialogs() override { setFileDialogs(previous_); }
  scriptedDialogs(const scriptedDialogs&) = delete;
  scriptedDialogs& operator=(const scriptedDialogs&) = delete;

  std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override {
    return next();
  }
  std::optional<QString> saveFile(QWidget*, const QString&, const QStringList&) override {
    return next();
  }
  std::optional<QColor> chooseColor(QWidget*, QColor, customColorSet) override {
    const auto answer = next();
    return answer ? std::optional(QColor(*answer)) : std::nullopt;
  }

private:
  std::optional<QString> next() {
    if (answers_.empty()) {
      ADD_FAILURE() << "a file dialog opened that the script does not answer";
      return std::nullopt;
    }
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::deque<std::optional<QString>> answers_;
  fileDialogs* previous_;
};

// A window in English over documents named A, B, C, ... in a scratch documents folder.
class mainWindowTest : public windowFixture {
protected:
  void open(int count) {
    for (int k = 0; k < count; ++k) {
      auto document = std::make_unique<schematic>();
      document->fileName = std::u16string(1, static_cast<char16_t>(u'A' + k));
      work.documents.push_back(std::move(document));
    }
    work.document = work.documents.back().get();
    window->replaceEditorScreen();
  }
  std::u16string current() { return work.document->title(); }
  schematic& document() { return *work.document; }
};

// Two windows, each over a workspace of its own, share no editing state: each keeps its documents,
// their numbering, its clipboard and its tool, with nothing reset between them.
TEST(workspaces, TwoWindowsSideBySideKeepTheirOwnState) {
  workspace left;
  workspace right;
  mainWindow leftWindow(left);
  mainWindow rightWindow(right);
  leftWindow.runCommand(commandNew);
  leftWindow.runCommand(commandNew);
  rightWindow.runCommand(commandNew);
  ASSERT_EQ(left.documents.size(), 2u);
  ASSERT_EQ(right.documents.size(), 1u);
  EXPECT_TRUE(left.document->fileName.ends_with(u" 2.SCH"));
  EXPECT_TRUE(right.document->fileName.ends_with(u" 1.SCH"));

  left.document->addPrimitive(makeSegment<gpWire>(0, 0, 32, 0));
  leftWindow.runCommand(commandSelectAll);
  leftWindow.runCommand(commandCopy);
  leftWindow.runCommand(commandWireTool);
  ASSERT_NE(left.clipboard, nullptr);
  EXPECT_EQ(left.clipboard->primitives.size(), 1u);
  EXPECT_EQ(right.clipboard, nullptr);
  EXPECT_EQ(left.currentTool, toolId::wire);
  EXPECT_EQ(right.currentTool, toolId::select);
  EXPECT_TRUE(right.document->primitives.empty());
}

TEST_F(mainWindowTest, ClosingADocumentMakesTheNextOneCurrentOrTheLastOne) {
  struct closeCase {
    int open, current;
    std::u16string becomesCurrent;
  };
  for (const closeCase& c : {closeCase{2, 1, u"A"}, closeCase{3, 1, u"C"}, closeCase{3, 0, u"B"}}) {
    work.documents.clear();
    open(c.open);
    work.document = work.documents[static_cast<std::size_t>(c.current)].get();
    window->runCommand(commandClose);
    EXPECT_EQ(current(), c.becomesCurrent) << c.open << " " << c.current;
    EXPECT_EQ(work.documents.size(), static_cast<std::size_t>(c.open - 1));
    ASSERT_NE(window->editor(), nullptr);
    EXPECT_EQ(&window->editor()->document(), work.document);
  }
}

TEST_F(mainWindowTest, ClosingTheLastDocumentAsksWhetherToCloseTheProgram) {
  open(1);
  scriptedMessages messages({answerNo});
  window->show();
  window->runCommand(commandClose);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, loadString(stringCloseProgram));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(work.documents.size(), 1u);
}

TEST_F(mainWindowTest, NextAndPreviousWindowWrapAround) {
  open(3);
  window->runCommand(commandNextWindow);
  EXPECT_EQ(current(), u"A");
  window->runCommand(commandPreviousWindow);
  EXPECT_EQ(current(), u"C");
  window->runCommand(commandPreviousWindow);
  EXPECT_EQ(current(), u"B");
  EXPECT_EQ(&window->editor()->document(), work.document);
}

TEST_F(mainWindowTest, ChoosingAGridSizeWhileTheGridIsOffTurnsItOn) {
  open(1);
  window->runCommand(commandGridOff);
  EXPECT_FALSE(document().snapX || document().snapY);
  window->runCommand(commandGridSize4 + 1);
  EXPECT_EQ(document().gridSize, 8);
  EXPECT_TRUE(document().snapX && document().snapY);
  window->runCommand(commandGridHorizontal);
  window->runCommand(commandGridSize4 + 3);
  EXPECT_EQ(document().gridSize, 32);
  EXPECT_TRUE(document().snapX);
  EXPECT_FALSE(document().snapY);
}

// With the reminder every 15 minutes and a command every few seconds, the reminder comes on the
// tick at which more than 900 seconds had been counted. Pausing 16 seconds restarts the count;
// pausing 15 does not.
TEST_F(mainWindowTest, TheVisionReminderCountsContinuousWork) {
  open(1);
  struct pauseCase {
    int pause;
    bool restarts;
  };
  for (const pauseCase& c : {pauseCase{15, false}, pauseCase{16, true}}) {
    scriptedMessages messages;
    work.workSeconds = 0;
    work.idleSeconds = 0;
    const auto work = [&](int seconds) {
      for (int s = 0; s < seconds; ++s) {
        if (s % 5 == 0)
          window->runCommand(commandSelectNone);
        window->timerTick();
      }
    };
    work(500);
    window->runCommand(commandSelectNone);
    for (int s = 0; s < c.pause; ++s)
      window->timerTick();
    work(c.restarts ? 901 : 901 - 500 - c.pause);
    EXPECT_TRUE(messages.shown.empty()) << c.pause;
    work(1);
    ASSERT_EQ(messages.shown.size(), 1u) << c.pause;
    EXPECT_NE(messages.shown[0].text.find(u"15"), std::u16string::npos);
  }
}

TEST_F(mainWindowTest, ABmpExportAsksFirstOnlyAboveTheSizeLimit) {
  open(1);
  struct sizeCase {
    int width;
    bool asks;
  };
  for (const sizeCase& c : {sizeCase{400, false}, sizeCase{401, true}}) {
    document().primitives.clear();
    // A line's bounds take in half its pen width; a width of 1 adds nothing.
    addSegment<gpLine>(document(), 100, 100, 100 + c.width, 350);
    scriptedMessages messages(c.asks ? std::deque<int>{answerNo} : std::deque<int>{});
    window->runCommand(commandExportBmp);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].text == loadString(stringBigBmpExport), c.asks) << c.width;
    EXPECT_EQ(fs::exists(documents / "A.BMP"), !c.asks) << c.width;
    fs::remove(documents / "A.BMP");
  }
}

TEST_F(mainWindowTest, AnSvgExportOfANewDocumentIsNamedAfterIt) {
  work.documents.push_back(std::make_unique<schematic>());
  work.document = work.documents.back().get();
  window->replaceEditorScreen();
  addSegment<gpWire>(document(), 0, 0, 100, 0);
  scriptedMessages messages;
  window->runCommand(commandExportSvg);
  EXPECT_TRUE(fs::exists(documents / "Schematic 1.SVG"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].flags, messageInformation);
}

TEST_F(mainWindowTest, OpenAndSaveAsGoThroughTheFileDialogs) {
  open(1);
  const QString sample = QStringLiteral(KORVEL_TEST_DATA "/sch/workedExample.sch");
  const QString copy = QString::fromStdString((documents / "copy.sch").string());
  scriptedDialogs dialogs({std::nullopt, sample, copy});
  window->runCommand(commandOpen); // cancelled
  EXPECT_EQ(work.documents.size(), 1u);
  window->runCommand(commandOpen);
  ASSERT_EQ(work.documents.size(), 2u);
  EXPECT_EQ(current(), u"workedExample");
  EXPECT_EQ(&window->editor()->document(), work.document);
  window->runCommand(commandSaveAs);
  EXPECT_EQ(current(), u"copy");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("copy[*]"));
  std::string original, saved;
  ASSERT_TRUE(readWholeFile(sample.toStdString(), original));
  ASSERT_TRUE(readWholeFile(documents / "copy.sch", saved));
  EXPECT_EQ(saved, original);
}

// Saving a label the file cannot hold whole asks first; No leaves the file on the disk as it was.
TEST_F(mainWindowTest, CancellingALossySaveLeavesTheOldFile) {
  open(1);
  const fs::path file = documents / "amp.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\nold\n"));
  document().fileName = file.u16string();
  document().diskStamp = readFileStamp(file); // as when it was opened
  addSegment<gpPin>(document(), 0, 0, 10, 0).text = u"R \u03A9";
  scriptedMessages messages({answerNo, answerYes});
  window->runCommand(commandSave);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, "KV5F v1.1.0\nold\n");
  window->runCommand(commandSave);
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, "KV5F v1.1.0\n\np;0;0;0;0;10;0;1:R ?\n");
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(mainWindowTest, AFailedDxfImportKeepsTheCurrentDocument) {
  open(1);
  const fs::path dxf = documents / "lines.dxf";
  ASSERT_TRUE(writeFileAtomically(dxf, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n"
                                       "11\n100\n21\n0\n0\nENDSEC\n0\nEOF\n"));
  scriptedMessages messages;
  scriptedDialogs dialogs({QString::fromStdString((documents / "missing.dxf").string()),
                           QString::fromStdString(dxf.string())});
  window->runCommand(commandImportDxf);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(
                u"Error opening file:\n\"" + (documents / "missing.dxf").u16string() + u"\"\n", 0),
            0u);
  EXPECT_NE(messages.shown[0].text.find(systemReason(ENOENT)), std::u16string::npos);
  EXPECT_EQ(current(), u"A");
  EXPECT_EQ(work.documents.size(), 1u);
  window->runCommand(commandImportDxf);
  ASSERT_EQ(work.documents.size(), 2u);
  EXPECT_EQ(work.document->primitives.size(), 1u);
  EXPECT_EQ(&window->editor()->document(), work.document);
}

// A tap on the toolbar below the drawing area runs the button's command.
TEST_F(mainWindowTest, ATapOnTheToolbarRunsItsCommand) {
  open(1);
  window->resize(480, 720);
  window->show();
  window->client().renderNow();
  window->runCommand(commandWireTool);
  const int barMiddle = window->client().height() - work.menuBarHeight / 2;
  window->editor()->onPointer(5, barMiddle, 'd'); // the first button: Select
  QCoreApplication::processEvents();
  EXPECT_EQ(work.currentTool, toolId::select);
}

// The painted toolbar buttons are buttons to assistive technology: each is named after the menu
// command a tap on it runs now, pressing it runs that command, and Free Move reads as checked
// while on. They go while another screen is shown.
TEST_F(mainWindowTest, ToolbarButtonsAreNamedPressableButtonsInTheAccessibilityTree) {
  open(1);
  addSegment<gpWire>(document(), 0, 0, 64, 0).selection = selectedWhole;
  addSegment<gpWire>(document(), 0, 32, 64, 32).selection = selectedWhole;
  window->resize(480, 720);
  window->show();
  window->runCommand(commandFreeMove);
  window->client().renderNow();
  const auto buttons = [&] {
    std::map<QString, QAccessibleInterface*> named;
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&window->client());
    for (int k = 0; k < area->childCount(); ++k)
      if (QAccessibleInterface* child = area->child(k);
          (child->role() == QAccessible::Button || child->role() == QAccessible::CheckBox) &&
          !child->state().invisible)
        named[child->text(QAccessible::Name)] = child;
    return named;
  };
  auto shown = buttons();
  for (const char* name : {"Multi-Select", "Show Area", "Wire", "Copy", "Delete", "Free Move",
                           "Rotate CW", "Flip Vertical"})
    EXPECT_EQ(shown.count(QString::fromLatin1(name)), 1u) << name;
  ASSERT_EQ(shown.count(QStringLiteral("Free Move")), 1u);
  EXPECT_TRUE(shown[QStringLiteral("Free Move")]->state().checked);

  ASSERT_EQ(shown.count(QStringLiteral("Delete")), 1u);
  // A press through assistive technology is an animated click, which lands a moment later.
  shown[QStringLiteral("Delete")]->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return document().primitives.empty(); }));

  window->runCommand(commandAbout);
  EXPECT_TRUE(buttons().empty());
}

// A long paint gives way to waiting input every 512 primitives. Input that closes the document
// being painted ends the paint there; the next paint shows the document that became current.
TEST_F(mainWindowTest, ClosingTheDocumentBeingPaintedEndsThePaintSafely) {
  open(2);
  for (int k = 0; k < 2000; ++k)
    addSegment<gpWire>(document(), 9000 + k % 50 * 20, 9000 + k / 50 * 20, 9010 + k % 50 * 20,
                       9000 + k / 50 * 20);
  window->replaceEditorScreen();
  window->resize(480, 720);
  window->show();
  window->client().renderNow();
  window->runCommand(commandShowAll); // all 2000 wires in view
  int pumps = 0;
  setMessagePump([&] {
    if (pumps++ == 0)
      window->runCommand(commandClose);
    return false;
  });
  window->client().renderNow();
  EXPECT_EQ(pumps, 1); // the paint stopped at its first pause; A, empty, needed none
  EXPECT_EQ(current(), u"A");
  EXPECT_EQ(&window->editor()->document(), work.document);
}

// Rotations and flips turn about the centre of the selection's bounds, snapped to the grid:
// (10, 10)-(41, 20) gives (25, 15), on grid 16 (16, 0).
TEST_F(mainWindowTest, FlipsTurnAboutTheSnappedCentreOfTheSelection) {
  open(1);
  document().gridSize = 16;
  addSegment<gpLine>(document(), 10, 10, 41, 20).selection = selectedWhole;
  window->runCommand(commandFlipHorizontal);
  const auto& line = dynamic_cast<const gpLine&>(*document().primitives.at(0));
  EXPECT_EQ((docPoint{line.anchorX, line.endX}), (docPoint{22, -9}));
  document().selectNone();
  scriptedMessages messages;
  window->runCommand(commandRotateCw);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, loadString(stringNothingSelected));
}

// The clipboard outlives a change of document; Cut can be undone; a colour from the dialog
// recolours the selection.
TEST_F(mainWindowTest, CutInOneDocumentPastesInAnother) {
  open(2);
  addSegment<gpLine>(document(), 100, 100, 200, 100).selection = selectedWhole;
  window->runCommand(commandCut);
  EXPECT_TRUE(document().primitives.empty());
  window->runCommand(commandNextWindow);
  ASSERT_EQ(current(), u"A");
  window->runCommand(commandPaste);
  window->runCommand(commandPaste);
  EXPECT_EQ(document().primitives.size(), 2u);
  EXPECT_EQ(work.currentTool, toolId::select);
  scriptedDialogs dialogs({QStringLiteral("#00ff00")});
  window->runCommand(commandColor);
  EXPECT_EQ(document().primitives[0]->color, 0u);
  EXPECT_EQ(document().primitives[1]->color, 0x0000FF00u);
  window->runCommand(commandPreviousWindow);
  window->runCommand(commandUndo);
  EXPECT_EQ(document().primitives.size(), 1u);
}

// The command line names a schematic with or without double quotes; text behind the closing
// quote is ignored, three characters or fewer are no path, and a file that cannot be opened is
// named in the message as the command line gave it.
TEST_F(mainWindowTest, TheCommandLineNamesTheSchematicToOpen) {
  const fs::path file = documents / "two words.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n"));
  const std::string path = file.string();
  struct lineCase {
    std::string commandLine;
    bool opened;
  };
  for (const lineCase& c :
       {lineCase{"\"" + path + "\" --extra", true}, lineCase{path, true}, lineCase{"abc", false}}) {
    work.documents.clear();
    open(1);
    EXPECT_EQ(window->openFromCommandLine(c.commandLine), c.opened) << c.commandLine;
    EXPECT_EQ(document().primitives.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(&window->editor()->document(), work.document);
  }
  scriptedMessages messages;
  EXPECT_FALSE(window->openFromCommandLine("\"/nowhere/x.sch\""));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(u"\"/nowhere/x.sch\""), std::u16string::npos);
}

// A damaged file named on the command line shows one message, with the reason, and leaves the
// first document as it was.
TEST_F(mainWindowTest, ADamagedFileOnTheCommandLineShowsOneMessage) {
  const fs::path file = documents / "damaged.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5X\n\nw;0;0;0;0;10;0;1:\n"));
  work.documents.push_back(std::make_unique<schematic>());
  work.document = work.documents.back().get();
  window->replaceEditorScreen();
  const std::u16string name = document().fileName;
  scriptedMessages messages;
  EXPECT_FALSE(window->openFromCommandLine(file.native()));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(file.u16string()), std::u16string::npos);
  EXPECT_NE(messages.shown[0].text.find(loadString(stringNotSchematic)), std::u16string::npos);
  EXPECT_EQ(document().fileName, name);
  EXPECT_TRUE(document().primitives.empty());
}

TEST_F(mainWindowTest, ScreenRotateTurnsTheWindowBetweenPortraitAndLandscape) {
  open(1);
  window->resize(480, 720);
  const bool landscape = work.landscape;
  window->runCommand(commandScreenRotate);
  EXPECT_EQ(window->size(), QSize(720, 480));
  EXPECT_NE(work.landscape, landscape);
  window->runCommand(commandScreenRotate);
  EXPECT_EQ(window->size(), QSize(480, 720));
  EXPECT_EQ(work.landscape, landscape);
}

// The View popup marks the grid as the document has it: the Grid item itself when either
// direction snaps, its choice On, Horizontal only, Vertical only or Off, and the grid size.
TEST_F(mainWindowTest, TheViewPopupMarksTheGrid) {
  open(1);
  QMenu* view = nullptr;
  for (QAction* action : window->bottomMenuBar().actions())
    if (action->menu() && commandOf(action->menu()->actions().front()) == commandZoomIn)
      view = action->menu();
  ASSERT_NE(view, nullptr);
  QAction* grid = nullptr;
  for (QAction* item : view->actions())
    if (item->menu() && commandOf(item->menu()->actions().front()) == commandGridOn)
      grid = item;
  ASSERT_NE(grid, nullptr);
  struct gridCase {
    commandId command;
    bool gridChecked;
    int choice;
  };
  for (const gridCase& c : {gridCase{commandGridVertical, true, 2},
                            gridCase{commandGridOff, false, 3}, gridCase{commandGridOn, true, 0}}) {
    window->runCommand(c.command);
    window->runCommand(commandGridSize4 + 1);
    if (c.command == commandGridOff)
      window->runCommand(commandGridOff); // choosing a size turned it on again
    emit view->aboutToShow();
    EXPECT_EQ(grid->isChecked(), c.gridChecked) << c.command;
    const QList<QAction*> choices = grid->menu()->actions();
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(choices[k]->isChecked(), k == c.choice) << c.command << " at " << k;
    const QList<QAction*> sizes = choices[5]->menu()->actions();
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(sizes[k]->isChecked(), k == 1) << c.command << " size " << k;
  }
}

TEST_F(mainWindowTest, TheNewPopupMarksTheCurrentTool) {
  open(1);
  QMenu* popup = nullptr;
  for (QAction* action : window->bottomMenuBar().actions())
    if (action->menu() && commandOf(action->menu()->actions().front()) == commandComponent)
      popup = action->menu();
  ASSERT_NE(popup, nullptr);
  struct toolCase {
    commandId command;
    int marked;
  };
  for (const toolCase& c : {toolCase{commandPinTool, 3}, toolCase{commandSelect, 8},
                            toolCase{commandMultiSelect, 9}, toolCase{commandDragMode, -1}}) {
    window->runCommand(c.command);
    emit popup->aboutToShow();
    const QList<QAction*> items = popup->actions();
    for (int k = 0; k < items.size(); ++k)
      EXPECT_EQ(items[k]->isChecked(), k == c.marked) << c.command << " at " << k;
  }
}

// The item of the bar's menus that carries the command, or nullptr.
QAction* menuItem(QMenuBar& bar, commandId id) {
  std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) {
    for (QAction* action : actions) {
      if (QAction* found = action->menu() ? find(action->menu()->actions()) : nullptr)
        return found;
      if (!action->menu() && !action->isSeparator() && commandOf(action) == id)
        return action;
    }
    return static_cast<QAction*>(nullptr);
  };
  return find(bar.actions());
}

// Keys as a desktop user types them do what their menu items do, in English and in the Russian
// pack, and the menus show them. Undo and Redo name what they would do in the user's language, and
// Redo is offered only when there is something to redo.
TEST_F(mainWindowTest, ShortcutsRunTheirMenuItemsInEitherLanguage) {
  for (const bool russian : {false, true}) {
    if (russian) {
      application().programFolderPath = fs::path(KORVEL_PACK_FILE).parent_path().string();
      application().languagePack = loadLanguagePack(0x0419, [](const fs::path& path) {
        return readResourceFile(QFile::decodeName(path.c_str()));
      });
      ASSERT_TRUE(application().languagePack);
      window = std::make_unique<mainWindow>(work);
    }
    work.documents.clear();
    open(1);
    window->resize(480, 720);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget& keys = window->client();
    QMenuBar& bar = window->bottomMenuBar();
    EXPECT_EQ(menuItem(bar, commandUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(menuItem(bar, commandRedo)->shortcuts(),
              QKeySequence::listFromString(QStringLiteral("Ctrl+Shift+Z; Ctrl+Y")));
    EXPECT_EQ(menuItem(bar, commandShowAll)->shortcut(), QKeySequence(Qt::Key_Home));
    document().addPrimitive(makeSegment<gpWire>(100, 100, 200, 100));
    document().addPrimitive(makeSegment<gpWire>(100, 200, 200, 200));
    QTest::keyClick(&keys, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(document().documentBounds(true), document().documentBounds(false)) << russian;
    QTest::keyClick(&keys, Qt::Key_Delete);
    EXPECT_TRUE(document().primitives.empty()) << russian;
    EXPECT_FALSE(menuItem(bar, commandRedo)->isEnabled());
    EXPECT_EQ(menuItem(bar, commandUndo)->text(),
              russian ? QStringLiteral("Отменить: Удаление") : QStringLiteral("Undo Delete"));
    QTest::keyClick(&keys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document().primitives.size(), 2u) << russian;
    EXPECT_TRUE(menuItem(bar, commandRedo)->isEnabled());
    EXPECT_EQ(menuItem(bar, commandRedo)->text(),
              russian ? QStringLiteral("Повторить: Удаление") : QStringLiteral("Redo Delete"));
    EXPECT_EQ(menuItem(bar, commandUndo)->text(),
              russian ? QStringLiteral("Отменить: Добавление") : QStringLiteral("Undo Add"));
    QTest::keyClick(&keys, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(document().primitives.empty()) << russian;
    QTest::keyClick(&keys, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&keys, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(document().primitives.empty()) << russian;
    QTest::keyClick(&keys, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(document().primitives.size(), 2u);
    document().addPrimitive(makeSegment<gpWire>(0, 0, 10, 0)); // an edit clears what is left
    QTest::keyClick(&keys, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(document().primitives.size(), 3u) << russian;
    viewport& view = window->editor()->view();
    QTest::keyClick(&keys, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view.zoom(), actualSizeZoom);
    QTest::keyClick(&keys, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(view.zoom(), actualSizeZoom) << russian;
    QTest::keyClick(&keys, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view.zoom(), actualSizeZoom) << russian;
    QTest::keyClick(&keys, Qt::Key_Home);
    EXPECT_NE(view.zoom(), actualSizeZoom) << russian; // the two wires fill the window
    QTest::keyClick(&keys, Qt::Key_F11);
    EXPECT_TRUE(window->isFullScreen()) << russian;
    QTest::keyClick(&keys, Qt::Key_F11);
    EXPECT_FALSE(window->isFullScreen()) << russian;
  }
}

// A screen shown instead of the editor has its own menu bar without the editor's items, so the
// editor's keys do nothing there; back in the editor they work again.
TEST_F(mainWindowTest, ShortcutsRestWhileAnAuxiliaryScreenIsShown) {
  class blankScreen : public ::screen {
    void paint(QPainter&, int, int) override {}
    void onPointer(int, int, char) override {}
  };
  open(1);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  document().addPrimitive(makeSegment<gpWire>(100, 100, 200, 100));
  window->screens().openAuxiliaryScreen(menuAuxiliary, std::make_unique<blankScreen>());
  QTest::keyClick(&window->client(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&window->client(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&window->client(), Qt::Key_Delete);
  QTest::keyClick(&window->client(), Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(document().primitives.size(), 1u);
  EXPECT_EQ(window->editor(), nullptr);
  window->runCommand(commandClose); // OK
  ASSERT_NE(window->editor(), nullptr);
  QTest::keyClick(&window->client(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(document().primitives.empty());
}

// The wheel scrolls a step per notch; with Ctrl it zooms by the zoom step about the pointer, no
// further than the zoom limits; a middle-button drag moves the drawing with the pointer.
TEST_F(mainWindowTest, TheWheelScrollsAndZoomsAndTheMiddleButtonPans) {
  open(1);
  document().gridSize = 4;
  window->resize(480, 720);
  window->show();
  window->client().renderNow();
  viewport& view = window->editor()->view();
  view.setZoom(actualSizeZoom);
  const auto turn = [&](QPoint at, int notches, Qt::KeyboardModifiers keys) {
    QWheelEvent wheel(at, window->client().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window->client(), &wheel);
  };
  const int scrolled = view.originY();
  turn({100, 100}, -2, Qt::NoModifier);
  EXPECT_EQ(view.originY(), scrolled + 2 * view.scrollStep());
  const QPoint pointer(120, 200);
  const docPoint under = view.toDocument({pointer.x(), pointer.y()});
  turn(pointer, 1, Qt::ControlModifier);
  EXPECT_EQ(view.zoom(), actualSizeZoom * 150 / 100);
  const docPoint after = view.toDocument({pointer.x(), pointer.y()});
  EXPECT_LE(std::abs(after.x - under.x), document().gridSize);
  EXPECT_LE(std::abs(after.y - under.y), document().gridSize);
  turn(pointer, 20, Qt::ControlModifier);
  EXPECT_EQ(view.zoom(), maximumZoom);
  turn(pointer, -30, Qt::ControlModifier);
  EXPECT_EQ(view.zoom(), minimumZoom);
  view.setZoom(actualSizeZoom);
  const ::view before = view.current();
  const std::size_t history = view.history().size();
  QTest::mousePress(&window->client(), Qt::MiddleButton, {}, QPoint(200, 200));
  QTest::mouseMove(&window->client(), QPoint(150, 100));
  QTest::mouseRelease(&window->client(), Qt::MiddleButton, {}, QPoint(150, 100));
  EXPECT_NEAR(view.originX(), before.originX + 50, document().gridSize);
  EXPECT_NEAR(view.originY(), before.originY + 100, document().gridSize);
  EXPECT_EQ(view.history().size(), history + 1); // the view it left can be gone back to
}

// Opened and saved files join the end of the File menu, newest first, eight at most; the list is
// kept in the settings file for the next start, and a file that is gone leaves the list with a
// message when chosen.
TEST_F(mainWindowTest, RecentFilesListTheLastEightOpenedOrSaved) {
  std::deque<std::optional<QString>> answers;
  for (int k = 1; k <= 9; ++k) {
    const fs::path file = documents / ("r" + std::to_string(k) + ".sch");
    ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n"));
    answers.push_back(QString::fromStdString(file.string()));
  }
  answers.push_back(QString::fromStdString((documents / "saved.sch").string()));
  scriptedDialogs dialogs(answers);
  open(1);
  for (int k = 1; k <= 9; ++k)
    window->runCommand(commandOpen);
  window->runCommand(commandSaveAs);
  const auto listed = [&] {
    std::vector<QString> names;
    for (int k = 0; k < recentFileCount + 1; ++k)
      if (QAction* item = menuItem(window->bottomMenuBar(), commandRecentFirst + k))
        names.push_back(item->text().section(u'/', -1));
    return names;
  };
  const std::vector<QString> expected{"saved.sch", "r9.sch", "r8.sch", "r7.sch",
                                      "r6.sch",    "r5.sch", "r4.sch", "r3.sch"};
  EXPECT_EQ(listed(), expected);
  window = std::make_unique<mainWindow>(work); // the next start reads them back
  EXPECT_EQ(listed(), expected);
  QSettings settings(qtSettingsBackend::userSettingsFileName(), QSettings::IniFormat);
  EXPECT_TRUE(settings.childGroups().contains(QStringLiteral("RecentFiles")));

  fs::remove(documents / "r8.sch");
  scriptedMessages messages;
  menuItem(window->bottomMenuBar(), commandRecentFirst + 2)->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            formatString(stringRecentFileMissing, (documents / "r8.sch").u16string()));
  EXPECT_EQ(listed().size(), 7u);
  const std::size_t opened = work.documents.size();
  menuItem(window->bottomMenuBar(), commandRecentFirst + 3)->trigger(); // r6
  QCoreApplication::processEvents();
  EXPECT_EQ(work.documents.size(), opened + 1);
  EXPECT_EQ(current(), u"r6");
  EXPECT_EQ(listed().front(), QStringLiteral("r6.sch"));
}

// A path keeps its bytes through the settings file, whatever their encoding.
TEST(recentFilesStore, PathsSurviveAsBytes) {
  const QString file =
      QString::fromStdString((fs::path(std::getenv("HOME")) / "recent.ini").string());
  const std::u16string path = pathText("/home/u/r\xE9sum\xE9.sch");
  recentFiles(file).add(path);
  EXPECT_EQ(recentFiles(file).paths(), std::vector<std::u16string>{path});
}

TEST_F(mainWindowTest, PdfAndPngExportsBesideSvgAndBmp) {
  open(1);
  addSegment<gpLine>(document(), 100, 100, 300, 200);
  for (const auto& [command, name] :
       {std::pair{commandExportPdf, "A.PDF"}, std::pair{commandExportPng, "A.PNG"}}) {
    scriptedMessages messages;
    window->runCommand(command);
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].text,
              formatString(stringExportDone, (documents / name).u16string()));
    EXPECT_TRUE(fs::exists(documents / name)) << name;
  }
  EXPECT_EQ(QImage(QString::fromStdString((documents / "A.PNG").string())).isNull(), false);
}

// Two windows on one file: this window's save finds the file changed by the other and asks;
// Save As writes elsewhere and leaves the other window's file alone.
TEST_F(mainWindowTest, SavingOverAFileAnotherWindowChangedAsksFirst) {
  const fs::path file = documents / "shared.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\n"));
  const QString elsewhere = QString::fromStdString((documents / "mine.sch").string());
  scriptedDialogs dialogs({QString::fromStdString(file.string()), elsewhere});
  window->runCommand(commandOpen);
  document().addPrimitive(makeSegment<gpWire>(0, 0, 32, 0));
  const std::string other = "KV5F v1.1.0\nthe other window's\n";
  ASSERT_TRUE(writeFileAtomically(file, other));
  scriptedMessages messages({1 /* Save As */});
  window->runCommand(commandSave);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(u"changed on disk"), std::u16string::npos);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, other);
  ASSERT_TRUE(readWholeFile(documents / "mine.sch", bytes));
  EXPECT_EQ(bytes, saveRecords(document()));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("mine[*]"));
}

// Coming back to the program, an unmodified document whose file changed offers to read it again;
// a change declined is not offered twice, a modified document is never offered.
TEST_F(mainWindowTest, RegainingFocusOffersToReloadAChangedFile) {
  const fs::path file = documents / "watched.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\n"));
  scriptedDialogs dialogs({QString::fromStdString(file.string())});
  window->runCommand(commandOpen);
  const auto regainFocus = [] {
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  };
  scriptedMessages messages({answerNo, answerYes});
  regainFocus();
  EXPECT_TRUE(messages.shown.empty()); // nothing changed

  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n"));
  regainFocus(); // No
  regainFocus(); // the same change: not asked again
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            u"\"" + file.u16string() + u"\" has been changed by another program. Reload it?");
  EXPECT_TRUE(document().primitives.empty());

  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;0;0;20;0;1:\nw;0;0;0;0;0;20;1:\n"));
  regainFocus(); // Yes
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(document().primitives.size(), 2u);
  EXPECT_EQ(&window->editor()->document(), &document());

  document().addPrimitive(makeSegment<gpWire>(0, 0, 32, 0));
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\n"));
  regainFocus();
  EXPECT_EQ(messages.shown.size(), 2u);
}

// A fresh account has no documents folder yet: the first save of a new document makes it. A
// place that cannot be written says where and why, and Save As saves the drawing elsewhere.
TEST_F(mainWindowTest, SavingMakesTheDocumentsFolderAndAFailureOffersSaveAs) {
  fs::remove_all(documents);
  window->runCommand(commandNew);
  window->runCommand(commandSave);
  EXPECT_TRUE(document().clean);
  EXPECT_TRUE(fs::exists(pathBytes(document().fileName)));

  ASSERT_TRUE(writeFileAtomically(documents / "plain", "a file, not a folder"));
  document().fileName = (documents / "plain" / "a.sch").u16string();
  document().addPrimitive(makeSegment<gpWire>(0, 0, 32, 0));
  scriptedDialogs dialogs({QString::fromStdString((documents / "b.sch").string())});
  scriptedMessages messages({answerYes});
  window->runCommand(commandSave);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find((documents / "plain" / "a.sch").u16string() +
                                        u"\":\nNot a directory"),
            std::u16string::npos);
  EXPECT_TRUE(document().clean);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("b[*]"));
}

// Every export writes through a symbolic link to the file it names, and refuses a folder in the
// file's place with a message that names it.
TEST_F(mainWindowTest, ExportsWriteThroughLinksAndRefuseWhatIsNotAFile) {
  open(1);
  addSegment<gpLine>(document(), 100, 100, 300, 200);
  for (const auto& [command, name] :
       {std::pair{commandExportSvg, "A.SVG"}, std::pair{commandExportBmp, "A.BMP"},
        std::pair{commandExportPdf, "A.PDF"}, std::pair{commandExportPng, "A.PNG"}}) {
    const fs::path target = documents / name;
    fs::create_directories(documents / "kept");
    fs::create_symlink(fs::path("kept") / name, target);
    {
      scriptedMessages messages;
      window->runCommand(command);
      ASSERT_EQ(messages.shown.size(), 1u) << name;
      EXPECT_EQ(messages.shown[0].flags, messageInformation) << name;
      EXPECT_TRUE(fs::is_symlink(target)) << name;
      EXPECT_GT(fs::file_size(documents / "kept" / name), 0u) << name;
    }
    fs::remove(target);
    fs::create_directory(target);
    scriptedMessages messages;
    window->runCommand(command);
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].flags, messageError) << name;
    EXPECT_NE(messages.shown[0].text.find(u"\"" + target.u16string() + u"\" is not a regular file"),
              std::u16string::npos)
        << name;
    EXPECT_TRUE(fs::is_directory(target)) << name;
  }
}

// A picture beyond the exports' limit is refused before anything is drawn, with its size and the
// limit in the message: one too wide, and one within the side but beyond the area, at any scale.
TEST_F(mainWindowTest, ARasterExportBeyondThePictureLimitSaysSoAndWritesNothing) {
  open(1);
  struct limitCase {
    commandId command;
    std::int32_t width, height;
    const char* name;
  };
  const std::u16string& tooLarge = loadString(stringPictureSize);
  const std::u16string sizeIntro = tooLarge.substr(0, tooLarge.find(u"%s"));
  const unsigned limits[] = {100000, 1500};
  const std::u16string limit = u"\n" + formatNumbers(stringPictureLimit, limits);
  for (const limitCase& c : {limitCase{commandExportPng, 400000, 10, "A.PNG"},
                             limitCase{commandExportBmp, 120000, 120000, "A.BMP"}}) {
    document().primitives.clear();
    addSegment<gpLine>(document(), 0, 0, c.width, c.height);
    scriptedMessages messages;
    window->runCommand(c.command);
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    const std::u16string& text = messages.shown[0].text;
    EXPECT_TRUE(text.starts_with(sizeIntro) && text.find(u" \u00D7 ") != std::u16string::npos &&
                text.ends_with(limit))
        << c.name;
    EXPECT_EQ(messages.shown[0].flags, messageError);
    EXPECT_FALSE(fs::exists(documents / c.name)) << c.name;
  }
}

// A long picture or PDF export shows its progress; Cancel stops it without a word, and neither
// the file nor a temporary file is left in the folder.
TEST_F(mainWindowTest, ACancelledExportLeavesNothingAndSaysNothing) {
  open(1);
  addSegment<gpLine>(document(), 0, 0, 3000, 2000);
  for (int k = 0; k < 20000; ++k) // the PDF tells its progress every few thousand primitives
    addSegment<gpLine>(document(), k % 3000, k % 2000, k % 3000 + 5, k % 2000);
  setExportProgressDelay(0);
  for (const commandId command : {commandExportPng, commandExportPdf}) {
    bool shown = false;
    QTimer::singleShot(0, window.get(), [&] {
      if (auto* progress = window->findChild<QProgressDialog*>()) {
        shown = progress->isVisible();
        progress->cancel();
      }
    });
    scriptedMessages messages;
    window->runCommand(command);
    EXPECT_TRUE(shown) << command;
    EXPECT_TRUE(messages.shown.empty()) << command;
    EXPECT_TRUE(fs::is_empty(documents)) << command;
  }
  setExportProgressDelay(1000);
}

} // namespace

TEST_F(mainWindowTest, OpenInTheLibraryPlacesTheComponentSelectedInTheMiddleOfTheView) {
  const fs::path library = fs::path(std::getenv("HOME")) / "lib";
  fs::create_directories(library / "Passives");
  std::ofstream(library / "Passives" / "Resistor.sch")
      << "KV5F v1.1.0\nresistor\nl;0;1;1005;2003;1037;2003;1;0:\n";
  open(1);
  window->resize(480, 720);
  window->client().renderNow();
  work.currentTool = toolId::wire;
  auto browser = std::make_unique<newComponent>(library, window->client());
  newComponent& shown = *browser;
  window->screens().openAuxiliaryScreen(menuComponentLibrary, std::move(browser));
  shown.watchSelections(); // lists the category's components
  shown.componentList().setCurrentRow(0);
  shown.watchSelections(); // loads the chosen one
  window->runCommand(commandOpenComponent);

  ASSERT_NE(window->editor(), nullptr);
  EXPECT_EQ(work.currentTool, toolId::select);
  ASSERT_EQ(document().primitives.size(), 1u);
  EXPECT_NE(document().primitives[0]->selection, 0);
  const docRect placed = *document().documentBounds(false);
  const viewport& view = window->editor()->view();
  const docRect visible = view.visibleRect();
  EXPECT_EQ((placed.left - 1005) % document().gridSize, 0);
  EXPECT_EQ((placed.top - 2003) % document().gridSize, 0);
  EXPECT_NEAR((placed.left + placed.right) / 2, (visible.left + visible.right) / 2,
              document().gridSize);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (visible.top + visible.bottom) / 2,
              document().gridSize);

  window->runCommand(commandUndo);
  EXPECT_TRUE(document().primitives.empty());
  fs::remove_all(library);
}

TEST_F(mainWindowTest, CancelInTheLibraryPlacesNothing) {
  open(1);
  window->runCommand(commandComponent);
  ASSERT_NE(dynamic_cast<newComponent*>(window->screens().active()), nullptr);
  window->runCommand(commandClose);
  ASSERT_NE(window->editor(), nullptr);
  EXPECT_EQ(work.documents.size(), 1u);
  EXPECT_TRUE(document().primitives.empty());
}

// The editor behind the settings screen follows the grid size as it is chosen.
TEST_F(mainWindowTest, AGridSizeChosenInTheSettingsReachesTheEditor) {
  const fs::path ini = fs::path(std::getenv("HOME")) / "Dravik.ini";
  programSettings().open(std::make_unique<qtSettingsBackend>(QString::fromStdString(ini.string())),
                         [] { return true; });
  open(1);
  window->runCommand(commandSettings);
  ASSERT_NE(dynamic_cast<CSettingEditor*>(window->screens().active()), nullptr);
  programSettings().setNumber(settingGridSize, 3);
  EXPECT_EQ(document().gridSize, 32);
  window->runCommand(commandClose);
  ASSERT_NE(window->editor(), nullptr);
  EXPECT_EQ(document().gridSize, 32);
  programSettings().close();
}

// The guide is shown inside the program, so a desktop without a web browser shows it too; the
// keyboard reads it and Escape leaves it.
TEST_F(mainWindowTest, HelpShowsTheGuideOfTheMenusLanguageOrSaysItIsMissing) {
  open(1);
  recordingOpener opener;
  const fs::path guide = *programFilePath("help/help.en.htm");
  fs::remove(guide);
  {
    scriptedMessages messages;
    window->runCommand(commandHelp);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, loadString(stringErrorOpeningHelp));
    EXPECT_NE(window->editor(), nullptr);
  }
  fs::create_directories(guide.parent_path());
  std::ofstream(guide) << "<html><body><h1>Guide</h1></body></html>";
  std::ofstream(guide.parent_path() / "help.htm") << "<html><body><h1>Справка</h1></body></html>";
  for (const bool russian : {false, true}) {
    if (russian)
      application().languagePack = readResourceFile(KORVEL_PACK_FILE);
    window->runCommand(commandHelp);
    auto* help = dynamic_cast<scrHelp*>(window->screens().active());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->browser().toPlainText(), russian ? QString::fromUtf8("Справка") : "Guide");
    EXPECT_EQ(window->focusWidget(), &help->browser());
    EXPECT_EQ(help->browser().accessibleName(),
              QString::fromStdU16String(loadString(stringUserGuide)));
    QTest::keyClick(&help->browser(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_NE(window->editor(), nullptr);
  }
  application().languagePack.reset();
  window->runCommand(commandHelp);
  window->runCommand(commandClose); // OK in the menu
  EXPECT_NE(window->editor(), nullptr);
  EXPECT_EQ(work.documents.size(), 1u);
  EXPECT_TRUE(opener.opened.empty());
  fs::remove_all(guide.parent_path());
}

// A file that cannot be opened, by File > Open, File > Merge or the recent files, leaves the
// documents as they were (nothing is left that a Save could write over the file) and shows one
// error with its path and the reason.
TEST_F(mainWindowTest, AFileThatCannotBeOpenedChangesNoDocument) {
  const std::vector<hostileFile> files = makeHostileFiles(documents / "hostile", loadString);
  for (const commandId command : {commandOpen, commandMerge, commandRecentFirst}) {
    for (const hostileFile& file : files) {
      const std::string what = file.what + " by command " + std::to_string(command);
      recentFiles().add(pathText(file.path.native()));
      window = std::make_unique<mainWindow>(work); // reads the recent files
      work.documents.clear();
      open(1);
      addSegment<gpWire>(document(), 0, 0, 10, 0);
      scriptedMessages messages;
      std::deque<std::optional<QString>> answers;
      if (command != commandRecentFirst)
        answers.push_back(QString::fromStdString(file.path.string()));
      scriptedDialogs dialogs(answers);
      const auto run = [&] { window->runCommand(command); };
      file.unreadable ? asOrdinaryUser(run) : run();
      EXPECT_EQ(work.documents.size(), 1u) << what;
      EXPECT_EQ(current(), u"A") << what;
      EXPECT_EQ(document().primitives.size(), 1u) << what;
      ASSERT_EQ(messages.shown.size(), 1u) << what;
      const std::u16string& text = messages.shown[0].text;
      EXPECT_NE(text.find(u"\"" + file.path.u16string() + u"\""), std::u16string::npos) << what;
      const bool saidToBeGone = command == commandRecentFirst && file.what == "missing";
      EXPECT_TRUE(saidToBeGone || text.find(file.reason) != std::u16string::npos) << what;
    }
  }
}

// The sample drawing behind a UTF-8 byte-order mark, as an editor may save it, opens.
TEST_F(mainWindowTest, ASchematicBehindAByteOrderMarkOpens) {
  std::ifstream sample(KORVEL_RESOURCES "/schemes/555 LED blinker.sch", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(sample), {}};
  ASSERT_FALSE(bytes.empty());
  const fs::path marked = documents / "marked.sch";
  ASSERT_TRUE(writeFileAtomically(marked, "\xEF\xBB\xBF" + bytes));
  open(1);
  scriptedMessages messages;
  scriptedDialogs dialogs({QString::fromStdString(marked.string())});
  window->runCommand(commandOpen);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(work.documents.size(), 2u);
  EXPECT_EQ(current(), u"marked");
  EXPECT_GT(document().primitives.size(), 10u);
}

// A name that is not UTF-8 opens from the command line, which hands over its bytes, and from the
// file dialog, which gives it as text with U+FFFD for those bytes.
TEST_F(mainWindowTest, FileNamesThatAreNotUtf8Open) {
  const fs::path folder = documents / "caf\xE9";
  fs::create_directories(folder);
  const fs::path file = folder / "r\xE9sum\xE9.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n"));
  open(1);
  EXPECT_TRUE(window->openFromCommandLine(file.native()));
  EXPECT_EQ(document().fileName, pathText(file.native()));
  EXPECT_EQ(document().primitives.size(), 1u);
  const QString shown = QFile::decodeName(QByteArray::fromStdString(file.native()));
  ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
  scriptedDialogs dialogs({shown});
  window->runCommand(commandOpen);
  EXPECT_EQ(work.documents.size(), 2u);
  EXPECT_EQ(document().fileName, pathText(file.native()));
}
// A file named on the command line is shown fitted by the window's first paint: its editor, made
// before the window had a size, fits the drawing to the size that paint finds, and the view before
// it (never shown) is not in the history.
TEST_F(mainWindowTest, AFileOpenedAtStartIsFittedByTheFirstPaint) {
  const fs::path file = documents / "far.sch";
  ASSERT_TRUE(writeFileAtomically(
      file, "KV5F v1.1.0\n\nw;0;0;2000;3000;8000;3000;1:\nw;0;0;8000;3000;8000;7000;1:\n"));
  open(1);
  window->resize(480, 720);
  window->showAtStart(file.native());
  scrSchematic* editor = window->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(document().fileName, pathText(file.native()));
  const view first = editor->view().current();
  EXPECT_TRUE(editor->view().history().empty());
  editor->view().showAll();
  EXPECT_EQ(editor->view().current(), first);
}

namespace {

// The window shown at its usual size and painted once, ready for keys.
void showAndPaint(mainWindow& window) {
  window.resize(480, 720);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.client().renderNow();
}

// A key as the keyboard sends it: to whichever widget has the keyboard focus.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, key, modifiers);
}

std::u16string firstLabel(const schematic& document) {
  return dynamic_cast<const gpHaveText&>(*document.primitives.front()).text.value_or(u"");
}

// A part dragged with the mouse takes its wire along, bent on the grid, and the wire shows where
// it goes while the drag lasts; Shift held as the drag starts, or the Free Move toggle (whose
// menu item carries its mark), moves the part alone.
TEST_F(mainWindowTest, ADraggedPartTakesItsWireAlongUnlessShiftOrFreeMove) {
  open(1);
  addSegment<gpWire>(document(), 9040, 9104, 9072, 9104);
  addSegment<gpPin>(document(), 9088, 9104, 9072, 9104).group = 1;
  addSegment<gpLine>(document(), 9088, 9104, 9120, 9104).group = 1;
  showAndPaint(*window);
  QWidget& drawing = window->client();
  const viewport& view = window->editor()->view();
  const auto at = [&view](std::int32_t x, std::int32_t y) {
    const pixelPoint p = view.toPixel({x, y});
    return QPoint(p.x, p.y);
  };
  const auto drag = [&](Qt::KeyboardModifiers modifiers, bool photograph) {
    for (auto& p : document().primitives)
      p->selection = p->group == 1 ? selectedWhole : 0;
    QTest::mousePress(&drawing, Qt::LeftButton, modifiers, at(9104, 9104));
    QTest::mouseMove(&drawing, at(9104, 9088));
    QTest::mouseMove(&drawing, at(9104, 9072));
    QImage during;
    if (photograph) {
      window->client().renderNow();
      during = window->client().picture();
    }
    QTest::mouseRelease(&drawing, Qt::LeftButton, modifiers, at(9104, 9072));
    return during;
  };
  const auto wireEnd = [&] {
    const auto& wire = static_cast<const gpLineAbs&>(*document().primitives.front());
    return docPoint{wire.endX, wire.endY};
  };

  const QImage during = drag({}, true);
  ASSERT_EQ(document().primitives.size(), 4u);
  const auto& bend = static_cast<const gpLineAbs&>(*document().primitives.back());
  EXPECT_EQ(bend.kind, 'w');
  EXPECT_EQ((docPoint{bend.anchorX, bend.anchorY}), (docPoint{9072, 9104}));
  EXPECT_EQ((docPoint{bend.endX, bend.endY}), (docPoint{9072, 9072}));
  int inked = 0; // the bend drawn over the drawing before the drop
  for (int y = at(9072, 9100).y(); y > at(9072, 9076).y(); --y)
    inked += during.pixel(at(9072, 9100).x(), y) != during.pixel(at(9056, 9088).x(), y);
  EXPECT_GT(inked, 4);
  ASSERT_TRUE(document().undo());

  drag(Qt::ShiftModifier, false);
  EXPECT_EQ(document().primitives.size(), 3u);
  EXPECT_EQ(wireEnd(), (docPoint{9072, 9104}));
  ASSERT_TRUE(document().undo());

  window->runCommand(commandFreeMove);
  EXPECT_TRUE(work.freeMove);
  EXPECT_TRUE(menuItem(window->bottomMenuBar(), commandFreeMove)->isChecked());
  drag({}, false);
  EXPECT_EQ(document().primitives.size(), 3u);
  EXPECT_EQ(wireEnd(), (docPoint{9072, 9104}));
}

// The drawing keeps the keyboard while the toolbar shows the label field and takes it back when
// clicked; the field takes it only when clicked into. Enter applies the typed label as one edit
// (Ctrl+Z in the drawing takes it back) and hands the keyboard back, Escape drops the typing, and
// a save while typing keeps what was typed.
TEST_F(mainWindowTest, TheKeyboardActsOnTheDrawingUnlessTheLabelFieldIsClickedInto) {
  open(1);
  auto pin = makeSegment<gpPin>(9104, 9104, 9168, 9104);
  pin->text = u"R1";
  document().adopt(std::move(pin));
  document().fileName = (documents / "focus.sch").u16string();
  showAndPaint(*window);
  QWidget& drawing = window->client();
  const viewport& view = window->editor()->view();
  const pixelPoint onPin = view.toPixel({9136, 9104});
  QTest::mouseClick(&drawing, Qt::LeftButton, {}, QPoint(onPin.x, onPin.y)); // selects the pin
  window->client().renderNow();
  QLineEdit* field = window->editor()->bar().labelField();
  ASSERT_FALSE(field->isHidden());
  EXPECT_EQ(field->text(), QStringLiteral("R1"));
  EXPECT_TRUE(drawing.hasFocus());

  QTest::mouseClick(field, Qt::LeftButton);
  EXPECT_TRUE(field->hasFocus());
  typeKey(Qt::Key_A, Qt::ControlModifier); // the field's own Select All
  QTest::keyClicks(field, QStringLiteral("VCC"));
  window->client().renderNow();
  EXPECT_EQ(firstLabel(document()), u"R1"); // nothing applied while typing or painting
  const std::size_t commands = document().history.undoCount();
  typeKey(Qt::Key_Return);
  EXPECT_EQ(firstLabel(document()), u"VCC");
  EXPECT_EQ(document().history.undoCount(), commands + 1);
  EXPECT_EQ(document().history.nextUndo(), editKind::relabel);
  EXPECT_TRUE(drawing.hasFocus());
  typeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(firstLabel(document()), u"R1");
  QTest::mouseClick(&drawing, Qt::LeftButton, {}, QPoint(onPin.x, onPin.y)); // Undo selected none
  window->client().renderNow();
  EXPECT_EQ(field->text(), QStringLiteral("R1"));

  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClicks(field, QStringLiteral("X"));
  typeKey(Qt::Key_Escape);
  EXPECT_TRUE(drawing.hasFocus());
  EXPECT_EQ(field->text(), QStringLiteral("R1"));
  EXPECT_EQ(firstLabel(document()), u"R1");

  QTest::mouseClick(field, Qt::LeftButton);
  typeKey(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, QStringLiteral("Q7"));
  typeKey(Qt::Key_S, Qt::ControlModifier);
  std::string saved;
  ASSERT_TRUE(readWholeFile(documents / "focus.sch", saved));
  EXPECT_NE(saved.find(":Q7\n"), std::string::npos) << saved;
}

// The Text and Pin tools show the label their next object takes even with nothing selected.
TEST_F(mainWindowTest, TheTextToolShowsTheLabelFieldWithNothingSelected) {
  open(1);
  showAndPaint(*window);
  QLineEdit* field = window->editor()->bar().labelField();
  EXPECT_TRUE(field->isHidden());
  window->runCommand(commandTextTool);
  window->client().renderNow();
  EXPECT_FALSE(field->isHidden());
  EXPECT_FALSE(field->hasFocus());
}

// Opening a file fits the view to the drawing with its texts, before anything was painted, and
// keeps the tool; the first document starts with Select.
TEST_F(mainWindowTest, OpeningFitsTheTextsAndKeepsTheTool) {
  EXPECT_EQ(work.currentTool, toolId::select);
  const fs::path file = documents / "titled.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;1000;1000;1400;1000;1:\n"
                                        "t;0;0;1000;600;200;0;0:A WIDE TITLE TEXT\n"));
  open(1);
  showAndPaint(*window);
  window->runCommand(commandPinTool);
  scriptedDialogs dialogs({QString::fromStdString(file.string())});
  window->runCommand(commandOpen);
  EXPECT_EQ(work.currentTool, toolId::pin);
  const auto& title = dynamic_cast<const gpText&>(*document().primitives.at(1));
  const docRect visible = window->editor()->view().visibleRect();
  const docRect text = title.text.layout().rect;
  EXPECT_GT(text.right - text.left, 1000); // measured
  EXPECT_LE(visible.left, text.left);
  EXPECT_LE(visible.top, text.top);
  EXPECT_GE(visible.right, text.right);
  EXPECT_GE(visible.bottom, text.bottom);
}

// Zoom In, Zoom Out and Scale 100% from the menu keep the middle of the view in place; Ctrl+=
// zooms in even from the smallest zoom, where a large drawing's Show All leaves the view.
TEST_F(mainWindowTest, ZoomCommandsKeepTheCentreAndCtrlEqualsZoomsFromTheSmallestZoom) {
  open(1);
  showAndPaint(*window);
  viewport& view = window->editor()->view();
  view.setView({8000, 8000, actualSizeZoom});
  const pixelPoint middle{view.viewSize().width / 2, view.viewSize().height / 2};
  for (const commandId step : {commandZoomIn, commandZoomIn, commandZoomOut, commandScale100}) {
    const docPoint centre = view.toDocument(middle);
    window->runCommand(step);
    const docPoint now = view.toDocument(middle);
    EXPECT_LE(std::abs(now.x - centre.x), document().gridSize) << step;
    EXPECT_LE(std::abs(now.y - centre.y), document().gridSize) << step;
  }
  document().gridSize = 16;
  view.setZoom(minimumZoom);
  QTest::keyClick(&window->client(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_GT(view.zoom(), minimumZoom);
  QTest::keyClick(&window->client(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(view.zoom(), minimumZoom);
}

TEST_F(mainWindowTest, PreviousViewIsInTheEnglishViewMenu) {
  open(1);
  showAndPaint(*window);
  QAction* previous = menuItem(window->bottomMenuBar(), commandPreviousView);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->text(), QStringLiteral("Previous View"));
  viewport& view = window->editor()->view();
  const ::view before = view.current();
  window->runCommand(commandZoomIn);
  previous->trigger();
  EXPECT_EQ(view.current(), before);
}

// Close and Exit ask Save, Discard or Cancel for a modified document; Cancel keeps every
// document open and the window up. The title marks a document with unsaved changes.
TEST_F(mainWindowTest, CancelKeepsEverythingOpenAndTheTitleMarksChanges) {
  open(2);
  showAndPaint(*window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("B[*]"));
  EXPECT_FALSE(window->isWindowModified());
  window->runCommand(commandPinTool);
  QTest::mousePress(&window->client(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(&window->client(), QPoint(180, 100));
  QTest::mouseRelease(&window->client(), Qt::LeftButton, {}, QPoint(180, 100));
  ASSERT_FALSE(document().clean);
  EXPECT_TRUE(window->isWindowModified());
  {
    scriptedMessages messages({answerCancel, answerCancel});
    window->runCommand(commandClose);
    window->runCommand(commandExit);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].flags, messageSaveDiscardCancel | messageExclamation);
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(work.documents.size(), 2u);
  EXPECT_EQ(current(), u"B");
  {
    scriptedMessages messages({answerNo});
    window->runCommand(commandClose);
  }
  EXPECT_EQ(work.documents.size(), 1u);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("A[*]"));
  EXPECT_FALSE(window->isWindowModified());
}

// New documents count 1, 2, 3 in this run; opened files and copies take no number.
TEST_F(mainWindowTest, NewDocumentsAreNumberedInTheOrderTheyAreMade) {
  const fs::path file = documents / "opened.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n"));
  open(1);
  scriptedDialogs dialogs({QString::fromStdString(file.string())});
  window->runCommand(commandOpen);
  window->runCommand(commandSelectAll);
  window->runCommand(commandCopy);
  window->runCommand(commandNew);
  EXPECT_EQ(current(), u"Schematic 1");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Schematic 1[*]"));
  window->runCommand(commandNew);
  EXPECT_EQ(current(), u"Schematic 2");
}

// The marks of the menus are check items to assistive technology, kept in step with the editor
// without the menus being opened: the grid's size and mode and the current tool.
TEST_F(mainWindowTest, MenuMarksAreCheckableAndCheckedInTheAccessibilityTree) {
  open(1);
  window->runCommand(commandGridSize4 + 3);
  window->runCommand(commandGridHorizontal);
  window->runCommand(commandLineTool);
  const auto accessibleState = [&](commandId id) {
    QAction* item = menuItem(window->bottomMenuBar(), id);
    auto* menu = qobject_cast<QMenu*>(item->associatedObjects().front());
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(menu);
    for (int k = 0; k < tree->childCount(); ++k)
      if (tree->child(k)->text(QAccessible::Name) == item->text())
        return tree->child(k)->state();
    ADD_FAILURE() << "no accessible item for " << id;
    return QAccessible::State();
  };
  struct markCase {
    commandId id;
    bool checked;
  };
  for (const markCase& c :
       {markCase{commandGridSize4 + 3, true}, markCase{commandGridSize4 + 2, false},
        markCase{commandGridHorizontal, true}, markCase{commandGridOn, false},
        markCase{commandLineTool, true}, markCase{commandSelect, false},
        markCase{commandFreeMove, false}}) {
    const QAccessible::State state = accessibleState(c.id);
    EXPECT_TRUE(state.checkable) << c.id;
    EXPECT_EQ(static_cast<bool>(state.checked), c.checked) << c.id;
  }
}

} // namespace
