#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "drawingDevice.h"
#include "drawingStyle.h"
#include "geometry.h"

// Half the width of an open end's cross, in document units.
constexpr std::int32_t openEndCrossArm = 3;

// The drawing context that primitives draw on in document units. It maps document points to
// device pixels with its scale (device pixels per document unit times 256) and origin (the
// document point shown at the device's (0, 0)), and selects pens and fonts from the program-wide
// caches. Brushes are not saved by the canvas: whoever selects a brush puts the old one back.
class canvas {
public:
  canvas(drawingDevice& device, int scale, int originX, int originY,
         std::optional<deviceRect> clip = std::nullopt);
  ~canvas();
  canvas(const canvas&) = delete;
  canvas& operator=(const canvas&) = delete;

  int scale() const { return scale_; }
  // The colour selected primitives and their handles are drawn in.
  colorRef selectionColor() const { return selectionColor_; }
  void setSelectionColor(colorRef color) { selectionColor_ = color; }
  int originX() const { return originX_; }
  int originY() const { return originY_; }
  drawingDevice& device() { return device_; }

  // Takes 64-bit values so that a caller's offset from a document point cannot overflow.
  devicePoint map(std::int64_t x, std::int64_t y) const;
  int mapLength(std::int32_t length) const;

  void selectPen(int style, int width, colorRef color);
  void selectFont(int size, int angle);

  void canvasMoveTo(std::int32_t x, std::int32_t y);
  // Draws to (x, y) and includes the end pixel, in the colour of the last selected pen.
  void canvasLineTo(std::int32_t x, std::int32_t y);
  // The two diagonals of the square of ±3 units around (x, y), far ends included; nothing at
  // scales where 3 units are less than a pixel.
  void drawCross(std::int32_t x, std::int32_t y);
  // A plus sign of ±3 units around (x, y), the mark of a selected primitive's centre or anchor.
  void drawPlus(std::int32_t x, std::int32_t y);
  // A square around (x, y) of half-size extra units plus three device pixels.
  void drawHandle(std::int32_t x, std::int32_t y, int extra);
  void drawRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // A filled polygon. Only what shows within the visible area (or else the clip) is kept exact:
  // corners far beyond it that cannot change a pixel there are left out, and so are the corners
  // inside a long run on one pixel column or row that change no pixel anywhere. A polygon whose
  // edges would cross rows of the picture (or else the clip) millions of times over is drawn
  // with fewer of its corners, the same for every band of the picture.
  void drawPolygon(std::span<const docPoint> vertices);
  // A circle, or the part of it that the cuts keep: clipX > 0 keeps the left part, < 0 the
  // right part, clipY > 0 the upper part, < 0 the lower part; ±50 is half, ±100 the whole.
  void drawCircle(std::int32_t x, std::int32_t y, std::int32_t r, int clipX, int clipY);
  // The extent of text in the selected font, in document units. A drawing repeats a few label
  // texts many times over, so the canvas remembers the extents it measured in each font.
  textExtent canvasTextExtent(std::u16string_view text);
  // Draws text with its top-left corner at (x, y) in the selected font.
  void canvasText(std::int32_t x, std::int32_t y, std::u16string_view text);

  // The device rectangle whose pixels matter, when the device shows one band of a bigger
  // picture; drawing outside it may be simplified. Picture is the whole picture's rectangle.
  void setVisibleArea(const deviceRect& area, const deviceRect& picture);

  // Puts back the pen and font that were selected before this canvas selected its own.
  void releaseCanvas();

private:
  void lineToIncludingEnd(devicePoint end);

  drawingDevice& device_;
  std::optional<const penObject*> savedPen_;
  std::optional<const fontObject*> savedFont_;
  std::int32_t originX_;
  std::int32_t originY_;
  std::optional<deviceRect> clip_;
  std::optional<deviceRect> visibleArea_;
  std::optional<deviceRect> pictureArea_;
  colorRef penColor_ = 0;
  // The pens this canvas selected last: a drawing goes back and forth between a few pens, and a
  // look at these is cheaper than one at the program's cache.
  struct recentPen {
    int deviceWidth = -1;
    int style = 0;
    colorRef color = 0;
    const penObject* pen = nullptr;
  };
  std::array<recentPen, 4> recentPens_{};
  std::size_t nextRecentPen_ = 0;
  int scale_;
  colorRef selectionColor_ = defaultSelectionColor;
  // The extents measured in pixels, by the font this canvas selected and the text; at most
  // measuredTextsKept of them, so that a drawing of ever different texts costs no more memory.
  struct measuredText {
    const fontObject* font;
    std::u16string text;
    bool operator==(const measuredText&) const = default;
  };
  struct measuredTextHash {
    std::size_t operator()(const measuredText& m) const;
  };
  static constexpr std::size_t measuredTextsKept = 4096;
  const fontObject* selectedFont_ = nullptr;
  std::unordered_map<measuredText, textExtent, measuredTextHash> measured_;
};

// Selects the cached solid brush of this colour and returns the brush selected before, which the
// caller selects again when done.
const brushObject* selectBrush(drawingDevice& device, colorRef color);
