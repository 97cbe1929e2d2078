#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "geometry.h"

// What the canvas asks of a platform drawing surface. Coordinates here are device pixels.
// Rectangles and ellipses cover left..right-1 and top..bottom-1; a line leaves out its end pixel
// (the canvas adds it); polygons fill by the odd-even rule; text is placed by its top-left corner.

struct devicePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const devicePoint&, const devicePoint&) = default;
};

struct deviceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const deviceRect&, const deviceRect&) = default;
};

struct textExtent {
  int width = 0;
  int height = 0;
};

// Pen styles as the drawing code names them.
enum penStyle : int { penSolid = 0, penDash = 1, penDot = 2, penNull = 5 };

// Drawing objects are platform-neutral descriptions owned by the program-wide caches of the
// canvas; a device turns them into its own objects when they are selected.
struct penObject {
  int deviceWidth = 0;   // 0 draws one pixel wide
  std::uint32_t key = 0; // colour OR style << 24: the cache's key
  int style = penSolid;
  colorRef color = 0;
};

struct fontObject {
  int height = 1; // cell height in pixels
  int angle = 0;  // degrees, anticlockwise on screen
};

struct brushObject {
  colorRef color = 0;
};

class drawingDevice {
public:
  virtual ~drawingDevice() = default;

  // Each select returns the object selected before; nullptr stands for the device's own
  // initial object, and selecting nullptr restores it.
  virtual const penObject* selectPen(const penObject* pen) = 0;
  virtual const fontObject* selectFont(const fontObject* font) = 0;
  virtual const brushObject* selectBrush(const brushObject* brush) = 0;

  virtual void moveTo(devicePoint p) = 0;
  virtual void lineTo(devicePoint p) = 0;
  virtual void setPixel(devicePoint p, colorRef color) = 0;
  virtual void rectangle(const deviceRect& r) = 0;
  virtual void ellipse(const deviceRect& r) = 0;
  virtual void polygon(std::span<const devicePoint> vertices) = 0;
  virtual void textOut(devicePoint topLeft, std::u16string_view text) = 0;
  virtual textExtent measureText(std::u16string_view text) = 0;
  virtual void setClip(const std::optional<deviceRect>& clip) = 0;
  virtual void setTextColor(colorRef color) = 0;
};
