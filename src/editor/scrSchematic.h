#pragma once

#include <QImage>
#include <QTimer>

#include "ui/screen.h"
#include "viewport.h"

class canvas;
class schematic;

// The schematic editor: shows one document through its viewport, paints it, and takes the
// pointer and the arrow keys. The main window owns the document; the editor only points at it.
class scrSchematic : public screen {
public:
  explicit scrSchematic(schematic& document);

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int x, int y, char action) override;
  void onKeyDown(int key) override;

  schematic& document() { return document_; }
  viewport& view() { return view_; }

private:
  void rebuildGridTile();
  void paintBackground(QPainter& painter);
  void paintJunctions(canvas& c, const docRect& visible);
  void paintPrimitives(canvas& c, const docRect& visible);

  schematic& document_;
  viewport view_;
  QImage gridTile_; // none while the grid shows no pattern
  bool barVisible_ = true;
  QTimer autoScroll_; // scrolls the view while a drag rests near an edge
};
