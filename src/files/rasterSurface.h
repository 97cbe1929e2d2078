#pragma once

#include <cstdint>
#include <span>

#include "model/drawingDevice.h"

// An off-screen picture that a drawing is rendered on and then read back, for the picture
// exports. The platform provides it; the file code stays free of any drawing library. A big
// picture is drawn in bands of rows, one band at a time, so that only a band is ever held.
class rasterSurface {
public:
  virtual ~rasterSurface() = default;

  // Starts rows firstRow to firstRow + rows - 1 of a white picture of width × height pixels and
  // returns the device that draws on it, with the device's point (0, 0) at the picture's pixel
  // origin. Drawing reaches only those rows, and is otherwise done exactly as on the whole
  // picture, so that bands drawn one by one make the same pixels as the picture drawn whole.
  // Nullptr when the band cannot be had. Starting a band discards the previous one.
  virtual drawingDevice* beginBand(int width, int height, devicePoint origin, int firstRow,
                                   int rows) = 0;
  // Ends drawing: the device that beginBand returned is gone, and the band's rows can be read.
  virtual void endBand() = 0;
  // Row y of the picture, one of the ended band's rows: each pixel as its blue, green and red
  // bytes. Empty for any other row. The bytes stay valid until the next call on the surface.
  virtual std::span<const std::uint8_t> bgrRow(int y) const = 0;
};
