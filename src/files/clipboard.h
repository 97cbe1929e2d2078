#pragma once

#include <cstdint>
#include <memory>

#include "model/editCommand.h"

class schematic;

// Where merged primitives land: the editor's view of the document they go into.
struct mergeView {
  std::int32_t viewWidth = 0;  // pixels
  std::int32_t viewHeight = 0; // pixels
  std::int32_t zoom = 256;     // pixels per document unit × 256
  std::int32_t originX = 0;    // the document point at the view's top-left pixel
  std::int32_t originY = 0;
};

// A new document, named "clipboard", holding clones of the selected primitives with their
// selection, groups and fields. Nothing is recorded for undo, and the number the next new
// document takes is not used up.
std::unique_ptr<schematic> copySelection(const schematic& document);

// Inserts clones of all of source's primitives into document as one undoable step named kind
// (Paste, Merge or Place Component): shifted so
// that the centre of source's drawing lands at the centre of the view in whole grid steps, given
// group numbers that follow the document's own, selected, and on top of the drawing. A source
// without primitives inserts nothing; the document's selection is cleared all the same.
void mergeFrom(schematic& document, const schematic& source, const mergeView& view,
               editKind kind = editKind::paste);
