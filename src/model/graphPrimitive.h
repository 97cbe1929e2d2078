#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "geometry.h"
#include "primitivePool.h"

class canvas;

// Selection states besides "not selected" (0) and "selected as a whole" (1).
constexpr std::uint8_t selectedWhole = 1;
constexpr std::uint8_t grabbedBegin = 'b';
constexpr std::uint8_t grabbedEnd = 'e';
constexpr std::uint8_t grabbedRadius = 'p';
constexpr std::uint8_t grabbedVertexBase = 2; // 2 + k: vertex k of an area

// The abstract primitive of a schematic. Kind letters: 'l' line, 'w' wire, 'p' pin, 'c' circle,
// 't' text, 'a' area. The letters of apply: 'M' move by (a, b), 'H' mirror about x = a,
// 'V' mirror about y = b, 'L' and 'R' quarter turns anticlockwise and clockwise about (a, b),
// 'B' bigger, 'S' smaller, 'C' colour a.
class graphPrimitive {
public:
  virtual ~graphPrimitive() = default;
  graphPrimitive& operator=(const graphPrimitive&) = delete;

  // Every primitive lives in the primitive pool; the virtual destructor hands operator delete
  // the size of the whole object.
  static void* operator new(std::size_t size) { return allocatePrimitive(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    releasePrimitive(block, size);
  }

  // Without onlySelected: bounds. With it: none when not selected, otherwise what a selection
  // mark or a redraw of the selection must cover.
  virtual std::optional<docRect> getBounds(bool onlySelected) const;
  virtual std::unique_ptr<graphPrimitive> clone() const = 0;
  virtual void updateBounds() = 0;
  virtual void draw(canvas& c) = 0;
  // Lays out a label whose layout is dirty as draw would, measuring it on c and drawing
  // nothing; the bounds that depend on the label follow. Primitives without a label have none.
  virtual void layOutLabel(canvas&) {}
  // While the primitive is created by a drag: move its creation point to (x, y).
  virtual void dragTo(std::int32_t x, std::int32_t y) = 0;
  // Whether a tap at (x, y) picks the primitive; sets selection accordingly. The caller has
  // already found (x, y) inside bounds widened by the tolerance.
  virtual bool hitTest(std::int32_t x, std::int32_t y, int tolerance) = 0;
  virtual void apply(char op, std::int32_t a, std::int32_t b) = 0;

  // The fields are ordered so that the one-byte ones share a word with the id: a drawing holds
  // millions of primitives, and each word of padding costs megabytes.
  docRect bounds = emptyRect();
  std::int32_t anchorX = 0;
  std::int32_t anchorY = 0;
  colorRef color;
  std::uint32_t group = 0;
  std::uint8_t selection = 0;
  const char kind;

  // The number by which the undo records of its document find the primitive again, unique within
  // the document's list; 0 until a document takes the primitive in (schematic::giveId). A copy
  // keeps it: the copy an edit changes stands for the same primitive.
  std::uint32_t id() const { return id_; }

protected:
  explicit graphPrimitive(char kind);
  graphPrimitive(const graphPrimitive& source) = default;

private:
  friend class schematic;
  std::uint32_t id_ = 0;
};

// Applies 'M', 'H', 'V', 'L' or 'R' with (a, b) to one point; other letters leave it.
void transformPoint(char op, std::int32_t& x, std::int32_t& y, std::int32_t a, std::int32_t b);
