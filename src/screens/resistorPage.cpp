/*
 * Treats the band choosers as the page's state: a choice by hand and a typed resistance both end
 * up in their indexes, and each paint reads these to draw and decode the resistor. Typing encodes
 * the value and sets the choosers, while a choice by hand clears the typed text. The handlers
 * listen to activated and textEdited, which Qt sends for the user's actions only, so changes made
 * by the code do not set them off in turn.
 */
#include "resistorPage.h"

#include <QPainter>
#include <algorithm>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

constexpr int chooserWidth = 175;
constexpr int chooserHeight = 21;
constexpr int textRight = 240; // the decoded text is centred up to here
constexpr int outlineWidth = 3;
// The typed value's rows below the resistor: a label column, then the field or the chooser.
constexpr int fieldsGap = 12;
constexpr int fieldRowStep = 25;
constexpr int labelLeft = 10;
constexpr int fieldLeft = 100;
constexpr int fieldWidth = 130;
constexpr int defaultTolerance = 2; // 5%, gold

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

QColor qColorOf(std::uint32_t value) {
  // Red is the lowest byte: 0x00030201 gives red 1, green 2 and blue 3.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// The colours a band's list offers, in order: band 1 brown to white, bands 2 and 3 black to
// white, bands 4 to 6 every colour after "none".
void fillChooser(QComboBox& chooser, int band) {
  // band counts from 0 here. A list index is not a colour number: index 0 is colour 1 in the first
  // list and "none" from the fourth on, where colour 0 has index 1. The indexes given to
  // bandColorsOf and received from choicesOf rely on this order.
  const int first = band == 0 ? 1 : 0;
  const int last = band < 3 ? 9 : bandColorCount - 1;
  if (band >= 3)
    chooser.addItem(text(stringNoBand));
  for (int color = first; color <= last; ++color)
    chooser.addItem(text(stringBandColorFirst + static_cast<std::uint32_t>(color)));
}

QString toleranceText(const toleranceChoice& choice) {
  // Only %1 is a placeholder; the last percent sign stays, so "5" becomes "±5%".
  return QStringLiteral("\u00B1%1%").arg(QString::fromLatin1(choice.percent));
}

} // namespace

markingPanel::markingPanel(QWidget& parent)
    : bodyX_(scaledToScreen(30)), bodyY_(scaledToScreen(129)), bodyHeight_(scaledToScreen(168)),
      bodyWidth_(scaledToScreen(20)), capHeight_(scaledToScreen(20)), capWidth_(scaledToScreen(26)),
      leadLength_(scaledToScreen(10)), bandStep_(scaledToScreen(25)) {
  for (int band = 0; band < bandCount; ++band) {
    auto* chooser = new QComboBox(&parent);
    // Uses the same bandTop as the drawn band, which keeps each chooser level with its band.
    chooser->setGeometry(capWidth_ + bodyX_, bandTop(band), scaledToScreen(chooserWidth),
                         scaledToScreen(chooserHeight));
    fillChooser(*chooser, band);
    chooser->setCurrentIndex(0);
    chooser->setAccessibleName(QString::fromStdU16String(
        formatString(stringBandChooser, QString::number(band + 1).toStdU16String())));
    // A new colour shows at the next paint; bands chosen by hand no longer mark a typed value.
    QObject::connect(chooser, &QComboBox::activated, chooser, [this] {
      // The field is created after the choosers, but this runs only on a user's choice, when the
      // constructor has long finished. Clearing sends no textEdited, so markTypedValue does not
      // run.
      valueField_->clear();
      problem_.clear();
      requestRepaint(false);
    });
    chooser->show();
    choosers_[static_cast<std::size_t>(band)] = chooser;
  }
  valueField_ = new QLineEdit(&parent);
  valueField_->setGeometry(scaledToScreen(fieldLeft), fieldTop(0), scaledToScreen(fieldWidth),
                           scaledToScreen(chooserHeight));
  valueField_->setAccessibleName(text(stringTypedResistance));
  QObject::connect(valueField_, &QLineEdit::textEdited, valueField_, [this] { markTypedValue(); });
  toleranceChooser_ = new QComboBox(&parent);
  toleranceChooser_->setGeometry(scaledToScreen(fieldLeft), fieldTop(1), scaledToScreen(fieldWidth),
                                 scaledToScreen(chooserHeight));
  for (const toleranceChoice& choice : toleranceChoices)
    toleranceChooser_->addItem(toleranceText(choice));
  toleranceChooser_->setCurrentIndex(defaultTolerance);
  toleranceChooser_->setAccessibleName(text(stringTolerance));
  QObject::connect(toleranceChooser_, &QComboBox::activated, toleranceChooser_,
                   [this] { markTypedValue(); });
  valueField_->show();
  toleranceChooser_->show();
  choosers_[0]->setFocus();
}

// The handlers capture this, so the controls must not outlive the panel. Those the parent has
// already deleted read as null through their QPointer, and deleting null does nothing.
markingPanel::~markingPanel() {
  for (const auto& chooser : choosers_)
    delete chooser.data();
  delete valueField_.data();
  delete toleranceChooser_.data();
}

// Starts below the lower lead's end. Unscaled, row 0 is at 129 + 84 + 20 + 10 + 12 = 255 and row 1
// at 280; row 2, at 305, holds the problem text.
int markingPanel::fieldTop(int row) const {
  return bodyY_ + bodyHeight_ / 2 + capHeight_ + leadLength_ + scaledToScreen(fieldsGap) +
         row * scaledToScreen(fieldRowStep);
}

// Sets the choosers to the bands of the typed value and the chosen tolerance.
void markingPanel::markTypedValue() {
  // Cleared before anything else, so an emptied field removes the message and leaves the bands as
  // they were.
  problem_.clear();
  const QString typed = valueField_->text();
  if (!typed.trimmed().isEmpty()) {
    // A combo box without a selection reports -1, which must not index the table.
    const int tolerance = std::max(toleranceChooser_->currentIndex(), 0);
    const auto ohms = readResistance(typed.toStdU16String());
    const auto marking =
        ohms ? encodeBands(*ohms, toleranceChoices[static_cast<std::size_t>(tolerance)].color)
             : std::nullopt;
    if (marking) {
      const bandChoices choices = choicesOf(*marking);
      for (std::size_t band = 0; band < choices.size(); ++band)
        choosers_[band]->setCurrentIndex(choices[band]);
    } else {
      // The choosers keep their earlier bands. ohms tells which step failed: it holds a value when
      // the text was read but no bands can mark it.
      problem_ = text(ohms ? stringCannotMark : stringNotAResistance);
    }
  }
  requestRepaint(false);
}

// Unscaled, the body starts at 45 and band 0 at 12 - 84 + 129 = 57; each further band is 25 lower,
// so band 5 starts at 182.
int markingPanel::bandTop(int band) const {
  return bandStep_ * band + bandStep_ / 2 - bodyHeight_ / 2 + bodyY_;
}

// Also corrects the choosers, so it is more than drawing: the indexes are read, normalised and
// written back before the bands are drawn and decoded, which keeps lists, picture and text in
// agreement.
QString markingPanel::paintMarking(QPainter& painter) {
  bandChoices choices{};
  for (std::size_t band = 0; band < choices.size(); ++band)
    choices[band] = choosers_[band] ? choosers_[band]->currentIndex() : 0;
  // Changes choices in place and returns the count that decodeBands needs along with the colours.
  const int count = normalizeBands(choices);
  for (std::size_t band = 0; band < choices.size(); ++band)
    if (choosers_[band] && choosers_[band]->currentIndex() != choices[band])
      choosers_[band]->setCurrentIndex(choices[band]);
  const auto colors = bandColorsOf(choices);
  drawResistor(painter);
  drawBands(painter, colors);
  const QString decoded = QString::fromStdU16String(decodeBands(colors, count));
  painter.setPen(Qt::black);
  // Both corners belong to a QRect made from two points, hence the - 1: the text ends just above
  // the first chooser.
  painter.drawText(
      QRect(QPoint(capWidth_ + bodyX_, 0), QPoint(scaledToScreen(textRight) - 1, bandTop(0) - 1)),
      Qt::AlignCenter | Qt::TextSingleLine, decoded);
  const int rowHeight = scaledToScreen(chooserHeight);
  // The 4 pixels keep a gap before the field: unscaled, a label has 86 of the 90 and is cut with
  // an ellipsis beyond that.
  const int labelWidth = scaledToScreen(fieldLeft - labelLeft) - 4;
  const QString labels[] = {text(stringTypedResistance), text(stringTolerance)};
  for (int row = 0; row < 2; ++row)
    painter.drawText(QRect(scaledToScreen(labelLeft), fieldTop(row), labelWidth, rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(labels[row], Qt::ElideRight, labelWidth));
  if (problem_.isEmpty())
    return decoded;
  // A painter without an active device has no width to ask for, so the decoded text's right edge
  // stands in.
  const int width = painter.device() ? painter.device()->width() : scaledToScreen(textRight);
  painter.drawText(QRect(scaledToScreen(labelLeft), fieldTop(2),
                         std::max(width - 2 * scaledToScreen(labelLeft), 1), 3 * rowHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, problem_);
  return decoded + u'\n' + problem_;
}

void markingPanel::drawResistor(QPainter& painter) const {
  painter.setPen(QPen(Qt::black, scaledToScreen(outlineWidth)));
  painter.setBrush(Qt::white);
  const int bodyTop = bodyY_ - bodyHeight_ / 2;
  const int bodyBottom = bodyY_ + bodyHeight_ / 2;
  // The body reaches a pixel into both caps, which are drawn after it and cover the overlap.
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
  // Bands stick out one pixel past the body on both sides: unscaled, 19 to 41 over a body from 20
  // to 40.
  const int left = bodyX_ - bodyWidth_ / 2 - 1;
  const int right = bodyX_ + bodyWidth_ / 2 + 1;
  for (int band = 0; band < bandCount; ++band) {
    const int color = colors[static_cast<std::size_t>(band)];
    // A number outside the colour table means no band here; the test also guards the lookup below.
    if (color < 0 || color >= bandColorCount)
      continue;
    // Unscaled, band 0 ends at 30 - 84 + 129 = 75, so it is 18 high and leaves 7 before the next
    // one at 82.
    const int bottom = bandStep_ * band + (6 * bandStep_) / 5 - bodyHeight_ / 2 + bodyY_;
    painter.setBrush(qColorOf(bandColors[static_cast<std::size_t>(color)].value));
    painter.drawRect(left, bandTop(band), right - left, bottom - bandTop(band));
  }
}
