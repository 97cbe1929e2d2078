#pragma once

#include <cstddef>
#include <string>

#include "model/geometry.h"

class schematic;

// A short text painted beside a point of the drawing, over it: a simulation's value of a net or
// a part. Tags are no part of the document: they are not saved, not exported and not undone.
struct drawingTag {
  docPoint at;           // the drawing point the tag stands beside
  std::u16string text;   // what it shows: "4.73 V"
  std::u16string spoken; // what a screen reader reads for it: "Net OUT: 4.73 V"
  colorRef color = 0;    // its text and frame
};

// What changes with every edit of a document, Undo and Redo included: tags made for one state of
// the drawing are dropped once its stamp differs.
struct documentStamp {
  std::size_t undoSteps = 0;
  std::size_t redoSteps = 0;
  std::size_t primitives = 0;
  bool operator==(const documentStamp&) const = default;
};
documentStamp stampOf(const schematic& document);
