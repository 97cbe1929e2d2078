#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Document geometry: signed 32-bit units, x to the right, y downwards, the drawing space 0..18000
// on both axes. Colours are 0x00BBGGRR, red in the low byte.

using colorRef = std::uint32_t;

constexpr std::int32_t drawingSpaceSize = 18000;

struct docRect {
  std::int32_t left = drawingSpaceSize;
  std::int32_t top = drawingSpaceSize;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend bool operator==(const docRect&, const docRect&) = default;
};

// The start of every bounds accumulation: left and top at the upper limit, right and bottom at 0.
// A rectangle whose right is below its left (or bottom above top) is not known yet.
constexpr docRect emptyRect() { return {}; }

// Widens r to take in the point (x, y).
constexpr void includePoint(docRect& r, std::int32_t x, std::int32_t y) {
  r.left = std::min(r.left, x);
  r.top = std::min(r.top, y);
  r.right = std::max(r.right, x);
  r.bottom = std::max(r.bottom, y);
}

// Values read from files can sit anywhere in the 32-bit range; geometry that adds margins or
// offsets to them is done in 64 bits and brought back here instead of overflowing.
constexpr std::int32_t saturate32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Halves rounded toward minus infinity, as the midpoint of a segment is taken.
constexpr std::int32_t floorHalf(std::int64_t v) { return saturate32(v >> 1); }

struct docPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const docPoint&, const docPoint&) = default;
};

// A size on the screen, in pixels.
struct pixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The square of half-size `half` around (x, y): the rectangle a grabbed handle covers.
constexpr docRect squareAround(std::int32_t x, std::int32_t y, std::int32_t half) {
  return {saturate32(std::int64_t{x} - half), saturate32(std::int64_t{y} - half),
          saturate32(std::int64_t{x} + half), saturate32(std::int64_t{y} + half)};
}

// Distance between two points, in double precision from the integer coordinates.
inline double pointDistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}
