// Draws the toolbar's two icon strips and writes them as GIF files into the folder named on the
// command line: toolbar3.gif with icons 24 pixels high and toolbar6.gif at twice the size. Every
// icon is drawn in a 24-unit-high frame and scaled, without antialiasing, so the strips hold a
// handful of exact colours and the background stays the one colour the toolbar leaves out.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <functional>

#include "gif/gifImage.h"

namespace {

// The icons' left edges in the 24-pixel strip, in the toolbar's icon order, and the strip's end.
constexpr std::array<int, 13> iconEdges = {0, 10, 21, 34, 50, 66, 85, 103, 126, 140, 157, 178, 198};
constexpr int unitHeight = 24;

const QColor background(0xD4, 0xD4, 0xD4); // left out when the toolbar draws an icon
const QColor ink(0x00, 0x00, 0x00);
const QColor paper(0xFF, 0xFF, 0xFF);
const QColor blue(0x1E, 0x50, 0xB4);
const QColor glass(0xA0, 0xC8, 0xF0);
const QColor red(0xC8, 0x1E, 0x1E);
const QColor board(0xA0, 0x64, 0x3C);
const QColor grey(0x60, 0x60, 0x60);

void outlined(QPainter& p, const QColor& fill, qreal penWidth = 1) {
  p.setPen(QPen(ink, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fill);
}

void stroked(QPainter& p, const QColor& colour, qreal penWidth,
             Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, penWidth, style, Qt::FlatCap, Qt::MiterJoin);
  if (style == Qt::CustomDashLine)
    pen.setDashPattern({2, 2});
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

void filled(QPainter& p, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
}

// A pointer arrow with its tip at origin, k times the size of the full one.
void pointer(QPainter& p, QPointF origin, qreal k) {
  QPolygonF arrow({{0, 0}, {0, 15}, {3, 12}, {5, 17}, {7, 16}, {5, 11}, {8.5, 11}});
  for (QPointF& point : arrow)
    point = origin + point * k;
  outlined(p, paper);
  p.drawPolygon(arrow);
}

// A solid arrowhead whose base centre is at, pointing along the unit direction.
void arrowHead(QPainter& p, QPointF at, QPointF direction, const QColor& colour) {
  const QPointF across(-direction.y(), direction.x());
  filled(p, colour);
  p.drawPolygon(QPolygonF({at + direction * 4, at + across * 3, at - across * 3}));
}

void drawSelect(QPainter& p) { pointer(p, {1, 2}, 1); }

void drawMultiSelect(QPainter& p) {
  pointer(p, {0.5, 1.5}, 0.6);
  pointer(p, {4.5, 10.5}, 0.6);
}

void drawShowArea(QPainter& p) {
  stroked(p, grey, 3);
  p.drawLine(QPointF(9, 12.5), QPointF(12, 17.5));
  outlined(p, glass, 1.5);
  p.drawEllipse(QRectF(1, 4, 9, 9));
}

// An almost closed circle whose end at the top points right: a clockwise turn.
void drawRotateCW(QPainter& p) {
  const QPointF centre(7.5, 12.5);
  const qreal radius = 5.5;
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  arc.arcMoveTo(circle, 30);
  arc.arcTo(circle, 30, -300);
  stroked(p, blue, 2);
  p.drawPath(arc);
  arrowHead(p, centre - QPointF(0, radius), {1, 0}, blue);
}

void mirrored(QPainter& p, int width, const std::function<void(QPainter&)>& draw) {
  p.save();
  p.translate(width, 0);
  p.scale(-1, 1);
  draw(p);
  p.restore();
}

void drawRotateCCW(QPainter& p) { mirrored(p, 16, drawRotateCW); }

void drawWire(QPainter& p) {
  stroked(p, blue, 2);
  p.drawPolyline(QPolygonF({{2, 17}, {9.5, 17}, {9.5, 7}, {17, 7}}));
  filled(p, ink);
  p.drawEllipse(QPointF(2, 17), 2, 2);
  p.drawEllipse(QPointF(17, 7), 2, 2);
}

// A sheet with three lines of text on it.
void page(QPainter& p, QRectF sheet) {
  outlined(p, paper);
  p.drawRect(sheet);
  stroked(p, grey, 1);
  for (int line = 0; line < 3; ++line) {
    const qreal y = sheet.top() + 3.5 + 3 * line;
    p.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
  }
}

void drawCopy(QPainter& p) {
  page(p, QRectF(1.5, 2.5, 9, 12));
  page(p, QRectF(6.5, 8.5, 10, 12));
}

void drawPaste(QPainter& p) {
  outlined(p, board);
  p.drawRect(QRectF(1.5, 4.5, 13, 16));
  outlined(p, grey);
  p.drawRect(QRectF(4.5, 2.5, 7, 4));
  page(p, QRectF(9.5, 9.5, 11, 12));
}

void drawDelete(QPainter& p) {
  stroked(p, red, 3);
  p.drawLine(QPointF(2.5, 6.5), QPointF(11.5, 17.5));
  p.drawLine(QPointF(11.5, 6.5), QPointF(2.5, 17.5));
}

// A hooked arrow that turns back to the left.
void drawUndo(QPainter& p) {
  QPainterPath hook(QPointF(5, 7));
  hook.lineTo(10, 7);
  hook.arcTo(QRectF(5, 7, 10, 10), 90, -180);
  hook.lineTo(4, 17);
  stroked(p, blue, 2);
  p.drawPath(hook);
  arrowHead(p, {5, 7}, {-1, 0}, blue);
}

void drawFlipHorizontal(QPainter& p) {
  stroked(p, grey, 1, Qt::CustomDashLine);
  p.drawLine(QPointF(10.5, 2), QPointF(10.5, 22));
  filled(p, blue);
  p.drawPolygon(QPolygonF({{2, 18}, {9, 18}, {9, 6}}));
  p.setPen(QPen(blue, 1));
  p.setBrush(paper);
  p.drawPolygon(QPolygonF({{12, 18}, {19, 18}, {12, 6}}));
}

void drawFlipVertical(QPainter& p) {
  stroked(p, grey, 1, Qt::CustomDashLine);
  p.drawLine(QPointF(1, 12), QPointF(19, 12));
  filled(p, blue);
  p.drawPolygon(QPolygonF({{4, 10}, {4, 3}, {16, 10}}));
  p.setPen(QPen(blue, 1));
  p.setBrush(paper);
  p.drawPolygon(QPolygonF({{4, 14}, {4, 21}, {16, 14}}));
}

using iconPainter = void (*)(QPainter&);
constexpr std::array<iconPainter, 12> icons = {
    drawSelect, drawMultiSelect, drawShowArea, drawRotateCW, drawRotateCCW,      drawWire,
    drawCopy,   drawPaste,       drawDelete,   drawUndo,     drawFlipHorizontal, drawFlipVertical};

QImage drawStrip(int scale) {
  QImage strip(iconEdges.back() * scale, unitHeight * scale, QImage::Format_RGB32);
  strip.fill(background);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const int left = iconEdges[i] * scale;
    const int width = (iconEdges[i + 1] - iconEdges[i]) * scale;
    p.save();
    p.setClipRect(left, 0, width, unitHeight * scale); // no icon spills into its neighbour
    p.translate(left, 0);
    p.scale(scale, scale);
    icons[i](p);
    p.restore();
  }
  return strip;
}

} // namespace

int main(int argc, char** argv) {
  return writeGifPictures(argc, argv, [] {
    return std::vector<namedPicture>{{"toolbar3.gif", drawStrip(1)},
                                     {"toolbar6.gif", drawStrip(2)}};
  });
}
