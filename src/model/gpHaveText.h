#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geometry.h"

class canvas;

// Alignment flags of a label: how its text stands against the anchor point.
constexpr std::uint8_t alignCentreX = 1; // centred horizontally
constexpr std::uint8_t alignRight = 2;   // ends at the anchor
constexpr std::uint8_t alignCentreY = 4; // centred vertically
constexpr std::uint8_t alignBottom = 8;  // stands on the anchor

// The text label carried by segments and texts. Its layout (textX to textRect) is measured only
// when textDirty is set, so a label costs one measurement per change, not one per paint.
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

  std::int32_t textX = 0;
  std::int32_t textY = 0;
  std::int32_t textWidth = 0;
  std::int32_t textHeight = 0;
  docRect textRect = emptyRect();
  std::optional<std::u16string> text; // none for a label that was never given one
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
  void layOut(std::int32_t ax, std::int32_t ay); // from textWidth and textHeight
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
