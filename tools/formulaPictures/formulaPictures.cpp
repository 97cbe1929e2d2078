// Draws the calculator's formula pictures and writes them as GIF files into the folder named on
// the command line: f0.gif (resistors in parallel), f1.gif (capacitors in series), f2.gif (the
// oscillatory circuit), f4.gif (Ohm's law) and f5.gif (a capacitor's reactance). Each is 240
// pixels wide, as high as the calculator leaves room for, black on white, with the symbols of the
// calculator's rows. The pictures are reduced to grey levels, so they fit a GIF's palette.

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "gif/gifImage.h"

namespace {

constexpr int pictureWidth = 240;
constexpr int symbolSize = 20;    // pixel size of the symbols
constexpr int subscriptSize = 13; // and of their subscripts
constexpr int fractionGap = 4;    // between the fraction line and what is above and below it
constexpr int fractionOverhang = 6;

QFont face(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

// A piece of a formula: a symbol with an optional subscript, or, with root set, the pieces
// under a square root.
struct piece {
  QString text;
  QString subscript;
  std::vector<piece> root;
};
using run = std::vector<piece>;

piece symbol(const QString& text, const QString& subscript = {}) { return {text, subscript, {}}; }
piece squareRoot(run inner) { return {{}, {}, std::move(inner)}; }

int runWidth(const run& pieces);

int rootSignWidth() { return QFontMetrics(face(symbolSize)).height() / 2 + 2; }

int pieceWidth(const piece& p) {
  if (!p.root.empty())
    return rootSignWidth() + runWidth(p.root) + 2;
  return QFontMetrics(face(symbolSize)).horizontalAdvance(p.text) +
         QFontMetrics(face(subscriptSize)).horizontalAdvance(p.subscript);
}

int runWidth(const run& pieces) {
  int width = 0;
  for (const piece& p : pieces)
    width += pieceWidth(p);
  return width;
}

void drawRun(QPainter& painter, int x, int baseline, const run& pieces) {
  const QFontMetrics symbols(face(symbolSize));
  for (const piece& p : pieces) {
    if (!p.root.empty()) {
      // The radical: a short tick, a long stroke down and up, and the bar over the contents.
      const int top = baseline - symbols.ascent() - 1;
      const int bottom = baseline + symbols.descent() - 1;
      const int sign = rootSignWidth();
      QPainterPath path;
      path.moveTo(x, (top + bottom) / 2 + 2);
      path.lineTo(x + sign / 3, (top + bottom) / 2);
      path.lineTo(x + sign * 2 / 3, bottom);
      path.lineTo(x + sign, top);
      path.lineTo(x + pieceWidth(p), top);
      painter.setPen(QPen(Qt::black, 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
      drawRun(painter, x + sign, baseline, p.root);
      x += pieceWidth(p);
      continue;
    }
    painter.setFont(face(symbolSize));
    painter.drawText(x, baseline, p.text);
    x += symbols.horizontalAdvance(p.text);
    if (!p.subscript.isEmpty()) {
      painter.setFont(face(subscriptSize));
      painter.drawText(x, baseline + subscriptSize / 3, p.subscript);
      x += QFontMetrics(face(subscriptSize)).horizontalAdvance(p.subscript);
    }
  }
}

// "result = numerator ÷ denominator", the fraction drawn as such, centred in the picture.
QImage drawFraction(int height, const run& result, const run& numerator, const run& denominator) {
  QImage picture(pictureWidth, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::black);
  const QFontMetrics symbols(face(symbolSize));
  const run equals = {symbol(QStringLiteral(" = "))};
  const int fractionWidth =
      std::max(runWidth(numerator), runWidth(denominator)) + 2 * fractionOverhang;
  const int total = runWidth(result) + runWidth(equals) + fractionWidth;
  int x = (pictureWidth - total) / 2;
  const int line = height / 2;
  const int middleBaseline = line + (symbols.ascent() - symbols.descent()) / 2 - 1;
  drawRun(painter, x, middleBaseline, result);
  x += runWidth(result);
  drawRun(painter, x, middleBaseline, equals);
  x += runWidth(equals);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawLine(QPointF(x, line + 0.5), QPointF(x + fractionWidth, line + 0.5));
  painter.setPen(Qt::black);
  drawRun(painter, x + (fractionWidth - runWidth(numerator)) / 2,
          line - fractionGap - symbols.descent(), numerator);
  drawRun(painter, x + (fractionWidth - runWidth(denominator)) / 2,
          line + fractionGap + symbols.ascent() + 1, denominator);
  painter.end();
  // Grey levels only: the antialiased edges stay within a GIF's 256 colours.
  return picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

std::vector<namedPicture> drawPictures() {
  const QString dot = QStringLiteral(" \u00B7 ");
  const QString plus = QStringLiteral(" + ");
  const QString twoPi = QStringLiteral("2\u03C0");
  return {
      {"f0.gif",
       drawFraction(86, {symbol("R", "all")}, {symbol("R", "1"), symbol(dot), symbol("R", "2")},
                    {symbol("R", "1"), symbol(plus), symbol("R", "2")})},
      {"f1.gif",
       drawFraction(70, {symbol("C", "all")}, {symbol("C", "1"), symbol(dot), symbol("C", "2")},
                    {symbol("C", "1"), symbol(plus), symbol("C", "2")})},
      {"f2.gif",
       drawFraction(99, {symbol("F")}, {symbol("1")},
                    {symbol(twoPi), squareRoot({symbol("L"), symbol(dot), symbol("C")})})},
      {"f4.gif", drawFraction(51, {symbol("R")}, {symbol("U")}, {symbol("I")})},
      {"f5.gif",
       drawFraction(58, {symbol("R")}, {symbol("1")},
                    {symbol(twoPi), symbol(dot), symbol("F", "sin"), symbol(dot), symbol("C")})},
  };
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv); // text needs the font database
  return writeGifPictures(argc, argv, drawPictures);
}
