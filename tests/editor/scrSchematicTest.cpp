#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "base/settingsTable.h"
#include "editor/scrSchematic.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "services/settingsStore.h"
#include "services/workspace.h"
#include "support/firstRunSettings.h"
#include "support/segments.h"
#include "ui/repaint.h"

namespace {

constexpr QRgb gridGrey = 0xFFDEDEDE;
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;

// The editor painted onto a 240 × 300 picture.
class editorPainting : public testing::Test {
protected:
  QImage painted(scrSchematic& editor) {
    QImage picture(240, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    editor.paint(painter, picture.width(), picture.height());
    return picture;
  }
  firstRunSettings settings;
  workspace work;
  schematic document; // grid 16, the first-run grid size
  QWidget client;
};

// At one unit per pixel and grid 16 the origin (9000, 9000) lies half a step before a grid line:
// every cell of 16 pixels has the grid cross of arm 3 at its centre (8, 8).
TEST_F(editorPainting, TheGridCrossSitsAtTheCentreOfEveryCell) {
  scrSchematic editor(work, document, client, [](commandId) {});
  editor.view().setView({9000, 9000, 256});
  const QImage picture = painted(editor);
  for (const auto& [x, y, colour] :
       std::initializer_list<std::tuple<int, int, QRgb>>{{8, 8, gridGrey},
                                                         {11, 8, gridGrey},
                                                         {8, 5, gridGrey},
                                                         {12, 8, white},
                                                         {0, 0, white},
                                                         {24, 40, gridGrey},
                                                         {9, 9, white}})
    EXPECT_EQ(picture.pixel(x, y), colour) << x << ", " << y;
}

// Three wire ends at one point make a black junction dot of 3 units, shown from zoom 43 on (at
// grid 16 the zoom steps by 16: 32 shows none).
TEST_F(editorPainting, JunctionDotsShowFromZoom43) {
  for (const auto& [x1, y1] : {std::pair{9000, 9100}, std::pair{9200, 9100}, std::pair{9100, 9200}})
    addSegment<gpWire>(document, x1, y1, 9100, 9100).color = 0x0000FF;
  document.updateConnectivity();
  ASSERT_EQ(document.junctions.size(), 1u);
  scrSchematic editor(work, document, client, [](commandId) {});
  struct zoomCase {
    int zoom;
    bool dot;
  };
  for (const zoomCase& c : {zoomCase{32, false}, zoomCase{256, true}, zoomCase{512, true}}) {
    editor.view().setView({9000, 9000, c.zoom});
    const QImage picture = painted(editor);
    const QPoint centre(((9100 - editor.view().originX()) * editor.view().zoom()) >> 8,
                        ((9100 - editor.view().originY()) * editor.view().zoom()) >> 8);
    // Beside the red wires, above the junction, only the dot can be black.
    const QPoint besideTheWires = centre + QPoint(2, -2);
    EXPECT_EQ(picture.pixel(besideTheWires) == black, c.dot) << c.zoom;
  }
}

// A change made through the settings reaches an open editor: a new grid size becomes its
// document's grid and a new grid colour its grid, each re-tiled and repainted at once. A closed
// editor hears of nothing.
TEST_F(editorPainting, TheEditorRetilesItsGridWhenTheSettingsChange) {
  int repaints = 0;
  setRepaintHandler(&repaints, [&repaints](bool) { ++repaints; });
  {
    scrSchematic editor(work, document, client, [](commandId) {});
    editor.view().setView({9000, 9000, 256});
    painted(editor);

    int before = repaints;
    programSettings().setNumber(settingGridSize, 3);
    EXPECT_EQ(document.gridSize, 32);
    EXPECT_EQ(repaints, before + 1);
    QImage picture = painted(editor);
    EXPECT_EQ(picture.pixel(16, 16), gridGrey);
    EXPECT_EQ(picture.pixel(8, 8), white);
    EXPECT_EQ(picture.pixel(48, 16), gridGrey);

    before = repaints;
    programSettings().setNumber(settingGridColor, 0x0000FF); // red
    EXPECT_EQ(repaints, before + 1);
    picture = painted(editor);
    EXPECT_EQ(picture.pixel(16, 16), 0xFFFF0000);
  }
  const int closed = repaints;
  programSettings().setNumber(settingGridSize, 1);
  EXPECT_EQ(document.gridSize, 32);
  EXPECT_EQ(repaints, closed);
  releaseRepaintHandler(&repaints);
}

// The paint's pass over the document sums up the selection for the toolbar, culled primitives
// included: the label field follows the only selected pin whether or not it is in view, and
// stays with it while a second one is selected too.
TEST_F(editorPainting, TheToolbarFollowsTheSelectionThePaintFound) {
  gpPin& inView = addSegment<gpPin>(document, 9040, 9040, 9072, 9040);
  inView.text = u"R1";
  gpPin& outOfView = addSegment<gpPin>(document, 1000, 1000, 1032, 1000);
  outOfView.text = u"R2";
  scrSchematic editor(work, document, client, [](commandId) {});
  editor.view().setView({9000, 9000, 256});
  ASSERT_NE(editor.bar().labelField(), nullptr);
  const auto fieldAfterPaint = [&] {
    painted(editor);
    return editor.bar().labelField()->text().toStdU16String();
  };

  inView.selection = selectedWhole;
  EXPECT_EQ(fieldAfterPaint(), u"R1");
  inView.selection = 0;
  outOfView.selection = selectedWhole;
  EXPECT_EQ(fieldAfterPaint(), u"R2");
  inView.selection = selectedWhole; // two: the field is not filled again
  outOfView.text = u"R3";
  EXPECT_EQ(fieldAfterPaint(), u"R2");
  inView.selection = 0; // one again: its label as it reads now
  EXPECT_EQ(fieldAfterPaint(), u"R3");
}

} // namespace
