#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// Helpers of the tests that read a PDF back through poppler's tools.

// The rectangle of the picture's pixels that are not white.
inline QRect inkBounds(const QImage& picture) {
  QRect ink;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).lightness() < 200)
        ink |= QRect(x, y, 1, 1);
  return ink;
}

// What the tool writes to its standard output when run with the arguments.
inline QString runTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}
