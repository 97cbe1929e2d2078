#pragma once

#include <QImage>
#include <functional>

#include "gridPattern.h"
#include "model/geometry.h"
#include "ui/screen.h"

class canvas;
class schematic;

// The schematic editor: shows one document through its view and paints it, and takes the pointer
// and the arrow keys. The main window owns the document; the editor only points at it.
class scrSchematic : public screen {
public:
  explicit scrSchematic(schematic& document);

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int x, int y, char action) override;

  schematic& document() { return document_; }
  int zoom() const { return zoom_; }
  docPoint origin() const { return {originX_, originY_}; }

  // Fits the bounds of all primitives, or of the selected ones, into the drawing area.
  void showAll();
  void showSelected();

private:
  void fitRect(const std::optional<docRect>& r);
  void setView(int zoom, std::int32_t originX, std::int32_t originY);
  void paintBackground(QPainter& painter);
  void paintJunctions(canvas& c, const docRect& visible);
  void paintPrimitives(canvas& c, const docRect& visible);

  schematic& document_;
  int zoom_ = 256;
  std::int32_t originX_ = 9000;
  std::int32_t originY_ = 9000;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  gridPattern grid_;
  QImage gridTile_;
};
