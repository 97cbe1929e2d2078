/*
 * Draws the page from what the value field holds at that moment; no result is kept between paints.
 * checkSeriesEdit turns typing into a repaint request, and paintSeries then places the field,
 * reads it and draws one cell for each series.
 */
#include "standardValuesPage.h"

#include <QPainter>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "calculator/colorCode.h"
#include "calculator/standardSeries.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

constexpr int fieldTop = 16;
constexpr int fieldHeight = 21;
constexpr int gridLine = 24; // the series' lines step by this
// Taller than gridLine, so cells overlap the line below; the text is aligned to the top and stays
// clear of it.
constexpr int cellHeight = 32;
constexpr int fieldLength = 31;

} // namespace

seriesPanel::seriesPanel(QWidget& parent) : valueEdit_(new QLineEdit(&parent)) {
  valueEdit_->setAccessibleName(
      QString::fromStdU16String(loadString(stringExactValue)).trimmed().remove(QLatin1Char(':')));
  valueEdit_->show();
  valueEdit_->setFocus();
}

// The QPointer is null if parent has already deleted the field, and deleting null does nothing.
seriesPanel::~seriesPanel() { delete valueEdit_.data(); }

void seriesPanel::checkSeriesEdit() {
  // Qt sets the modified flag on typing and clears it in setText. Clearing it here makes one edit
  // ask for one repaint.
  if (valueEdit_ && valueEdit_->isModified()) {
    requestRepaint(true);
    valueEdit_->setModified(false);
  }
}

QString seriesPanel::paintSeries(QPainter& painter, int width) {
  const int top = scaledToScreen(fieldTop);
  const int height = scaledToScreen(fieldHeight);
  const QString label = QString::fromStdU16String(loadString(stringExactValue));
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, top, width / 2, height),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, label);
  if (!valueEdit_)
    return label;
  valueEdit_->setGeometry(width / 2, top, width / 4, height);
  QStringList drawn{label + valueEdit_->text()};
  // Reads at most the first fieldLength characters. Without a readable value, just the label and
  // the field remain.
  const auto value = typedDecadeValue(valueEdit_->text().left(fieldLength).toStdString());
  if (!value)
    return drawn.join(QLatin1Char('\n'));
  QFont bold = painter.font();
  bold.setWeight(QFont::ExtraBold);
  const QFont normal = painter.font();
  for (std::size_t k = 0; k < standardSeriesList.size(); ++k) {
    const standardSeries& series = standardSeriesList[k];
    const int cellTop = static_cast<int>((k + 4) / 2) * scaledToScreen(gridLine);
    const int left = static_cast<int>(k % 2) * width / 2;
    const QRect name(left, cellTop, width / 4, scaledToScreen(cellHeight));
    const QRect nearest = name.translated(width / 4, 0);
    const QString seriesName = QStringLiteral("E%1: ").arg(series.size);
    // The nearest value in the typed value's decade, with its unit and prefix: " 5.1 kΩ".
    const QString shown =
        u' ' + QString::fromStdU16String(shortResistanceText(
                   nearestStandard(value->digits, series.values), value->exponent));
    painter.setFont(normal);
    painter.drawText(name, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, seriesName);
    painter.setFont(bold);
    painter.drawText(nearest, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    drawn << seriesName + shown.trimmed();
  }
  // Gives the painter back with the font it came with.
  painter.setFont(normal);
  return drawn.join(QLatin1Char('\n'));
}
