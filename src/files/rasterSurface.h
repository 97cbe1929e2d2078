#pragma once

#include <cstdint>
#include <span>

#include "model/drawingDevice.h"

// An off-screen picture that a drawing is rendered on and then read back, for the picture
// exports. The platform provides it; the file code stays free of any drawing library.
class rasterSurface {
public:
  virtual ~rasterSurface() = default;

  // Starts a white picture of width × height pixels and returns the device that draws on it,
  // with the device's point (0, 0) at the picture's pixel origin. Nullptr when a picture of that
  // size cannot be had. Starting a picture discards the previous one.
  virtual drawingDevice* beginPicture(int width, int height, devicePoint origin) = 0;
  // Ends drawing: the device that beginPicture returned is gone, and the rows can be read.
  virtual void endPicture() = 0;
  // Row y of the ended picture, 0 the top row: each pixel as its blue, green and red bytes.
  virtual std::span<const std::uint8_t> bgrRow(int y) const = 0;
};
