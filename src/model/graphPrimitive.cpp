/*
 * Supplies the default bounds query and the point arithmetic by which primitives are moved,
 * mirrored and turned.
 */
#include "graphPrimitive.h"


graphPrimitive::graphPrimitive(char kind)
    : color(0), kind(kind) {}

std::optional<docRect> graphPrimitive::getBounds(bool onlySelected) const {
  if (onlySelected && selection == 0)
    return std::nullopt;
  return bounds;
}

void transformPoint(char op, std::int32_t& x, std::int32_t& y, std::int32_t a, std::int32_t b) {
  // 64-bit intermediates: coordinates read from a file may lie anywhere in the 32-bit range.
  const std::int64_t px = x, py = y, ca = a, cb = b;
  switch (op) {
  case 'M':
    x = saturate32(px + ca);
    y = saturate32(py + cb);
    break;
  case 'H':
    x = saturate32(2 * ca - px);
    break;
  case 'V':
    y = saturate32(2 * cb - py);
    break;
  case 'L':
    // Both lines read the copies px and py, because x is overwritten first. About (10, 10), 'L'
    // takes (15, 10) to (10, 5), and 'R' takes it back.
    x = saturate32(ca + (py - cb));
    y = saturate32(cb - (px - ca));
    break;
  case 'R':
    x = saturate32(ca - (py - cb));
    y = saturate32(cb + (px - ca));
    break;
  default:
    break;
  }
}
