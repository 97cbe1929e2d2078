#pragma once

#include <cstdint>
#include <string>

#include "model/gpCircle.h"
#include "model/gpText.h"

// A circle with its cuts, its pen width and its bounds computed, as the tests build drawings.
inline gpCircle circleAt(std::int32_t x, std::int32_t y, std::int32_t radius, int clipX = 0,
                         int clipY = 0, std::int32_t width = 1) {
  gpCircle c(x, y);
  c.radius = radius;
  c.width = width;
  c.clipX = static_cast<std::int8_t>(clipX);
  c.clipY = static_cast<std::int8_t>(clipY);
  c.updateBounds();
  return c;
}

// A text as the file loader makes it, with its string, angle and alignment; not laid out yet.
inline gpText textAt(std::int32_t x, std::int32_t y, std::u16string content, std::int32_t angle = 0,
                     std::uint8_t align = 0) {
  gpText t;
  t.anchorX = x;
  t.anchorY = y;
  t.text = std::move(content);
  t.textAngle = angle;
  t.textAlign = align;
  return t;
}
