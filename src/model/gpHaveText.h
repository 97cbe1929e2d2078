#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geometry.h"
#include "primitivePool.h"

class canvas;

// Alignment flags of a label: how its text stands against the anchor point.
constexpr std::uint8_t alignCentreX = 1; // centred horizontally
constexpr std::uint8_t alignRight = 2;   // ends at the anchor
constexpr std::uint8_t alignCentreY = 4; // centred vertically
constexpr std::uint8_t alignBottom = 8;  // stands on the anchor

// Where a measured label stands: the point its text is drawn from, the text's extent, and the
// rectangle the text covers.
struct labelPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  docRect rect = emptyRect();

  friend bool operator==(const labelPlacement&, const labelPlacement&) = default;
};

// The text of a label, read as a std::optional of the text (none for a label that was never given
// one), and the layout measured for it. Both live in a block of their own that a label gets only
// when it has text to keep or a layout is measured for it: the wires that make up most of a large
// drawing have an empty label or none, and carry no more than this pointer.
class labelText {
public:
  labelText() = default;
  // A copy keeps the text and starts with a fresh layout.
  labelText(const labelText& source);
  labelText& operator=(const labelText&) = delete;
  ~labelText() { release(); }

  // Gives the label this text, or none; a label that keeps text keeps its layout as well, which
  // the owner marks dirty when the change matters.
  labelText& operator=(std::optional<std::u16string> text);

  bool has_value() const { return block_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const std::u16string& operator*() const { return block_->text; }
  const std::u16string* operator->() const { return &block_->text; }
  std::u16string value_or(std::u16string fallback) const {
    return block_ ? block_->text : std::move(fallback);
  }
  friend bool operator==(const labelText& label, std::u16string_view text) {
    return label && *label == text;
  }

  // The layout last measured; a fresh one while none was.
  const labelPlacement& layout() const { return block_ ? block_->layout : freshLayout_; }
  // The layout to measure into, of this label's own; only for a label that has text (possibly
  // empty).
  labelPlacement& layoutToMeasure();

private:
  struct block {
    // Blocks live among the primitives in the primitive pool.
    static void* operator new(std::size_t size) { return allocatePrimitive(size); }
    static void operator delete(void* b, std::size_t size) noexcept { releasePrimitive(b, size); }
    std::u16string text;
    labelPlacement layout;
  };
  bool ownsBlock() const { return block_ != nullptr && block_ != &emptyText(); }
  void release();

  static constexpr labelPlacement freshLayout_{};
  // The block that every label with an empty text and a fresh layout shares; never written. Made
  // at its first use, so that labels made while the program starts find it made.
  static block& emptyText() {
    static block shared;
    return shared;
  }
  // None, emptyText(), or a block of this label's own.
  block* block_ = nullptr;
};

// The text label carried by segments and texts. Its layout (text.layout()) is measured only when
// textDirty is set, so a label costs one measurement per change, not one per paint.
class gpHaveText {
public:
  explicit gpHaveText(std::uint8_t align);
  // A copy keeps the text and its attributes and starts with a fresh layout.
  gpHaveText(const gpHaveText& source);
  gpHaveText& operator=(const gpHaveText&) = delete;

  // Lays the label out when its layout is dirty and draws it around the anchor (ax, ay) in the
  // canvas's current text colour. A non-zero autoNumber replaces the first '?' of the text.
  void drawLabel(canvas& c, std::uint32_t autoNumber, std::int32_t ax, std::int32_t ay);
  // Lays the label out around (ax, ay) when its layout is dirty, measuring what drawLabel would
  // show in the font drawLabel would select, and draws nothing.
  void measureLabel(canvas& c, std::uint32_t autoNumber, std::int32_t ax, std::int32_t ay);

  labelText text;
  std::int32_t textSize = 16;
  std::int32_t textAngle = 0; // degrees, anticlockwise on screen
  // The one-byte fields last, where a segment's own one-byte fields can follow them.
  std::uint8_t textAlign;
  bool textDirty = true;

protected:
  ~gpHaveText() = default;

private:
  // The size the label is drawn and measured in: the size it keeps, but no larger than the whole
  // drawing space, so that a damaged file's huge size cannot make a picture of millions of pixels.
  std::int32_t shownTextSize() const;
  void fit(canvas& c, std::u16string_view shown, std::int32_t ax, std::int32_t ay);
  void layOut(std::int32_t ax, std::int32_t ay); // from the layout's width and height
};

// The longest text a label shows, about a page; a longer one is shown cut, with an ellipsis.
constexpr std::size_t longestShownLabel = 3000;
// The largest text size a label is drawn in: a letter as tall as the whole drawing space.
constexpr std::int32_t largestShownTextSize = drawingSpaceSize;

// The text a label shows: its first '?' replaced by the decimal autoNumber when that is not 0, and
// only the first longestShownLabel characters of a longer text, followed by an ellipsis.
std::u16string shownLabelText(const std::u16string& text, std::uint32_t autoNumber);

// An angle in degrees brought into 0..359.
int normalizedAngle(std::int32_t angle);
