/*
 * Draws one background cell pixel by pixel: fill, then cross, then unit dots where the scale
 * allows.
 */
#include "gridTile.h"

#include "platform/qtPainterDevice.h"

QImage gridTile(const gridPattern& pattern, int grid, colorRef gridColor, colorRef backColor) {
  const int c = std::max(pattern.cell, 1);
  QImage image(c, c, QImage::Format_RGB32);
  image.fill(toQColor(backColor));
  const QRgb mark = toQColor(gridColor).rgb();
  const auto plot = [&](int x, int y) {
    // Clips long arms: with c = 8 and arm 4, coordinate 8 is dropped.
    if (x >= 0 && y >= 0 && x < c && y < c)
      image.setPixel(x, y, mark);
  };
  const int centre = c >> 1;
  for (int k = -pattern.arm; k <= pattern.arm; ++k) {
    plot(centre + k, centre);
    plot(centre, centre + k);
  }
  // Grid 16 needs c = 128; dots then run from 0 to 120.
  if (c * 256 == grid * 2048 && grid >= 1)
    for (int i = 0; i < grid; ++i)
      for (int j = 0; j < grid; ++j)
        plot(8 * i, 8 * j);
  return image;
}
