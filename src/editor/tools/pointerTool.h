#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/drawingStyle.h"
#include "model/geometry.h"
#include "services/workspace.h"

class QPainter;
class canvas;
class schematic;
class viewport;

// What a pointer tool works on: the document, the editor's view of it, the text of the editor's
// label field, which new pins and texts count on from, the user's drawing choices, which new
// primitives take, and whether a moved selection takes its connected wires along.
struct toolContext {
  schematic& document;
  viewport& view;
  std::function<std::u16string()> labelField;
  std::function<drawingStyle()> style;
  std::function<bool()> wiresFollow;
};

// A pointer tool of the editor: what a pointer-down, its moves and its pointer-up do, what Escape
// does to a drag under way, and what the tool paints over the drawing meanwhile. Points are in
// document units, snapped to the grid when the tool snaps. A press is always followed by a release
// or a cancel before the next press.
class pointerTool {
public:
  explicit pointerTool(toolContext context) : context_(context) {}
  virtual ~pointerTool() = default;
  pointerTool(const pointerTool&) = delete;
  pointerTool& operator=(const pointerTool&) = delete;

  virtual void press(docPoint p) = 0;
  virtual void move(docPoint) {}
  virtual void release(docPoint p) = 0;
  // Ends the drag under way without its effect.
  virtual void cancel() {}
  // Paints what the drag under way shows over the drawing, on the editor's painter and canvas.
  virtual void paintOverlay(QPainter&, canvas&) {}

  // Whether the tool's points are snapped to the grid.
  virtual bool snaps() const { return true; }
  // Whether resting near an edge of the view scrolls it during a drag.
  virtual bool scrollsAtEdges() const { return true; }
  // Whether the pointer's moves wait while the view scrolls at an edge.
  virtual bool waitsWhileScrolling() const { return false; }
  // Whether a double tap on a part opens its properties.
  virtual bool opensPartOnDoubleTap() const { return false; }

protected:
  toolContext context_;
};

// The tool of this id over the context.
std::unique_ptr<pointerTool> makePointerTool(toolId id, toolContext context);
