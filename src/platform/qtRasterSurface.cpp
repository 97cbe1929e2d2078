#include "qtRasterSurface.h"

qtRasterSurface::~qtRasterSurface() { endPicture(); }

drawingDevice* qtRasterSurface::beginPicture(int width, int height, devicePoint origin) {
  endPicture();
  image_ = QImage();
  if (width <= 0 || height <= 0)
    return nullptr;
  // Drawn in 32 bits, the format Qt's raster engine paints fastest, and converted once at the end.
  image_ = QImage(width, height, QImage::Format_RGB32);
  if (image_.isNull())
    return nullptr;
  image_.fill(Qt::white);
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->translate(origin.x, origin.y);
  device_ = std::make_unique<qtPainterDevice>(*painter_);
  return device_.get();
}

void qtRasterSurface::endPicture() {
  if (!painter_)
    return;
  device_.reset();
  painter_.reset();
  // Qt's BGR888 keeps each pixel as blue, green and red bytes, the order of a BMP file's rows.
  image_ = image_.convertToFormat(QImage::Format_BGR888);
}

std::span<const std::uint8_t> qtRasterSurface::bgrRow(int y) const {
  // Nothing for a picture that could not be converted (out of memory) or a row outside it.
  if (image_.isNull() || y < 0 || y >= image_.height())
    return {};
  return {image_.constScanLine(y), static_cast<std::size_t>(image_.width()) * 3};
}
