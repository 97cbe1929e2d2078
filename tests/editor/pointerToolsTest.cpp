#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "editor/scrSchematic.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "services/application.h"
#include "services/workspace.h"
#include "support/firstRunSettings.h"
#include "support/segments.h"

namespace {

// An editor at one unit per pixel whose view starts at document (8, 8), the origin nearest (0, 0)
// half a grid step before a grid line: pixel (x, y) is document (x + 8, y + 8).
class pointerTools : public testing::Test {
protected:
  pointerTools() {
    editor.view().setView({0, 0, 256});
    paint();
  }
  void paint() { painted(); }
  QImage painted() {
    QImage picture(480, 720, QImage::Format_RGB32);
    QPainter painter(&picture);
    editor.paint(painter, picture.width(), picture.height());
    return picture;
  }
  // A gesture in document units: down at the first point, moves to the others, up at the last.
  void gesture(toolId tool, std::initializer_list<docPoint> points) {
    work.currentTool = tool;
    const auto at = [](docPoint p) { return std::pair{p.x - 8, p.y - 8}; };
    auto [x, y] = at(*points.begin());
    editor.onPointer(x, y, 'd');
    for (const docPoint& p : points) {
      std::tie(x, y) = at(p);
      editor.onPointer(x, y, 'm');
    }
    editor.onPointer(x, y, 'u');
  }
  template <typename T> T& at(std::size_t k) {
    return dynamic_cast<T&>(*document.primitives.at(k));
  }

  firstRunSettings settings;
  workspace work;
  schematic document;
  QWidget client;
  scrSchematic editor{work, document, client, [](commandId) {}};
};

// Positions snap to the grid; a wobble of less than half a step is a tap, and a tap with a
// creation tool creates nothing.
TEST_F(pointerTools, SnappedPositionsThatDoNotMoveAreATap) {
  gesture(toolId::wire, {{103, 98}, {102, 90}});
  EXPECT_TRUE(document.primitives.empty());
  gesture(toolId::wire, {{103, 98}, {170, 90}});
  ASSERT_EQ(document.primitives.size(), 1u);
  const auto& wire = at<gpWire>(0);
  EXPECT_EQ((docPoint{wire.anchorX, wire.anchorY}), (docPoint{96, 96}));
  EXPECT_EQ((docPoint{wire.endX, wire.endY}), (docPoint{176, 96}));
  EXPECT_FALSE(document.clean);
  EXPECT_EQ(document.history.nextUndo(), editKind::add);
}

TEST_F(pointerTools, ATapWithTheWireToolSelectsTheWireThere) {
  addSegment<gpWire>(document, 96, 96, 176, 96);
  gesture(toolId::wire, {{128, 96}});
  ASSERT_EQ(document.primitives.size(), 1u);
  EXPECT_NE(document.primitives[0]->selection, 0);
}

TEST_F(pointerTools, TheTextToolCreatesATextOnAPlainTap) {
  gesture(toolId::text, {{200, 200}});
  ASSERT_EQ(document.primitives.size(), 1u);
  EXPECT_EQ(document.primitives[0]->kind, 't');
}

// New pins and texts count on from this editor's label field; wires take no label. The field
// keeps its text.
TEST_F(pointerTools, NewPinsAndTextsCountOnFromTheLabelField) {
  editor.bar().labelField()->setText(QStringLiteral("R7"));
  gesture(toolId::pin, {{96, 96}, {160, 96}});
  gesture(toolId::text, {{96, 200}});
  gesture(toolId::wire, {{96, 300}, {160, 300}});
  ASSERT_EQ(document.primitives.size(), 3u);
  EXPECT_EQ(at<gpPin>(0).text, u"R8");
  EXPECT_EQ(at<gpText>(1).text, u"R8");
  EXPECT_FALSE(at<gpWire>(2).text.has_value());
  EXPECT_EQ(editor.bar().labelField()->text(), QStringLiteral("R7"));
}

// Pressing within a grid step of the selection's bounds and dragging moves the selection by the
// snapped drag vector; pressing elsewhere selects what the rectangle holds.
TEST_F(pointerTools, DraggingMovesTheSelectionOrSelectsByRectangle) {
  auto& first = addSegment<gpWire>(document, 96, 96, 176, 96);
  addSegment<gpWire>(document, 96, 304, 176, 304);
  document.updateConnectivity();
  first.selection = selectedWhole;
  gesture(toolId::select, {{180, 100}, {260, 150}});
  const auto& moved = at<gpWire>(0); // an edit puts a changed copy in the list
  EXPECT_EQ((docPoint{moved.anchorX, moved.anchorY}), (docPoint{176, 144}));
  document.selectNone();
  gesture(toolId::select, {{64, 280}, {208, 320}});
  EXPECT_EQ(document.primitives[0]->selection, 0);
  EXPECT_NE(document.primitives[1]->selection, 0);
}

// While a rectangle is dragged out, the paint shows its band over the picture cached when the
// drag began.
TEST_F(pointerTools, ARectangleDragShowsItsBand) {
  work.currentTool = toolId::select;
  editor.onPointer(100, 100, 'd');
  editor.onPointer(200, 150, 'm');
  QImage picture(480, 720, QImage::Format_RGB32);
  {
    QPainter painter(&picture);
    editor.paint(painter, picture.width(), picture.height());
  }
  editor.onPointer(300, 200, 'm');
  {
    QPainter painter(&picture);
    editor.paint(painter, picture.width(), picture.height());
  }
  // Snapped, the band runs from document (112, 112) to (304, 208): its outline covers pixels
  // (104, 104) to (295, 199). Pixels between grid crosses show the background.
  const QRgb background = picture.pixel(250, 180);
  EXPECT_NE(picture.pixel(295, 180), background); // the band's right edge, as it is now
  EXPECT_NE(picture.pixel(250, 104), background); // its top edge
  EXPECT_EQ(picture.pixel(200, 130), background); // the right edge of the band painted before
  editor.onPointer(300, 200, 'u');
}

// At one unit per pixel on a 96-dpi display, Show Area takes a drag of 10 pixels for a tap,
// which zooms out, and one of 20 for a rectangle to zoom to.
TEST_F(pointerTools, ShowAreaTellsATapFromARectangle) {
  gesture(toolId::showArea, {{200, 200}, {210, 210}});
  EXPECT_LT(editor.view().zoom(), 256);
  editor.view().setView({0, 0, 256});
  gesture(toolId::showArea, {{200, 200}, {220, 220}});
  EXPECT_GT(editor.view().zoom(), 256);
}

// Escape in the middle of any tool's drag ends it with nothing done: no primitive, no move, no
// selection, no zoom or pan, and no overlay; the pointer's release afterwards does nothing either.
TEST_F(pointerTools, EscapeCancelsTheDragOfEveryTool) {
  addSegment<gpWire>(document, 96, 96, 176, 96);
  const std::string before = saveRecords(document);
  for (const toolId tool : {toolId::select, toolId::wire, toolId::line, toolId::pin,
                            toolId::circle, toolId::area, toolId::text, toolId::dragView,
                            toolId::showArea}) {
    SCOPED_TRACE(static_cast<int>(tool));
    work.currentTool = tool;
    // Selected for the select tool to drag; the others start from no selection, as their press
    // leaves it.
    const std::uint8_t selection = tool == toolId::select ? selectedWhole : 0;
    document.primitives[0]->selection = selection;
    const ::view shown = editor.view().current();
    const QImage still = painted();
    editor.onPointer(170, 90, 'd'); // on the selected wire
    editor.onPointer(300, 250, 'm');
    if (tool != toolId::dragView && tool != toolId::text) { // the others show the drag
      EXPECT_NE(painted(), still);
    }
    editor.onKeyDown(Qt::Key_Escape);
    EXPECT_EQ(painted(), still);
    editor.onPointer(300, 250, 'u');
    EXPECT_EQ(saveRecords(document), before);
    EXPECT_EQ(document.primitives[0]->selection, selection);
    EXPECT_EQ(editor.view().current(), shown);
  }
}

// A small circuit drawn with the pointer saves as the records a user would expect.
TEST_F(pointerTools, ACircuitDrawnWithThePointerSavesAsItsRecords) {
  gesture(toolId::wire, {{96, 96}, {200, 96}});
  gesture(toolId::wire, {{192, 96}, {192, 200}});
  gesture(toolId::line, {{96, 200}, {150, 250}});
  gesture(toolId::text, {{300, 300}});
  const std::string saved = saveRecords(document);
  EXPECT_EQ(saved.substr(0, saved.find("t;")), "KV5F v1.1.0\n\n"
                                               "w;0;0;96;96;208;96;1:\n"
                                               "w;0;0;192;96;192;208;1:\n"
                                               "l;0;0;96;208;144;256;1;0:\n");
  EXPECT_EQ(saved.substr(saved.find("t;")), "t;0;0;304;304;16;0;0:\n");
}

} // namespace
