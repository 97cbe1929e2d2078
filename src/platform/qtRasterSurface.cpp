#include "qtRasterSurface.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The device of one band: whatever clip the drawing asks for (a circle's cut, or none), drawing
// stays within the band's rows.
class bandPainterDevice : public qtPainterDevice {
public:
  bandPainterDevice(QPainter& painter, const deviceRect& band)
      : qtPainterDevice(painter), band_(band) {
    bandPainterDevice::setClip(std::nullopt);
  }

  void setClip(const std::optional<deviceRect>& clip) override {
    if (!clip) {
      qtPainterDevice::setClip(band_);
      return;
    }
    deviceRect both{std::max(clip->left, band_.left), std::max(clip->top, band_.top),
                    std::min(clip->right, band_.right), std::min(clip->bottom, band_.bottom)};
    // Nothing of the clip in the band: a clip of no pixels, not an inside-out rectangle.
    both.right = std::max(both.right, both.left);
    both.bottom = std::max(both.bottom, both.top);
    qtPainterDevice::setClip(both);
  }

private:
  deviceRect band_;
};

} // namespace

qtRasterSurface::~qtRasterSurface() {
  endBand();
  releasePicture();
}

drawingDevice* qtRasterSurface::beginBand(int width, int height, devicePoint origin, int firstRow,
                                          int rows) {
  endBand();
  giveBackBand();
  if (width <= 0 || height <= 0 || firstRow < 0 || rows <= 0 || rows > height - firstRow ||
      !reservePicture(width, height))
    return nullptr;
  firstRow_ = firstRow;
  rows_ = rows;
  row_.resize(3 * static_cast<std::size_t>(width));
  // 0xFFFFFFFF is white in Qt's 32-bit RGB.
  std::memset(pixels_ + firstRow * bytesPerLine_, 0xFF, rows * bytesPerLine_);
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->translate(origin.x, origin.y);
  const deviceRect band{-origin.x, firstRow - origin.y, width - origin.x,
                        firstRow + rows - origin.y};
  device_ = std::make_unique<bandPainterDevice>(*painter_, band);
  return device_.get();
}

void qtRasterSurface::endBand() {
  device_.reset();
  painter_.reset();
}

std::span<const std::uint8_t> qtRasterSurface::bgrRow(int y) const {
  if (painter_ || !pixels_ || y < firstRow_ || y >= firstRow_ + rows_)
    return {};
  // Qt's 32-bit RGB pixel is 0xffRRGGBB; the file wants blue, green, red.
  const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
  for (std::size_t x = 0, width = static_cast<std::size_t>(image_.width()); x < width; ++x) {
    row_[3 * x] = static_cast<std::uint8_t>(qBlue(pixels[x]));
    row_[3 * x + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
    row_[3 * x + 2] = static_cast<std::uint8_t>(qRed(pixels[x]));
  }
  return row_;
}

// Address space for the whole picture, committed by the kernel page by page as rows are touched.
bool qtRasterSurface::reservePicture(int width, int height) {
  const std::size_t bytesPerLine = 4 * static_cast<std::size_t>(width);
  const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(height);
  if (pixels_ && image_.width() == width && image_.height() == height)
    return true;
  releasePicture();
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED)
    return false;
  pixels_ = static_cast<std::uint8_t*>(memory);
  reservedBytes_ = bytes;
  bytesPerLine_ = bytesPerLine;
  image_ =
      QImage(pixels_, width, height, static_cast<qsizetype>(bytesPerLine), QImage::Format_RGB32);
  if (image_.isNull()) {
    releasePicture();
    return false;
  }
  return true;
}

void qtRasterSurface::releasePicture() {
  image_ = QImage();
  if (pixels_)
    ::munmap(pixels_, reservedBytes_);
  pixels_ = nullptr;
  reservedBytes_ = 0;
  rows_ = 0;
}

// The rows read already go back to the kernel, so that resident memory stays one band's worth.
// The pages at the band's edges may hold rows of the next band too, which it fills anew anyway.
void qtRasterSurface::giveBackBand() {
  if (!pixels_ || rows_ == 0)
    return;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t begin = firstRow_ * bytesPerLine_ / page * page;
  const std::size_t end = (firstRow_ + rows_) * bytesPerLine_;
  ::madvise(pixels_ + begin, end - begin, MADV_DONTNEED);
  rows_ = 0;
}
