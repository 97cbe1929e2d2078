#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QSvgRenderer>
#include <filesystem>

// How the tests of the SVG export have an SVG file drawn by the readers users have.

inline QString qtPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The file as Qt's renderer draws it at its own size on white; a null image when it cannot be
// read.
inline QImage svgDrawnByQt(const std::filesystem::path& svg) {
  QSvgRenderer renderer;
  if (!renderer.load(qtPath(svg)) || !renderer.isValid())
    return {};
  QImage image(renderer.defaultSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// The file as the rsvg-convert program draws it at its own size on white, by way of the PNG file
// png; a null image when it fails. What it says on its standard error goes into errors.
inline QImage svgDrawnByRsvg(const QString& program, const std::filesystem::path& svg,
                             const std::filesystem::path& png, QByteArray& errors) {
  QProcess rsvg;
  rsvg.start(program, {QStringLiteral("--background-color=white"), QStringLiteral("--output"),
                       qtPath(png), qtPath(svg)});
  if (!rsvg.waitForFinished(60000))
    return {};
  errors = rsvg.readAllStandardError();
  if (rsvg.exitStatus() != QProcess::NormalExit || rsvg.exitCode() != 0)
    return {};
  return QImage(qtPath(png)).convertToFormat(QImage::Format_RGB32);
}
