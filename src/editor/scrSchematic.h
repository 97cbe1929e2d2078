#pragma once

#include <QImage>
#include <QTimer>

#include "services/commandIds.h"
#include "ui/screen.h"
#include "ui/toolBar.h"
#include "viewport.h"

class canvas;
class schematic;

// The schematic editor: shows one document through its viewport, paints it with its toolbar
// below, and takes the pointer and the arrow keys. The main window owns the document; the editor
// only points at it. The toolbar's label field lives in client, the widget the editor paints on;
// the toolbar's buttons post their commands through postCommand.
class scrSchematic : public screen {
public:
  scrSchematic(schematic& document, QWidget& client, std::function<void(commandId)> postCommand);

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int x, int y, char action) override;
  void onKeyDown(int key) override;
  void setAside() override;
  // Slides the toolbar out until the next repaint but one.
  void hideBottomBar() { toolBar_.hideBottomBar(); }

  schematic& document() { return document_; }
  viewport& view() { return view_; }
  toolBar& bar() { return toolBar_; }

private:
  void rebuildGridTile();
  void paintBackground(QPainter& painter);
  void paintJunctions(canvas& c, const docRect& visible);
  bool paintUnselected(canvas& c, const docRect& visible);
  void paintSelected(canvas& c);

  schematic& document_;
  viewport view_;
  QImage gridTile_; // none while the grid shows no pattern
  toolBar toolBar_;
  QTimer autoScroll_; // scrolls the view while a drag rests near an edge
};
