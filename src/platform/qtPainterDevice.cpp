#include "qtPainterDevice.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <cmath>
#include <cstdlib>

#include "qtPlatform.h"

namespace {

Qt::PenStyle toQtPenStyle(int style) {
  switch (style) {
  case penDash:
    return Qt::DashLine;
  case penDot:
    return Qt::DotLine;
  case penNull:
    return Qt::NoPen;
  default:
    return Qt::SolidLine;
  }
}

QPen toQPen(const penObject& pen) {
  QPen qpen(toQColor(pen.color));
  qpen.setStyle(toQtPenStyle(pen.style));
  // Width 0 is Qt's one-pixel cosmetic pen, which with square caps covers both end pixels
  // (lineTo leaves the last one out itself); wide pens get round ends and joins.
  qpen.setWidth(std::max(pen.deviceWidth, 0));
  const bool thin = pen.deviceWidth <= 1;
  qpen.setCapStyle(thin ? Qt::SquareCap : Qt::RoundCap);
  qpen.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
  return qpen;
}

bool isThin(const penObject* pen) { return !pen || pen->deviceWidth <= 1; }

// The pixel just before `to` on the way from `from`: one step back along the major axis, the
// minor coordinate on the ideal line rounded half away from zero.
QPoint pixelBefore(QPoint from, QPoint to) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const auto roundedRatio = [](long long num, long long den) {
    return static_cast<int>(std::lround(static_cast<double>(num) / static_cast<double>(den)));
  };
  if (std::abs(dx) >= std::abs(dy)) {
    const int x = to.x() - (dx > 0 ? 1 : -1);
    return QPoint(x, from.y() + roundedRatio(static_cast<long long>(x - from.x()) * dy, dx));
  }
  const int y = to.y() - (dy > 0 ? 1 : -1);
  return QPoint(from.x() + roundedRatio(static_cast<long long>(y - from.y()) * dx, dy), y);
}

QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Inclusive pixel rectangle of the half-open device rectangle, as QPainter's outline draws it.
QRect outlineRect(const deviceRect& r) {
  return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

} // namespace

QColor toQColor(colorRef color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

colorRef colorRefOf(const QColor& colour) {
  return static_cast<colorRef>(colour.red()) | static_cast<colorRef>(colour.green()) << 8 |
         static_cast<colorRef>(colour.blue()) << 16;
}

qtPainterDevice::qtPainterDevice(QPainter& painter)
    : painter_(painter), initialPen_(painter.pen()), initialFont_(painter.font()),
      initialBrush_(painter.brush()) {
  // Every line ends in a pixel of its own: through QPainter that costs as much as the line.
  auto* image = dynamic_cast<QImage*>(painter.device());
  const bool plain = painter.deviceTransform().isIdentity() && !painter.hasClipping() &&
                     painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                     painter.opacity() == 1.0;
  if (image && plain && image->depth() == 32 && image->format() != QImage::Format_RGBA8888 &&
      image->format() != QImage::Format_RGBX8888 &&
      image->format() != QImage::Format_RGBA8888_Premultiplied)
    image_ = image;
}

qtPainterDevice::~qtPainterDevice() {
  painter_.setPen(initialPen_);
  painter_.setFont(initialFont_);
  painter_.setBrush(initialBrush_);
}

const penObject* qtPainterDevice::selectPen(const penObject* pen) {
  const penObject* previous = pen_;
  if (pen != pen_)
    painter_.setPen(pen ? qtPen(*pen) : initialPen_);
  pen_ = pen;
  return previous;
}

const fontObject* qtPainterDevice::selectFont(const fontObject* font) {
  const fontObject* previous = font_;
  if (font != font_) {
    painter_.setFont(font ? qtFont(*font) : initialFont_);
    metrics_.reset();
  }
  font_ = font;
  return previous;
}

const brushObject* qtPainterDevice::selectBrush(const brushObject* brush) {
  const brushObject* previous = brush_;
  if (!brush) {
    painter_.setBrush(initialBrush_);
  } else {
    // Areas alternate between their fill and no brush: keep the fill's brush for the next one.
    if (!filledColor_ || *filledColor_ != brush->color) {
      filledBrush_ = QBrush(toQColor(brush->color));
      filledColor_ = brush->color;
    }
    painter_.setBrush(filledBrush_);
  }
  brush_ = brush;
  return previous;
}

const QPen& qtPainterDevice::qtPen(const penObject& pen) {
  for (const auto& [object, qpen] : recentPens_)
    if (object == &pen)
      return *qpen;
  auto found = pens_.find(&pen);
  if (found == pens_.end())
    found = pens_.emplace(&pen, toQPen(pen)).first;
  recentPens_[nextRecentPen_++ % recentPens_.size()] = {&pen, &found->second};
  return found->second;
}

const QFont& qtPainterDevice::qtFont(const fontObject& font) {
  auto found = fonts_.find(&font);
  if (found == fonts_.end())
    found = fonts_.emplace(&font, drawingFont(font.height)).first;
  return found->second;
}

void qtPainterDevice::moveTo(devicePoint p) { position_ = QPoint(p.x, p.y); }

void qtPainterDevice::lineTo(devicePoint p) {
  const QPoint end(p.x, p.y);
  // A line leaves out its end pixel, so that lines drawn one after another meet without
  // overlapping; a thin line therefore stops one pixel short, and wide ones keep their caps.
  if (end != position_)
    painter_.drawLine(position_, isThin(pen_) ? pixelBefore(position_, end) : end);
  position_ = end;
}

QRgb* qtPainterDevice::directPixels(QPoint p) const {
  if (!image_ || (clip_ && !clip_->contains(p)) || !image_->rect().contains(p))
    return nullptr;
  // The painter draws into this very buffer; bits() could detach the picture from it.
  auto* row = const_cast<uchar*>(image_->constBits()) + p.y() * image_->bytesPerLine();
  return reinterpret_cast<QRgb*>(row) + p.x();
}

void qtPainterDevice::setPixel(devicePoint p, colorRef color) {
  if (QRgb* pixel = directPixels(QPoint(p.x, p.y))) {
    *pixel = 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
    return;
  }
  // End pixels come in runs of the same colour: keep the brush instead of building one per pixel.
  if (!pixelColor_ || *pixelColor_ != color) {
    pixelBrush_ = QBrush(toQColor(color));
    pixelColor_ = color;
  }
  painter_.fillRect(QRect(p.x, p.y, 1, 1), pixelBrush_);
}

void qtPainterDevice::rectangle(const deviceRect& r) { painter_.drawRect(outlineRect(r)); }

void qtPainterDevice::ellipse(const deviceRect& r) { painter_.drawEllipse(outlineRect(r)); }

void qtPainterDevice::polygon(std::span<const devicePoint> vertices) {
  QPolygon points;
  points.reserve(static_cast<qsizetype>(vertices.size()));
  for (const devicePoint& v : vertices)
    points.append(QPoint(v.x, v.y));
  painter_.drawPolygon(points, Qt::OddEvenFill);
}

void qtPainterDevice::textOut(devicePoint topLeft, std::u16string_view text) {
  if (font_ && font_->height < smallestTextHeight_)
    return;
  const int angle = font_ ? font_->angle : 0;
  painter_.save();
  painter_.setPen(textColor_);
  painter_.translate(topLeft.x, topLeft.y);
  painter_.rotate(-angle); // anticlockwise on screen, with y growing downwards
  painter_.drawText(QPoint(0, QFontMetrics(painter_.font()).ascent()), toQString(text));
  painter_.restore();
}

textExtent qtPainterDevice::measureText(std::u16string_view text) {
  if (!metrics_)
    metrics_.emplace(painter_.font());
  return {metrics_->horizontalAdvance(toQString(text)), metrics_->height()};
}

void qtPainterDevice::setClip(const std::optional<deviceRect>& clip) {
  if (clip) {
    clip_ = QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1));
    painter_.setClipRect(*clip_);
  } else {
    clip_.reset();
    painter_.setClipping(false);
  }
}

void qtPainterDevice::setTextColor(colorRef color) { textColor_ = toQColor(color); }
