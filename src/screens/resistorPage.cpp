#include "resistorPage.h"

#include <QPainter>

#include "model/screenMetrics.h"
#include "model/stringIds.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

constexpr int chooserWidth = 175;
constexpr int chooserHeight = 21;
constexpr int textRight = 240; // the decoded text is centred up to here
constexpr int outlineWidth = 3;

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

QColor qColorOf(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// The colours a band's list offers, in order: band 1 brown to white, bands 2 and 3 black to
// white, bands 4 to 6 every colour after "none".
void fillChooser(QComboBox& chooser, int band) {
  const int first = band == 0 ? 1 : 0;
  const int last = band < 3 ? 9 : bandColorCount - 1;
  if (band >= 3)
    chooser.addItem(text(stringNoBand));
  for (int color = first; color <= last; ++color)
    chooser.addItem(text(stringBandColorFirst + static_cast<std::uint32_t>(color)));
}

} // namespace

markingPanel::markingPanel(QWidget& parent)
    : bodyX_(scaledToScreen(30)), bodyY_(scaledToScreen(129)), bodyHeight_(scaledToScreen(168)),
      bodyWidth_(scaledToScreen(20)), capHeight_(scaledToScreen(20)), capWidth_(scaledToScreen(26)),
      leadLength_(scaledToScreen(10)), bandStep_(scaledToScreen(25)) {
  for (int band = 0; band < bandCount; ++band) {
    auto* chooser = new QComboBox(&parent);
    chooser->setGeometry(capWidth_ + bodyX_, bandTop(band), scaledToScreen(chooserWidth),
                         scaledToScreen(chooserHeight));
    fillChooser(*chooser, band);
    chooser->setCurrentIndex(0);
    chooser->setAccessibleName(QString::fromStdU16String(
        formatString(stringBandChooser, QString::number(band + 1).toStdU16String())));
    // A new colour shows at the next paint.
    QObject::connect(chooser, &QComboBox::activated, chooser, [] { requestRepaint(false); });
    chooser->show();
    choosers_[static_cast<std::size_t>(band)] = chooser;
  }
  choosers_[0]->setFocus();
}

markingPanel::~markingPanel() {
  for (const auto& chooser : choosers_)
    delete chooser.data();
}

int markingPanel::bandTop(int band) const {
  return bandStep_ * band + bandStep_ / 2 - bodyHeight_ / 2 + bodyY_;
}

QString markingPanel::paintMarking(QPainter& painter) {
  bandChoices choices{};
  for (std::size_t band = 0; band < choices.size(); ++band)
    choices[band] = choosers_[band] ? choosers_[band]->currentIndex() : 0;
  const int count = normalizeBands(choices);
  for (std::size_t band = 0; band < choices.size(); ++band)
    if (choosers_[band] && choosers_[band]->currentIndex() != choices[band])
      choosers_[band]->setCurrentIndex(choices[band]);
  const auto colors = bandColorsOf(choices);
  drawResistor(painter);
  drawBands(painter, colors);
  const QString decoded = QString::fromStdU16String(decodeBands(colors, count));
  painter.setPen(Qt::black);
  painter.drawText(
      QRect(QPoint(capWidth_ + bodyX_, 0), QPoint(scaledToScreen(textRight) - 1, bandTop(0) - 1)),
      Qt::AlignCenter | Qt::TextSingleLine, decoded);
  return decoded;
}

void markingPanel::drawResistor(QPainter& painter) const {
  painter.setPen(QPen(Qt::black, scaledToScreen(outlineWidth)));
  painter.setBrush(Qt::white);
  const int bodyTop = bodyY_ - bodyHeight_ / 2;
  const int bodyBottom = bodyY_ + bodyHeight_ / 2;
  painter.drawRect(bodyX_ - bodyWidth_ / 2, bodyTop - 1, bodyWidth_, bodyHeight_ + 2);
  painter.drawRect(bodyX_ - capWidth_ / 2, bodyTop - capHeight_, capWidth_, capHeight_);
  painter.drawRect(bodyX_ - capWidth_ / 2, bodyBottom, capWidth_, capHeight_);
  const int topEnd = bodyTop - capHeight_;
  const int bottomEnd = bodyBottom + capHeight_;
  painter.drawLine(bodyX_, topEnd, bodyX_, topEnd - leadLength_);
  painter.drawLine(bodyX_, bottomEnd, bodyX_, bottomEnd + leadLength_);
}

void markingPanel::drawBands(QPainter& painter, const std::array<int, bandCount>& colors) const {
  painter.setPen(QPen(Qt::black, 1));
  const int left = bodyX_ - bodyWidth_ / 2 - 1;
  const int right = bodyX_ + bodyWidth_ / 2 + 1;
  for (int band = 0; band < bandCount; ++band) {
    const int color = colors[static_cast<std::size_t>(band)];
    if (color < 0 || color >= bandColorCount)
      continue;
    const int bottom = bandStep_ * band + (6 * bandStep_) / 5 - bodyHeight_ / 2 + bodyY_;
    painter.setBrush(qColorOf(bandColors[static_cast<std::size_t>(color)].value));
    painter.drawRect(left, bandTop(band), right - left, bottom - bandTop(band));
  }
}
