#include <gtest/gtest.h>

#include <QImage>

namespace {

// The pictures as the build writes them beside the program: 240 pixels wide, as high as their
// page leaves room for, black on white, with the formula in the middle and clear margins.
TEST(formulaPictures, FillTheirPageTopWithAFormulaOnWhite) {
  for (const auto& [page, height] : {std::pair{0, 86}, {1, 70}, {2, 99}, {4, 51}, {5, 58}}) {
    SCOPED_TRACE(page);
    const QImage picture(QStringLiteral(KORVEL_PROGRAM_DIR "/f%1.gif").arg(page));
    ASSERT_EQ(picture.size(), QSize(240, height));
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        ink += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(ink, 150);
    for (int x = 0; x < picture.width(); ++x) {
      EXPECT_EQ(picture.pixel(x, 0), 0xFFFFFFFF) << x;
      EXPECT_EQ(picture.pixel(x, height - 1), 0xFFFFFFFF) << x;
    }
    for (int y = 0; y < picture.height(); ++y)
      EXPECT_EQ(picture.pixel(0, y), 0xFFFFFFFF) << y;
  }
}

} // namespace
