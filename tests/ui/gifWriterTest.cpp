/*
 * Checks the GIF encoder against Qt's reader, and the turning of a QImage into a palette and
 * indices. scrambled builds a repeatable picture, encodeGif makes bytes of it and decoded reads
 * them back, so an encoding error shows as a wrong size or pixel. Malformed input must give an
 * empty result.
 */
#include "gif/gifImage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

QImage decoded(const std::vector<std::uint8_t>& bytes) {
  QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qsizetype>(bytes.size()));
  // The buffer works on data in place, so data has to outlive the reader.
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "gif");
  return reader.read();
}

// A picture of the given size whose pixels take the palette's colours in a pseudo-random order,
// so long runs and fresh strings alike reach the compressor.
indexedImage scrambled(int width, int height, int colours) {
  indexedImage image{width, height, {}, {}};
  // The step is odd, so the entries stay distinct even where the mask wraps them, and a wrong
  // index shows as a wrong colour. Entry 1 is 0x214365.
  for (int i = 0; i < colours; ++i)
    image.palette.push_back(static_cast<std::uint32_t>(i * 0x010305 + 0x204060) & 0xFFFFFF);
  std::uint32_t seed = 12345;
  for (int i = 0; i < width * height; ++i) {
    seed = seed * 1103515245 + 12345;
    // About three pixels in four repeat the one before; the first has none to repeat.
    const bool repeat = (seed >> 16) % 4 != 0 && !image.pixels.empty();
    image.pixels.push_back(repeat ? image.pixels.back()
                                  : static_cast<std::uint8_t>((seed >> 8) % colours));
  }
  return image;
}

TEST(gifWriter, RoundTripsThroughQtPixelForPixel) {
  struct picture {
    int width, height, colours;
  };
  // From one colour (the format's smallest code size) to 256 colours over enough pixels that the
  // dictionary fills and starts over many times.
  for (const picture& p : {picture{1, 1, 1}, picture{7, 5, 2}, picture{13, 3, 5},
                           picture{64, 64, 17}, picture{300, 200, 256}}) {
    SCOPED_TRACE(testing::Message() << p.width << "x" << p.height << ", " << p.colours);
    const indexedImage image = scrambled(p.width, p.height, p.colours);
    const QImage read = decoded(encodeGif(image));
    ASSERT_EQ(read.size(), QSize(p.width, p.height));
    int mismatches = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        // Qt puts the alpha in the top byte, which the palette entries lack, so it is masked off
        // before comparing.
        const std::uint32_t expected = image.palette[image.pixels[y * p.width + x]];
        mismatches += (read.pixel(x, y) & 0xFFFFFF) != expected;
      }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(gifWriter, RefusesMalformedPictures) {
  indexedImage image = scrambled(4, 4, 3);
  image.pixels[5] = 3; // beyond the palette
  EXPECT_TRUE(encodeGif(image).empty());
  // The first picture has no area; in the second, neither list has the four entries that 2 by 2
  // pixels need.
  EXPECT_TRUE(encodeGif(indexedImage{0, 0, {0}, {}}).empty());
  EXPECT_TRUE(encodeGif(indexedImage{2, 2, {0}, {0, 0, 0}}).empty());
}

TEST(gifWriter, IndexesAPictureByFirstAppearance) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(0x112233);
  picture.setPixel(2, 1, 0x445566);
  const auto image = indexedFromImage(picture);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->palette, (std::vector<std::uint32_t>{0x112233, 0x445566}));
  // Pixels run row by row: (2, 1) is at 1 * 3 + 2 = 5, the last.
  EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1}));

  // One colour more than a byte can index.
  QImage tooMany(257, 1, QImage::Format_RGB32);
  for (int x = 0; x < 257; ++x)
    tooMany.setPixel(x, 0, static_cast<QRgb>(x));
  EXPECT_FALSE(indexedFromImage(tooMany));
}

} // namespace
