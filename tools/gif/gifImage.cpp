#include "gifImage.h"

#include <QImage>
#include <unordered_map>

std::optional<indexedImage> indexedFromImage(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  indexedImage image;
  image.width = rgb.width();
  image.height = rgb.height();
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const std::uint32_t colour = line[x] & 0xFFFFFF;
      auto known = indexOf.find(colour);
      if (known == indexOf.end()) {
        if (image.palette.size() == 256)
          return std::nullopt;
        known = indexOf.emplace(colour, static_cast<std::uint8_t>(image.palette.size())).first;
        image.palette.push_back(colour);
      }
      image.pixels.push_back(known->second);
    }
  }
  return image;
}

bool writeGifFile(const std::filesystem::path& path, const QImage& picture) {
  const std::optional<indexedImage> image = indexedFromImage(picture);
  return image && writeGifFile(path, *image);
}
