#include <gtest/gtest.h>

#include <QImage>
#include <array>

namespace {

constexpr std::array<int, 13> iconEdges = {0, 10, 21, 34, 50, 66, 85, 103, 126, 140, 157, 178, 198};
constexpr QRgb background = 0xFFD4D4D4;

// Both strips as the build writes them beside the program: twelve icons, each drawn within its
// own slot on the background the toolbar leaves out.
TEST(iconStrips, HoldTwelveIconsOnTheTransparentColour) {
  for (const auto& [name, scale] : {std::pair{"toolbar3.gif", 1}, std::pair{"toolbar6.gif", 2}}) {
    SCOPED_TRACE(name);
    const QImage strip(QString(KORVEL_PROGRAM_DIR) + "/" + name);
    ASSERT_EQ(strip.size(), QSize(198 * scale, 24 * scale));
    for (std::size_t icon = 0; icon + 1 < iconEdges.size(); ++icon) {
      int ink = 0;
      for (int x = iconEdges[icon] * scale; x < iconEdges[icon + 1] * scale; ++x)
        for (int y = 0; y < strip.height(); ++y)
          ink += strip.pixel(x, y) != background;
      EXPECT_GT(ink, 12 * scale * scale) << "icon " << icon;
    }
    // The corners and the first and last rows are background.
    for (int x = 0; x < strip.width(); ++x) {
      EXPECT_EQ(strip.pixel(x, 0), background) << x;
      EXPECT_EQ(strip.pixel(x, strip.height() - 1), background) << x;
    }
  }
}

} // namespace
