#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr QRgb magenta = 0xFFFF00FF;

bool nearMagenta(QRgb pixel) {
  return qRed(pixel) > 0xC0 && qGreen(pixel) < 0x40 && qBlue(pixel) > 0xC0;
}

// The About screen draws ico.gif leaving out magenta: the icon as the build writes it beside the
// program is 80 × 80 on magenta, and no pixel is a blend of magenta that would show as a pink
// fringe once the rest is left out.
TEST(aboutIcon, IsEightyPixelsSquareOnTheTransparentColour) {
  const QImage icon(QString(KORVEL_PROGRAM_DIR) + "/ico.gif");
  ASSERT_EQ(icon.size(), QSize(80, 80));
  for (const QPoint corner : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 79), QPoint(79, 79)})
    EXPECT_EQ(icon.pixel(corner), magenta) << corner.x() << "," << corner.y();
  int drawn = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb pixel = icon.pixel(x, y);
      drawn += pixel != magenta;
      EXPECT_FALSE(pixel != magenta && nearMagenta(pixel)) << x << "," << y;
    }
  EXPECT_GT(drawn, 80 * 80 / 2);
}

} // namespace
