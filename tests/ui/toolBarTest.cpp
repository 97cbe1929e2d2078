#include "ui/toolBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <numeric>

#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "services/application.h"
#include "support/segments.h"

namespace {

using commandList = std::vector<std::uint32_t>;

constexpr QRgb buttonFace = 0xFFF0E0C0; // distinct from every icon colour and from 0xD4D4D4

// A toolbar in a plain widget, on a document the tests fill; posted commands and repaint
// requests are recorded.
class toolBarTest : public testing::Test {
protected:
  toolBarTest() {
    application().programFolderPath = KORVEL_PROGRAM_DIR;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Button, QColor::fromRgb(buttonFace));
    window.setPalette(palette);
  }

  void rebuild() { bar.rebuildButtons({document, clipboard, tool, width, height}); }
  QImage draw(int top = 0) {
    rebuild();
    QImage screen(width, top + height, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    bar.drawToolbar(painter, top, width);
    return screen;
  }

  commandList commands() const {
    commandList shown;
    for (const toolButton& button : bar.buttons())
      shown.push_back(button.command);
    return shown;
  }
  int freeWidth() const {
    return std::accumulate(bar.buttons().begin(), bar.buttons().end(), width,
                           [](int left, const toolButton& b) { return left - b.span; });
  }
  const toolButton& button(std::uint32_t command) const {
    for (const toolButton& b : bar.buttons())
      if (b.command == command)
        return b;
    throw std::out_of_range("no such button");
  }
  void tap(std::uint32_t command) {
    const toolButton& b = button(command);
    bar.tapToolbar(b.left + b.span / 2, 'd');
  }

  template <typename Segment> Segment& add(const char16_t* label = nullptr, bool selected = true) {
    Segment& s = addSegment<Segment>(document, 100, 100, 200, 100);
    if (label)
      s.text = label;
    s.selection = selected ? 1 : 0;
    return s;
  }
  QLineEdit& field() const { return *bar.labelField(); }

  QWidget window;
  commandList posted;
  int repaints = 0;
  toolBar bar{window,
              {[this](std::uint32_t c) { posted.push_back(c); }, [this] { ++repaints; }, {}}};
  schematic document;
  bool clipboard = false;
  toolId tool = toolId::select;
  int width = 240;
  int height = 26;
};

TEST_F(toolBarTest, NothingSelectedOffersSelectShowAreaAndWireOnly) {
  rebuild();
  EXPECT_EQ(commands(), (commandList{commandSelect, commandShowArea, commandWireTool}));
  document.multiSelect = true;
  clipboard = true;
  document.addPrimitive(makeSegment<gpWire>(0, 0, 10, 0));
  rebuild();
  EXPECT_EQ(commands(), (commandList{commandMultiSelect, commandShowArea, commandWireTool,
                                     commandPaste, commandUndo}));
}

TEST_F(toolBarTest, OneObjectOnA240PixelBarGetsFlipsAndRotatesWith18PixelsLeft) {
  add<gpLine>();
  rebuild();
  EXPECT_EQ(commands(), (commandList{commandSelect, commandShowArea, commandWireTool,
                                     commandFlipHorizontal, commandFlipVertical, commandRotateCw,
                                     commandRotateCcw, commandCopy, commandDelete}));
  EXPECT_EQ(freeWidth(), 18);
}

// With a 26-pixel bar the flips need 48 free pixels after the basic buttons and the rotates 48
// after the flips; while the label field is offered, 96 and 120, and the field takes the rest.
TEST_F(toolBarTest, FlipsAndRotatesNeedRoomByTheLabelField) {
  struct room {
    bool labelled;
    int free; // after the basic buttons
    bool flips;
    bool rotates;
  };
  for (const room& c :
       {room{false, 47, false, false}, room{false, 48, true, false}, room{false, 95, true, false},
        room{false, 96, true, true}, room{true, 95, false, false}, room{true, 96, true, false},
        room{true, 167, true, false}, room{true, 168, true, true}}) {
    SCOPED_TRACE(testing::Message() << "labelled " << c.labelled << ", free " << c.free);
    document.primitives.clear();
    rebuild(); // nothing selected: the next object is a new single selection
    if (c.labelled)
      add<gpPin>(u"R1");
    else
      add<gpLine>();
    // Select, Show Area, Wire, Copy, Delete: 126 pixels, or 122 beside the label field.
    width = (c.labelled ? 122 : 126) + c.free;
    rebuild();
    const commandList shown = commands();
    const auto has = [&](std::uint32_t command) {
      return std::count(shown.begin(), shown.end(), command) == 1;
    };
    EXPECT_EQ(has(commandFlipHorizontal) && has(commandFlipVertical), c.flips);
    EXPECT_EQ(has(commandRotateCw) && has(commandRotateCcw), c.rotates);
    EXPECT_EQ(has(labelFieldSlot), c.labelled);
    if (c.labelled) {
      EXPECT_EQ(button(labelFieldSlot).span, c.free - 48 * c.flips - 48 * c.rotates);
    }
  }
}

TEST_F(toolBarTest, LabelFieldTakesAtLeast16Pixels) {
  add<gpPin>(u"R1");
  width = 100;
  rebuild();
  EXPECT_EQ(button(labelFieldSlot).span, 16);
}

TEST_F(toolBarTest, TwoSelectedObjectsDropTheLabelFieldForFlipsAndRotates) {
  add<gpPin>(u"R1");
  rebuild();
  add<gpWire>();
  rebuild();
  EXPECT_EQ(commands(), (commandList{commandSelect, commandShowArea, commandWireTool,
                                     commandFlipHorizontal, commandFlipVertical, commandRotateCw,
                                     commandRotateCcw, commandCopy, commandDelete}));
}

// The field shows the label of the single selected pin; what is typed goes into the pin when it
// is applied, as one edit that Undo takes back, and the field follows the pin's label again.
TEST_F(toolBarTest, SelectedPinLabelIsEditedInTheFieldAndAppliedAsAnUndoableEdit) {
  add<gpPin>(u"R1");
  gpWire& wire = add<gpWire>(u"NET", false);
  rebuild();
  EXPECT_EQ(commands(),
            (commandList{commandSelect, commandShowArea, commandWireTool, labelFieldSlot,
                         commandFlipHorizontal, commandFlipVertical, commandCopy, commandDelete}));
  EXPECT_EQ(field().text(), "R1");
  EXPECT_EQ(field().selectedText(), "R1");
  EXPECT_EQ(button(commandSelect).span, 24);

  field().insert("VCC"); // typing replaces the selected text
  rebuild();             // painting changes nothing
  const auto pinLabel = [&] { return dynamic_cast<gpPin&>(*document.primitives[0]).text; };
  EXPECT_EQ(pinLabel(), u"R1");
  EXPECT_TRUE(document.clean);
  EXPECT_TRUE(bar.applyTypedLabel(document));
  EXPECT_EQ(pinLabel(), u"VCC");
  EXPECT_TRUE(dynamic_cast<gpPin&>(*document.primitives[0]).textDirty);
  EXPECT_FALSE(document.clean);
  EXPECT_FALSE(bar.applyTypedLabel(document)); // nothing new to apply
  ASSERT_TRUE(document.undo());
  EXPECT_EQ(pinLabel(), u"R1");
  document.primitives[0]->selection = 1; // Undo selected none
  rebuild();
  EXPECT_EQ(field().text(), "R1");
  EXPECT_FALSE(bar.applyTypedLabel(document)); // the undone text does not come back
  // A label changed in the object by other means shows in the field too.
  dynamic_cast<gpPin&>(*document.primitives[0]).text = u"R2";
  rebuild();
  EXPECT_EQ(field().text(), "R2");

  document.primitives[0]->selection = 0;
  wire.selection = 1;
  rebuild();
  EXPECT_EQ(field().text(), "NET");
}

TEST_F(toolBarTest, UnchangedLabelLeavesTheDocumentClean) {
  gpPin& pin = add<gpPin>(u"R1");
  rebuild();
  EXPECT_FALSE(bar.applyTypedLabel(document));
  EXPECT_EQ(pin.text, u"R1");
  EXPECT_TRUE(document.clean);
  EXPECT_EQ(document.history.undoCount(), 0u);
}

TEST_F(toolBarTest, PlainLineNeitherFillsNorTakesTheField) {
  gpPin& pin = add<gpPin>(u"R1");
  rebuild();
  pin.selection = 0;
  gpLine& line = add<gpLine>(u"hidden");
  rebuild();
  EXPECT_EQ(field().text(), "R1");
  EXPECT_EQ(commands()[3], labelFieldSlot); // still offered
  field().setText("R7");
  EXPECT_FALSE(bar.applyTypedLabel(document));
  EXPECT_EQ(line.text, u"hidden");
  EXPECT_EQ(pin.text, u"R1");
}

// The field's text belongs to the object it was filled from; another object that took its place
// in the list keeps its own label.
TEST_F(toolBarTest, LabelIsNotWrittenIntoAnObjectThatMovedIntoThePlace) {
  add<gpPin>(u"R1");
  gpPin& next = add<gpPin>(u"R2", false);
  rebuild();
  field().setText("typed");
  document.primitives.erase(document.primitives.begin());
  next.selection = 1;
  EXPECT_FALSE(bar.applyTypedLabel(document));
  EXPECT_EQ(next.text, u"R2");
}

// The pin and text tools show the label their next object takes, with nothing selected; the
// other tools show the field only for a selected object's label.
TEST_F(toolBarTest, ToolsThatLabelWhatTheyDrawShowTheField) {
  field().setText("R4");
  for (const toolId shown : {toolId::pin, toolId::text}) {
    tool = shown;
    draw();
    EXPECT_EQ(commands()[3], labelFieldSlot) << static_cast<int>(shown);
    EXPECT_FALSE(field().isHidden()) << static_cast<int>(shown);
  }
  EXPECT_EQ(field().text(), "R4");
  for (const toolId hidden : {toolId::select, toolId::wire, toolId::line, toolId::showArea}) {
    tool = hidden;
    draw();
    const commandList shown = commands();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), labelFieldSlot), 0) << static_cast<int>(hidden);
    EXPECT_TRUE(field().isHidden()) << static_cast<int>(hidden);
  }
}

// Showing the field never takes the keyboard from the drawing.
TEST_F(toolBarTest, ShowingTheFieldLeavesTheKeyboardWhereItIs) {
  QWidget drawing(&window);
  drawing.setFocusPolicy(Qt::StrongFocus);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  drawing.setFocus();
  add<gpPin>(u"R1");
  draw();
  EXPECT_FALSE(field().isHidden());
  EXPECT_TRUE(drawing.hasFocus());
}

// Each toolbar answers with its own field's text, whatever other toolbars hold.
TEST_F(toolBarTest, EachToolbarTellsItsOwnFieldsText) {
  field().setText("R1");
  toolBar other(window, {});
  other.labelField()->setText("C4");
  EXPECT_EQ(bar.labelFieldText(), u"R1");
  EXPECT_EQ(other.labelFieldText(), u"C4");
}

// The field dies with the widget it lives in; the toolbar then works without it.
TEST_F(toolBarTest, ToolbarOutlivesTheWidgetOfItsField) {
  auto host = std::make_unique<QWidget>();
  toolBar orphan(*host, {});
  host.reset();
  EXPECT_EQ(orphan.labelField(), nullptr);
  EXPECT_EQ(orphan.labelFieldText(), u"");
  add<gpPin>(u"R1");
  orphan.rebuildButtons({document, false, toolId::select, width, height});
  QImage screen(width, height, QImage::Format_RGB32);
  QPainter painter(&screen);
  orphan.drawToolbar(painter, 0, width);
  EXPECT_EQ(screen.pixel(0, 0), 0xFF000000u);
}

TEST_F(toolBarTest, TapsPostTheButtonsCommandOrTheCurrentToolsToggle) {
  struct tapCase {
    toolId tool;
    bool multiSelect;
    std::uint32_t button;
    std::uint32_t posted;
  };
  for (const tapCase& c : {tapCase{toolId::select, false, commandSelect, commandMultiSelect},
                           tapCase{toolId::select, true, commandMultiSelect, commandSelect},
                           tapCase{toolId::wire, false, commandSelect, commandSelect},
                           tapCase{toolId::wire, false, commandWireTool, commandComponent},
                           tapCase{toolId::select, false, commandWireTool, commandWireTool},
                           tapCase{toolId::showArea, false, commandShowArea, commandShowAll},
                           tapCase{toolId::wire, false, commandShowArea, commandShowArea}}) {
    SCOPED_TRACE(testing::Message() << "tool " << static_cast<int>(c.tool) << ", button " << c.button);
    tool = c.tool;
    document.multiSelect = c.multiSelect;
    draw();
    posted.clear();
    repaints = 0;
    tap(c.button);
    EXPECT_EQ(posted, commandList{c.posted});
    EXPECT_EQ(repaints, 1);
  }
}

TEST_F(toolBarTest, TappedButtonIsDrawnPressed) {
  add<gpLine>();
  const QImage before = draw();
  const toolButton copy = button(commandCopy);
  tap(commandCopy);
  const QImage after = draw();
  int shifted = 0;
  int changed = 0;
  for (int y = 2; y < height; ++y)
    for (int x = copy.left + 1; x < copy.left + copy.span; ++x) {
      shifted += after.pixel(x, y) == before.pixel(x - 1, y - 1);
      changed += after.pixel(x, y) != before.pixel(x, y);
    }
  EXPECT_EQ(shifted, (height - 2) * (copy.span - 1));
  EXPECT_GT(changed, 0);
}

TEST_F(toolBarTest, OnlyPenDownOnAButtonActs) {
  add<gpLine>();
  draw();
  const toolButton& copy = button(commandCopy);
  bar.tapToolbar(copy.left + 1, 'm');
  bar.tapToolbar(copy.left + 1, 'u');
  EXPECT_TRUE(posted.empty());
  bar.tapToolbar(copy.left + 1, 'd');
  EXPECT_EQ(posted, commandList{commandCopy});
}

TEST_F(toolBarTest, DeleteAndUndoStandAgainstTheRightEdge) {
  document.addPrimitive(makeSegment<gpLine>(0, 0, 10, 0));
  document.primitives.back()->selection = 1;
  width = 320;
  draw();
  EXPECT_EQ(button(commandUndo).left, width - 25);
  EXPECT_EQ(button(commandDelete).left, width - 50);
  EXPECT_EQ(button(commandCopy).left, 26 * 3 + 24 * 4);
}

TEST_F(toolBarTest, DrawnToolbarHasFaceTopLineToolFrameAndIcons) {
  const int top = 10;
  const QImage screen = draw(top);
  EXPECT_EQ(screen.pixel(0, top - 1), 0xFFFFFFFFu); // above the bar nothing is drawn
  for (int x : {0, 100, width - 1})
    EXPECT_EQ(screen.pixel(x, top), 0xFF000000u) << x;
  EXPECT_EQ(screen.pixel(width - 1, top + height - 1), buttonFace);
  // The Select tool's white frame with its black border.
  const toolButton& select = button(commandSelect);
  EXPECT_EQ(screen.pixel(select.left + 3, top + 2), 0xFF000000u);
  EXPECT_EQ(screen.pixel(select.left + select.span - 4, top + height - 3), 0xFF000000u);
  EXPECT_EQ(screen.pixel(select.left + 4, top + 3), 0xFFFFFFFFu);
  // Show Area's icon is drawn, and the strip's background never shows.
  const toolButton& showArea = button(commandShowArea);
  int ink = 0;
  for (int y = top + 1; y < top + height; ++y)
    for (int x = showArea.left; x < showArea.left + showArea.span; ++x) {
      ink += screen.pixel(x, y) != buttonFace;
      EXPECT_NE(screen.pixel(x, y) & 0xFFFFFF, 0xD4D4D4u);
    }
  EXPECT_GT(ink, 20);
}

// Wide toolbars take the doubled icons when the bar can hold them.
TEST_F(toolBarTest, IconSizeFollowsTheWidthWhereTheBarHoldsIt) {
  struct bar {
    int width, height;
    bool doubled;
  };
  for (const bar& c : {bar{479, 52, false}, bar{480, 52, true}, bar{800, 26, false},
                       bar{800, 49, false}, bar{800, 50, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    width = c.width;
    height = c.height;
    const QImage screen = draw();
    const toolButton& showArea = button(commandShowArea);
    int rows = 0; // the magnifier's height
    for (int y = 1; y < height; ++y) {
      bool ink = false;
      for (int x = showArea.left; x < showArea.left + showArea.span; ++x)
        ink = ink || screen.pixel(x, y) != buttonFace;
      rows += ink;
    }
    EXPECT_EQ(rows > 24, c.doubled) << rows;
  }
}

TEST_F(toolBarTest, LabelFieldIsPlacedOverItsSlotWhileOffered) {
  add<gpPin>(u"R1");
  draw(100);
  const toolButton& slot = button(labelFieldSlot);
  EXPECT_FALSE(field().isHidden());
  EXPECT_EQ(field().geometry(), QRect(slot.left + 4, 104, slot.span - 5, 19));
  EXPECT_FALSE(field().accessibleName().isEmpty());
  document.primitives.back()->selection = 0;
  draw(100);
  EXPECT_TRUE(field().isHidden());
}

TEST_F(toolBarTest, HiddenBarStaysHiddenForOnePaint) {
  add<gpPin>(u"R1");
  draw();
  bar.hideBottomBar();
  EXPECT_TRUE(field().isHidden());
  EXPECT_EQ(repaints, 1);
  bar.hideBottomBar(); // already hidden
  EXPECT_EQ(repaints, 1);
  EXPECT_FALSE(bar.takeBarVisible());
  EXPECT_TRUE(bar.takeBarVisible());
}

} // namespace
