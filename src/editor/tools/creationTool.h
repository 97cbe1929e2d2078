#pragma once

#include <memory>

#include "pointerTool.h"

class graphPrimitive;

// The tools that draw a primitive: wire, line, pin, circle, area and text, which differ only in
// the primitive they make. A press starts the primitive at the point (a pin or a text labelled
// from the label field, its number counted up), moves drag its creation point, and the release
// adds it to the document as one undoable step; a tap adds a text, and with the other kinds
// selects what lies under it instead. The overlay is the primitive so far.
class creationTool : public pointerTool {
public:
  creationTool(toolContext context, toolId kind);
  ~creationTool() override;

  void press(docPoint p) override;
  void move(docPoint p) override;
  void release(docPoint p) override;
  void cancel() override;
  void paintOverlay(QPainter& painter, canvas& c) override;

private:
  toolId kind_;
  docPoint down_{0, 0};
  std::unique_ptr<graphPrimitive> creating_;
};
