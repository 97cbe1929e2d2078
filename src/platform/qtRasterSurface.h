#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "files/rasterSurface.h"
#include "qtPainterDevice.h"

// The off-screen picture of the picture exports: a QImage drawn on through the QPainter device,
// and read back row by row straight from the image's memory.
class qtRasterSurface : public rasterSurface {
public:
  qtRasterSurface() = default;
  ~qtRasterSurface() override;
  qtRasterSurface(const qtRasterSurface&) = delete;
  qtRasterSurface& operator=(const qtRasterSurface&) = delete;

  drawingDevice* beginPicture(int width, int height, devicePoint origin) override;
  void endPicture() override;
  std::span<const std::uint8_t> bgrRow(int y) const override;

private:
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<qtPainterDevice> device_;
};
