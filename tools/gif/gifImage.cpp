/*
 * Indexes a picture's colours in one pass over its pixels, passes the result to the GIF encoder,
 * and gives the picture generators a shared main that stops at the first failed file.
 */
#include "gifImage.h"

#include <QImage>
#include <cstdio>
#include <system_error>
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
        // Checked only for a new colour, so 256 colours pass and the 257th gives none; the size is
        // at most 255 below and fits the 8-bit index.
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
  // With too many colours the file is never opened, so an existing one keeps its contents.
  return image && writeGifFile(path, *image);
}

int writeGifPictures(int argc, char** argv,
                     const std::function<std::vector<namedPicture>()>& draw) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  // The error code keeps this from throwing; a folder that could not be created shows up as a
  // failed write below.
  std::filesystem::create_directories(folder, error);
  for (const namedPicture& picture : draw())
    if (!writeGifFile(folder / picture.name, picture.picture)) {
      std::fprintf(stderr, "cannot write %s\n", (folder / picture.name).c_str());
      return 1;
    }
  return 0;
}
