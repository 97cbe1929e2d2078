#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/rasterSurface.h"
#include "qtPainterDevice.h"

// The off-screen picture of the picture exports: a QImage of the whole picture drawn on through
// the QPainter device, clipped to the band. Qt's rasteriser works out a line's or an outline's
// pixels from the size of the image it draws on, so each band is drawn on an image of the whole
// picture's size: its memory is reserved address space, of which only the band's rows are ever
// touched, and they are given back when the next band starts.
class qtRasterSurface : public rasterSurface {
public:
  qtRasterSurface() = default;
  ~qtRasterSurface() override;
  qtRasterSurface(const qtRasterSurface&) = delete;
  qtRasterSurface& operator=(const qtRasterSurface&) = delete;

  drawingDevice* beginBand(int width, int height, devicePoint origin, int firstRow,
                           int rows) override;
  void endBand() override;
  std::span<const std::uint8_t> bgrRow(int y) const override;

private:
  bool reservePicture(int width, int height);
  void releasePicture();
  void giveBackBand();

  std::uint8_t* pixels_ = nullptr;
  std::size_t reservedBytes_ = 0;
  std::size_t bytesPerLine_ = 0;
  int firstRow_ = 0;
  int rows_ = 0;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<qtPainterDevice> device_;
  mutable std::vector<std::uint8_t> row_;
};
