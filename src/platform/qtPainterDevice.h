#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <array>
#include <optional>
#include <unordered_map>

#include "model/drawingDevice.h"

// The drawing device over a QPainter: a window's paint event and an off-screen QImage alike.
// It follows the conventions the canvas expects: lines leave out their end pixel, rectangles and
// ellipses cover left..right-1, text is placed by its top-left corner and turns about it, and the
// font's height is the cell height (ascent plus descent), not the em size.
class qtPainterDevice : public drawingDevice {
public:
  explicit qtPainterDevice(QPainter& painter);
  ~qtPainterDevice() override;

  const penObject* selectPen(const penObject* pen) override;
  const fontObject* selectFont(const fontObject* font) override;
  const brushObject* selectBrush(const brushObject* brush) override;
  void moveTo(devicePoint p) override;
  void lineTo(devicePoint p) override;
  void setPixel(devicePoint p, colorRef color) override;
  void rectangle(const deviceRect& r) override;
  void ellipse(const deviceRect& r) override;
  void polygon(std::span<const devicePoint> vertices) override;
  void textOut(devicePoint topLeft, std::u16string_view text) override;
  textExtent measureText(std::u16string_view text) override;
  void setClip(const std::optional<deviceRect>& clip) override;
  void setTextColor(colorRef color) override;

  // Texts whose cell is fewer pixels high than this are too small to read and are left out: a
  // view zoomed far out then spends no time shaping glyphs nobody can see. 0 draws every text.
  void setSmallestTextHeight(int pixels) { smallestTextHeight_ = pixels; }

private:
  // Qt's pen and font for each cached drawing object, built once per paint: a drawing selects
  // the same few objects over and over.
  const QPen& qtPen(const penObject& pen);
  const QFont& qtFont(const fontObject& font);
  // Where single pixels may be written straight into the picture; nullptr when the painter
  // would change them (a transform, a clip the device does not know, another composition).
  QRgb* directPixels(QPoint p) const;

  QPainter& painter_;
  std::unordered_map<const penObject*, QPen> pens_;
  // The pens selected last, looked at before the map: a drawing alternates between a few.
  std::array<std::pair<const penObject*, const QPen*>, 4> recentPens_{};
  std::size_t nextRecentPen_ = 0;
  std::unordered_map<const fontObject*, QFont> fonts_;
  // The metrics of the painter's font, made by the first measurement after a font is selected:
  // labels are measured one after another in the same font.
  std::optional<QFontMetrics> metrics_;
  QPen initialPen_;
  QFont initialFont_;
  QBrush initialBrush_;
  const penObject* pen_ = nullptr;
  const fontObject* font_ = nullptr;
  const brushObject* brush_ = nullptr;
  QColor textColor_ = Qt::black;
  std::optional<colorRef> filledColor_; // the colour of filledBrush_, when made
  QBrush filledBrush_;
  std::optional<colorRef> pixelColor_;
  QBrush pixelBrush_;
  QImage* image_ = nullptr; // the picture painted on, when single pixels may go straight to it
  std::optional<QRect> clip_;
  QPoint position_;
  int smallestTextHeight_ = 0;
};

QColor toQColor(colorRef color);
colorRef colorRefOf(const QColor& colour);
