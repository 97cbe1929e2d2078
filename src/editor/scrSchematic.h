#pragma once

#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "drawingTags.h"
#include "services/commandIds.h"
#include "services/settingsStore.h"
#include "tools/pointerTool.h"
#include "ui/screen.h"
#include "ui/toolBar.h"
#include "viewport.h"

class canvas;
class schematic;

// The schematic editor: shows one document through its viewport, paints it with its toolbar
// below, and takes the pointer and the arrow keys. The workspace owns the document; the editor
// only points at it, and reads the workspace's tool, clipboard and window facts. The toolbar's label field lives in client, the widget the editor paints on;
// the toolbar's buttons post their commands through postCommand. It follows the settings: a new
// grid size becomes its document's grid, and any change re-tiles the grid and repaints.
class scrSchematic : public screen {
public:
  scrSchematic(workspace& work, schematic& document, QWidget& client,
               std::function<void(commandId)> postCommand);

  ~scrSchematic() override;

  void paint(QPainter& painter, int width, int height) override;
  // The pointer in the drawing area drives the current tool; below it, the toolbar.
  void onPointer(int x, int y, char action) override;
  // The arrow keys scroll; Escape cancels a drag under way.
  void onKeyDown(int key) override;
  void setAside() override;
  void cancelPointer() override;
  void onLongPress(int x, int y) override;
  // With the Select tools, a double tap on a part selects it whole and posts Part Properties.
  void onDoubleTap(int x, int y) override;
  void onTwoFingers(double centreX, double centreY, double scale, bool finished) override;
  void onWheel(int x, int y, int stepsLeft, int stepsUp, bool zoom) override;
  // Slides the toolbar out until the next repaint but one.
  void hideBottomBar() { toolBar_.hideBottomBar(); }
  // Puts a label typed in the toolbar's field into its object as an undoable edit; every input
  // that may change the selection or write the document calls it first.
  void applyTypedLabel();

  // Tags over the drawing (drawingTags.h) made for the document as stamp madeFor says, shown until
  // the document changes or clearTags. While they show, the drawing area's accessible description
  // reads them, so a screen reader reaches what the picture shows.
  void showTags(std::vector<drawingTag> tags, documentStamp madeFor);
  void clearTags();
  // The tags shown; tags made for an earlier state of the document are dropped first.
  const std::vector<drawingTag>& tags();
  // While a tap handler is set, a tap on the drawing (a press and a release with no drag between)
  // goes to it as a document point instead of to the tool, and long presses and double taps do
  // nothing; the view still pans and zooms. An empty handler gives the taps back to the tool.
  void setTapHandler(std::function<void(docPoint)> handler);
  bool takesTaps() const { return static_cast<bool>(tapHandler_); }

  schematic& document() { return document_; }
  viewport& view() { return view_; }
  toolBar& bar() { return toolBar_; }

private:
  // Pointer input (pointerInput.cpp).
  docPoint documentPoint(int x, int y, bool snapped) const;
  // The tool the user chose, made anew when the choice changed and no drag is under way.
  pointerTool& tool();
  void endDrag();

  // Painting (scrSchematic.cpp).
  void settingsChanged(const std::vector<std::uint32_t>& changed);
  void rebuildGridTile();
  bool paintDrawing(QPainter& painter, canvas& c, std::optional<selectionSummary>& selected);
  void paintOverlays(QPainter& painter, canvas& c);
  void paintTags(QPainter& painter);
  // A pointer event while taps go to the tap handler.
  void tapPointer(int x, int y, char action);
  void paintBackground(QPainter& painter);
  void paintJunctions(canvas& c, const docRect& visible);
  bool paintUnselected(canvas& c, const docRect& visible, selectionSummary& selected);
  void paintSelected(canvas& c, bool anySelected);

  workspace& work_;
  schematic& document_;
  std::function<void(commandId)> postCommand_;
  viewport view_;
  QImage gridTile_; // none while the grid shows no pattern
  toolBar toolBar_;

  std::unique_ptr<pointerTool> tool_;
  toolId toolKind_ = toolId::select; // the choice tool_ was made for
  docPoint pointer_{0, 0};           // the last pointer position, snapped as the tool wants
  bool dragging_ = false;            // between a pointer-down and its pointer-up or cancel
  QImage dragCache_;                 // the drawing area while a drag goes on

  // A two-finger pan and zoom: the view it began at, the document point under the fingers then,
  // and the view it shows now.
  struct pinchGesture {
    ::view start;
    double anchorX, anchorY;
    ::view shown;
  };
  std::optional<pinchGesture> pinch_;
  QTimer autoScroll_; // scrolls the view while a drag rests near an edge
  settingsSubscription settings_;

  QWidget& client_;
  std::vector<drawingTag> tags_;
  documentStamp tagsStamp_;
  std::function<void(docPoint)> tapHandler_;
  std::optional<pixelPoint> tapStart_; // where the press of a tap for the handler came down
};
