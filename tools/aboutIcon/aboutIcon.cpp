// Draws the About screen's icon and writes it as ico.gif into the folder named on the command
// line: 80 × 80 pixels, a sheet with a resistor, a capacitor and a junction dot, and a pencil
// whose tip rests on the dot. The background is magenta, the colour the About screen leaves out,
// and nothing is antialiased, so no pixel blends into magenta and leaves a pink fringe.

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "gif/gifImage.h"

namespace {

constexpr int iconSize = 80;

const QColor transparent(0xFF, 0x00, 0xFF);
const QColor outline(0x23, 0x39, 0x5D);
const QColor paper(0xFC, 0xFC, 0xF6);
const QColor gridDot(0xC8, 0xD2, 0xE6);
const QColor wire(0x1E, 0x50, 0xB4);
const QColor ink(0x10, 0x10, 0x10);
const QColor wood(0xF0, 0xC8, 0x8C);
const QColor body(0xF5, 0xB4, 0x1E);
const QColor bodyShade(0xD2, 0x8C, 0x0A);
const QColor ferrule(0xA0, 0xA0, 0xA8);
const QColor eraser(0xF0, 0x82, 0x96);

// Where the pencil's tip touches the drawing: the junction of the resistor and the capacitor.
const QPointF junction(50, 38);

void pen(QPainter& p, const QColor& colour, qreal width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
}

void fill(QPainter& p, const QColor& colour, const QColor& edge) {
  p.setPen(QPen(edge, 1));
  p.setBrush(colour);
}

void drawSheet(QPainter& p) {
  fill(p, paper, outline);
  p.drawRoundedRect(QRectF(3, 13, 60, 63), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(gridDot);
  for (int x = 10; x < 60; x += 8)
    for (int y = 22; y < 74; y += 8)
      p.drawRect(x, y, 1, 1);
}

// A resistor between two wires along y = 38 and a capacitor below the junction, closed into a
// loop by the wires on the left and at the bottom.
void drawCircuit(QPainter& p) {
  pen(p, wire, 2);
  p.drawPolyline(QPolygonF({{11, 38},
                            {17, 38},
                            {20, 32},
                            {24, 44},
                            {28, 32},
                            {32, 44},
                            {36, 32},
                            {40, 44},
                            {43, 38},
                            {junction.x(), 38}}));
  p.drawLine(junction, QPointF(junction.x(), 54));
  p.drawPolyline(QPolygonF({{junction.x(), 61}, {junction.x(), 69}, {11, 69}, {11, 38}}));
  pen(p, wire, 3);
  p.drawLine(QPointF(42, 54), QPointF(58, 54));
  p.drawLine(QPointF(42, 61), QPointF(58, 61));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawEllipse(junction, 4, 4);
}

// A pencil lying at 45 degrees, drawn along its own axis from the tip outwards.
void drawPencil(QPainter& p) {
  p.save();
  p.translate(junction + QPointF(2, -2));
  p.rotate(-45);
  constexpr qreal half = 5;
  fill(p, wood, outline);
  p.drawPolygon(QPolygonF({{0, 0}, {11, -half}, {11, half}}));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(QPolygonF({{0, 0}, {4, -2}, {4, 2}}));
  fill(p, body, outline);
  p.drawRect(QRectF(11, -half, 16, 2 * half));
  p.setPen(Qt::NoPen);
  p.setBrush(bodyShade);
  p.drawRect(QRectF(12, 1.5, 14, half - 2));
  fill(p, ferrule, outline);
  p.drawRect(QRectF(27, -half, 3, 2 * half));
  fill(p, eraser, outline);
  p.drawRoundedRect(QRectF(30, -half, 5, 2 * half), 2, 2);
  p.restore();
}

QImage drawIcon() {
  QImage icon(iconSize, iconSize, QImage::Format_RGB32);
  icon.fill(transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, false);
  drawSheet(p);
  drawCircuit(p);
  drawPencil(p);
  return icon;
}

} // namespace

int main(int argc, char** argv) {
  return writeGifPictures(argc, argv, [] {
    return std::vector<namedPicture>{{"ico.gif", drawIcon()}};
  });
}
