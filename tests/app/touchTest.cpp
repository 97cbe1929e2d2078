#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTouchEvent>

#include "app/mainWindow.h"
#include "editor/scrSchematic.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "screens/partProperties.h"
#include "services/application.h"
#include "services/commandIds.h"
#include "services/workspace.h"
#include "support/firstRunSettings.h"
#include "support/segments.h"
#include "ui/clientArea.h"

namespace {

// A window on one empty document at one unit per pixel, driven by fingers on a touch screen.
class touch : public testing::Test {
protected:
  void SetUp() override {
    application().instance = programResources();
    work.documents.push_back(std::make_unique<schematic>());
    work.document = work.documents.back().get();
    window.resize(480, 720);
    window.replaceEditorScreen();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.client().renderNow();
    editor().view().setView({0, 0, 256});
  }
  scrSchematic& editor() { return *window.editor(); }
  schematic& document() { return *work.document; }
  // Touches on the window; its client area starts at the window's top-left corner.
  QTest::QTouchEventSequence fingers() { return QTest::touchEvent(window.windowHandle(), screen); }

  firstRunSettings settings;
  // One touch screen for the whole run: Qt keeps a device registered while it exists.
  static QPointingDevice* touchScreen() {
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
  }
  QPointingDevice* screen = touchScreen();
  workspace work;
  mainWindow window{work};
};

TEST_F(touch, OneFingerDrawsAsThePenDoes) {
  work.currentTool = toolId::wire;
  fingers().press(0, {88, 88});
  fingers().move(0, {188, 88});
  fingers().release(0, {188, 88});
  ASSERT_EQ(document().primitives.size(), 1u);
  EXPECT_EQ(document().primitives[0]->kind, 'w');
}

// A tap in the drawing takes the keyboard from the toolbar's label field, as a click does, and
// the field's text is applied before the tap changes the selection.
TEST_F(touch, ATapGivesTheKeyboardToTheDrawing) {
  addSegment<gpPin>(document(), 96, 96, 176, 96).text = u"R1";
  document().primitives[0]->selection = selectedWhole;
  work.currentTool = toolId::select;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  work.menuBarHeight = 30; // the fixture reset what the window measured
  window.client().renderNow();
  QLineEdit* field = editor().bar().labelField();
  ASSERT_FALSE(field->isHidden());
  field->setFocus();
  field->setText(QStringLiteral("R5"));
  fingers().press(0, {300, 400});
  fingers().release(0, {300, 400});
  EXPECT_TRUE(window.client().hasFocus());
  EXPECT_EQ(dynamic_cast<const gpPin&>(*document().primitives[0]).text, u"R5");
  EXPECT_EQ(document().primitives[0]->selection, 0);
}

// Fingers moving apart zoom about the point between them, which stays where it was; the view the
// gesture left is recorded once.
TEST_F(touch, TwoFingersPinchToZoomAboutTheirCentre) {
  const std::size_t history = editor().view().history().size();
  const docPoint underFingers = editor().view().toDocument({200, 300});
  fingers().press(0, {150, 300}).press(1, {250, 300});
  fingers().move(0, {100, 300}).move(1, {300, 300});
  fingers().release(0, {100, 300}).release(1, {300, 300});
  EXPECT_EQ(editor().view().zoom(), 512);
  const docPoint stillUnderFingers = editor().view().toDocument({200, 300});
  EXPECT_NEAR(stillUnderFingers.x, underFingers.x, 16);
  EXPECT_NEAR(stillUnderFingers.y, underFingers.y, 16);
  EXPECT_EQ(editor().view().history().size(), history + 1);
}

TEST_F(touch, ASecondFingerAbandonsTheWireTheFirstBegan) {
  work.currentTool = toolId::wire;
  fingers().press(0, {88, 88});
  fingers().move(0, {188, 88});
  fingers().move(0, {188, 88}).press(1, {300, 300});
  fingers().release(0, {188, 88}).release(1, {300, 300});
  EXPECT_TRUE(document().primitives.empty());
}

// A finger dragging a part takes its wire along, as the mouse does.
TEST_F(touch, OneFingerDragsAPartWithItsWire) {
  addSegment<gpWire>(document(), 96, 96, 128, 96);
  addSegment<gpPin>(document(), 144, 96, 128, 96).group = 1;
  addSegment<gpLine>(document(), 144, 96, 176, 96).group = 1;
  for (auto& p : document().primitives)
    p->selection = p->group == 1 ? selectedWhole : 0;
  work.currentTool = toolId::select;
  work.shiftHeld = true; // as a mouse drag with Shift left it: a finger holds no Shift
  const auto at = [this](std::int32_t x, std::int32_t y) {
    const pixelPoint p = editor().view().toPixel({x, y});
    return QPoint(p.x, p.y);
  };
  fingers().press(0, at(160, 96));
  fingers().move(0, at(160, 80));
  fingers().move(0, at(160, 64));
  fingers().release(0, at(160, 64));
  ASSERT_EQ(document().primitives.size(), 4u);
  const auto& bend = static_cast<const gpLineAbs&>(*document().primitives.back());
  EXPECT_EQ((docPoint{bend.anchorX, bend.anchorY}), (docPoint{128, 96}));
  EXPECT_EQ((docPoint{bend.endX, bend.endY}), (docPoint{128, 64}));
}

// A finger held still adds what lies under it to the selection, as Multi-Select's tap does.
TEST_F(touch, ALongPressAddsToTheSelection) {
  addSegment<gpWire>(document(), 96, 96, 176, 96).selection = selectedWhole;
  addSegment<gpWire>(document(), 96, 304, 176, 304);
  document().updateConnectivity();
  work.currentTool = toolId::select;
  fingers().press(0, {120, 296}); // document (120, 304), on the second wire
  QTest::qWait(700);
  fingers().release(0, {120, 296});
  EXPECT_NE(document().primitives[0]->selection, 0);
  EXPECT_NE(document().primitives[1]->selection, 0);
  EXPECT_FALSE(document().multiSelect);
}

// A double tap, by mouse or by finger, on a part opens its properties with the Select tool; on
// anything else, or with another tool, the taps do only what taps do.
class doubleTap : public touch {
protected:
  void SetUp() override {
    touch::SetUp();
    // R1 in group 1 across (100, 100) to (164, 100); a line of no part below it.
    loadDocument(document(), "KV5F v1.1.0\n\n"
                             "p;0;1;116;100;100;100;1:\np;0;1;148;100;164;100;1:\n"
                             "l;0;1;116;100;148;100;1;0:\n"
                             "t;0;1;132;84;14;0;9:R1\nt;0;1;132;104;12;0;1:10k\n"
                             "l;0;0;100;300;164;300;1;0:\n");
    window.client().renderNow();
  }
  void mouse(QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, window.client().mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window.client(), &event);
  }
  void doubleClick(QPoint at) {
    mouse(QEvent::MouseButtonPress, at);
    mouse(QEvent::MouseButtonRelease, at);
    mouse(QEvent::MouseButtonDblClick, at);
    mouse(QEvent::MouseButtonRelease, at);
    QCoreApplication::processEvents();
  }
  // A finger's tap at a given time in milliseconds, as the touch screen stamps it.
  void tap(QPoint at, quint64 milliseconds) {
    for (const auto type : {QEvent::TouchBegin, QEvent::TouchEnd}) {
      QEventPoint point(0,
                        type == QEvent::TouchBegin ? QEventPoint::State::Pressed
                                                   : QEventPoint::State::Released,
                        at, window.client().mapToGlobal(at));
      QTouchEvent event(type, screen, Qt::NoModifier, {point});
      event.setTimestamp(milliseconds);
      QCoreApplication::sendEvent(&window.client(), &event);
    }
    QCoreApplication::processEvents();
  }
  partProperties* shown() { return dynamic_cast<partProperties*>(window.screens().active()); }
};

TEST_F(doubleTap, OnAPartOpensItsPropertiesWithThePartSelected) {
  for (const bool finger : {false, true}) {
    work.currentTool = toolId::select;
    if (finger) {
      tap({132, 101}, 10000);
      tap({134, 99}, 10200);
    } else {
      doubleClick({132, 101});
    }
    ASSERT_NE(shown(), nullptr) << finger;
    EXPECT_EQ(shown()->fields().at(0)->text(), "R1");
    for (const auto& p : document().primitives)
      EXPECT_EQ(p->selection != 0, p->group == 1) << finger;
    window.runCommand(commandClose);
    ASSERT_EQ(window.screens().active(), window.editor());
  }
}

TEST_F(doubleTap, ElsewhereOrSlowOrWithAnotherToolItDoesWhatTapsDo) {
  work.currentTool = toolId::select;
  doubleClick({132, 301}); // the line of no part: selected by the taps
  EXPECT_EQ(shown(), nullptr);
  EXPECT_NE(document().primitives.back()->selection, 0);
  tap({132, 101}, 10000);
  tap({132, 101}, 20000); // too slow for a double tap
  EXPECT_EQ(shown(), nullptr);
  tap({132, 101}, 30000);
  tap({200, 101}, 30100); // too far from the first tap
  EXPECT_EQ(shown(), nullptr);
  work.currentTool = toolId::line;
  doubleClick({132, 101});
  EXPECT_EQ(shown(), nullptr);
}

} // namespace
