/*
 * Runs one calculator page, chosen at construction: either three editor rows tied to the page's
 * formula, or a panel that draws its own content. Typing and painting do not compute anything
 * themselves; they leave a mark, the field's modified flag or recalcPending_, for the timer to
 * find. recalcTick then moves the result row if it was typed into, and recalculate lets the
 * formula read the fields and writes the result. An unreadable field or an unshowable value
 * travels as a calculatorFailure and ends as an empty result field.
 */
#include "scrCalculator.h"

#include <QFile>
#include <QPainter>
#include <array>
#include <string>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "calculator/calculatorFailure.h"
#include "calculator/valueText.h"
#include "platform/qtPlatform.h"
#include "resistorPage.h"
#include "services/application.h"
#include "services/resources.h"
#include "standardValuesPage.h"
#include "ui/repaint.h"

namespace {

// A row's label or unit: a fixed text (symbols such as "R1", "Ω") or a string-table text.
struct pageText {
  // When this is null the text comes from the string table under id.
  const char16_t* fixed = nullptr;
  std::uint32_t id = 0;

  QString text() const {
    return fixed ? QString::fromUtf16(fixed) : QString::fromStdU16String(loadString(id));
  }
};

struct pageRow {
  pageText label;
  pageText unit;
};

struct pageLayout {
  int pictureHeight; // of f<page>.gif, 240 pixels wide; 0: no picture and no rows
  std::array<pageRow, 3> rows;
};

constexpr pageText ohm{u"\u03A9"};
constexpr pageText farad{nullptr, stringFarad};
constexpr pageText hertz{nullptr, stringHertz};

// The index is the page number. Pages 3 and 6 have no picture and no rows because their panels
// take the whole page. The order of the rows gives the row numbers that the formula, typedAt_ and
// resultRow_ go by.
const std::array<pageLayout, calculatorPageCount> pages = {{
    {86, {{{{u"R1"}, ohm}, {{u"R2"}, ohm}, {{nullptr, stringResistanceTotal}, ohm}}}},
    {70, {{{{u"C1"}, farad}, {{u"C2"}, farad}, {{nullptr, stringCapacitanceTotal}, farad}}}},
    {99, {{{{u"C"}, farad}, {{u"L"}, {nullptr, stringHenry}}, {{u"F"}, hertz}}}},
    {0, {}},
    {51, {{{{u"U"}, {nullptr, stringVolt}}, {{u"I"}, {nullptr, stringAmpere}}, {{u"R"}, ohm}}}},
    {58, {{{{u"C"}, farad}, {{u"Fsin"}, hertz}, {{u"R"}, ohm}}}},
    {0, {}},
}};

constexpr int pictureWidth = 240;
constexpr int labelColumn = 69;
constexpr int markersLeft = 189 + 10; // right of the fields
constexpr int markersRightMargin = 10;
constexpr int markerFontHeight = 21;
constexpr qreal markerCorner = 4.5;
constexpr int recalcPeriodMs = 300;

// The static outlives the screen objects, so the page is remembered after a calculator is closed.
int& lastPage() {
  static int page = 0;
  return page;
}

QImage loadPicture(int page) {
  const auto path = programFilePath("f" + std::to_string(page) + ".gif");
  return path ? QImage(QFile::decodeName(path->c_str())) : QImage();
}

} // namespace

int lastCalculatorPage() { return lastPage(); }

scrCalculator::scrCalculator(int page, QWidget& client)
    : scrWithEditors(client, scaledToScreen(pages[static_cast<std::size_t>(page)].pictureHeight),
                     labelColumn),
      client_(client), page_(page) {
  const pageLayout& layout = pages[static_cast<std::size_t>(page)];
  if (layout.pictureHeight)
    picture_ = loadPicture(page);
  markerFont_ = drawingFont(scaledToScreen(markerFontHeight));
  markerFont_.setWeight(QFont::ExtraBold);
  if (page == 3) {
    marking_ = std::make_unique<markingPanel>(client);
  } else if (page == 6) {
    series_ = std::make_unique<seriesPanel>(client);
  } else {
    for (const pageRow& row : layout.rows) {
      addEditor(row.label.text(), row.unit.text());
      // A unit chosen by hand recomputes at the next tick, through the repaint.
      QObject::connect(unit(count() - 1), &QComboBox::activated, unit(count() - 1),
                       [] { requestRepaint(false); });
    }
    // The last row starts as the result. This call also sets formula_, which stays null on the two
    // panel pages, so recalculate returns at once there.
    selectResult(2);
  }
  lastPage() = page;
  // The timer is a member, so its destruction ends the connection before the captured this can
  // dangle.
  QObject::connect(&recalcTimer_, &QTimer::timeout, [this] { recalcTick(); });
  recalcTimer_.start(recalcPeriodMs);
}

scrCalculator::~scrCalculator() { client_.setAccessibleDescription(QString()); }

void scrCalculator::selectResult(int row) {
  resultRow_ = row;
  formula_ = pageFormula(page_);
}

// Throws for an empty field, so a formula is not computed from a missing input; recalculate
// catches it and clears the result.
double scrCalculator::readField(int row) const {
  const QString text = editorText(row);
  const QComboBox* chooser = unit(row);
  if (text.isEmpty() || !chooser)
    throw calculatorFailure{0};
  // The chooser's index is the value's prefix, the same numbering in which showResult sets it.
  return readValue(text.toStdString(), chooser->currentIndex());
}

// Writing the result does not start another round: setCurrentIndex does not emit activated, which
// only a user's choice does, and setText resets the field's modified flag, so recalcTick does not
// take the result for typing.
void scrCalculator::showResult(int row, double value) {
  const shownValue shown = showValue(value);
  if (QComboBox* chooser = unit(row); chooser && chooser->currentIndex() != shown.prefix)
    chooser->setCurrentIndex(shown.prefix);
  if (QLineEdit* field = edit(row))
    field->setText(QString::fromStdString(shown.text));
}

void scrCalculator::recalculate() {
  if (!formula_)
    return;
  try {
    const double value = formula_(resultRow_, [this](int row) { return readField(row); });
    // A value that cannot be shown takes the same way out as an unreadable input, leaving the
    // result empty and not stale.
    if (!isShowable(value))
      throw calculatorFailure{0};
    showResult(resultRow_, value);
  } catch (const calculatorFailure&) {
    if (QLineEdit* field = edit(resultRow_))
      field->setText(QString());
  }
}

void scrCalculator::recalcTick() {
  if (series_)
    series_->checkSeriesEdit();
  bool typed = false;
  for (int row = 0; row < count(); ++row) {
    QLineEdit* field = edit(row);
    if (!field || !field->isModified())
      continue;
    typed = true;
    // Resetting the flag lets one change count once; the next keystroke sets it again.
    field->setModified(false);
    // The counter is raised first, so the earliest stamp is 1 and 0 is left to mean a row never
    // typed into.
    typedAt_[static_cast<std::size_t>(row)] = ++typing_;
    if (row == resultRow_) {
      // The row's new stamp is already stored, but it is passed as the exception, so it cannot be
      // chosen again and keeps what the user typed.
      selectResult(leastRecentlyTyped(row));
      requestRepaint(false); // the highlight moves to the new result row
    }
  }
  if (!typed && !recalcPending_)
    return;
  recalculate();
  recalcPending_ = false;
}

// The row other than except typed into longest ago (or never), the first of equals.
int scrCalculator::leastRecentlyTyped(int except) const {
  // With stamps {1, 2, 3} and except 2, row 0 is chosen. With {0, 0, 1} neither other row was
  // typed into, and the strict comparison keeps the first, row 0.
  int oldest = -1;
  for (int row = 0; row < count(); ++row)
    if (row != except && (oldest < 0 || typedAt_[static_cast<std::size_t>(row)] <
                                            typedAt_[static_cast<std::size_t>(oldest)]))
      oldest = row;
  // With no other row to choose, the result stays where it is.
  return oldest < 0 ? except : oldest;
}

void scrCalculator::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, Qt::white);
  // This is how a newly chosen unit reaches the formula: its handler only asks for a repaint, and
  // the next tick finds this flag.
  recalcPending_ = true;
  QStringList described;
  paintPicture(painter, described);
  paintMarkers(painter, width);
  painter.setFont(client_.font());
  painter.setPen(Qt::black);
  drawLabels(painter);
  if (marking_)
    described << marking_->paintMarking(painter);
  if (series_)
    described << series_->paintSeries(painter, width);
  // What the screen paints as text, for screen readers.
  client_.setAccessibleDescription(described.join(QLatin1Char('\n')));
}

// The picture has a white background, which is what the screen is filled with.
void scrCalculator::paintPicture(QPainter& painter, QStringList& described) const {
  if (!pages[static_cast<std::size_t>(page_)].pictureHeight)
    return;
  // The picture ends at top(), the height from which onPointer counts the rows.
  const QRect area(0, 0, scaledToScreen(pictureWidth), top());
  if (!picture_.isNull()) {
    painter.drawImage(area, picture_);
    return;
  }
  const QString missing = QString::fromStdU16String(loadString(stringPictureMissing));
  painter.setFont(client_.font());
  painter.setPen(Qt::black);
  painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, missing);
  described << missing;
}

// A "?" right of each row; the result row's sits on a rounded highlight.
void scrCalculator::paintMarkers(QPainter& painter, int width) const {
  const QColor highlight = client_.palette().color(QPalette::Active, QPalette::Highlight);
  const int left = scaledToScreen(markersLeft);
  const int right = width - scaledToScreen(markersRightMargin);
  painter.setFont(markerFont_);
  for (int row = 0; row < count(); ++row) {
    const QRect marker(left, rowTop(row), right - left, rowHeight());
    if (row == resultRow_) {
      painter.setPen(Qt::white);
      painter.setBrush(highlight);
      painter.drawRoundedRect(marker, markerCorner, markerCorner);
    } else {
      painter.setPen(highlight);
    }
    painter.drawText(marker, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("?"));
  }
  // The highlight's brush would otherwise fill shapes that the labels or panels draw later with
  // this painter.
  painter.setBrush(Qt::NoBrush);
}

void scrCalculator::onPointer(int x, int y, char action) {
  (void)x;
  if (action != 'u' || count() == 0)
    return;
  // Rows repeat every one and a half row heights: with a height of 20 the step is 30, so a tap 45
  // below top() gives 45 / 30 = row 1. Taps below the last row are dropped by the range check.
  const int row = (y - top()) / ((3 * rowHeight()) / 2);
  if (row >= 0 && row < count()) {
    selectResult(row);
    requestRepaint(false);
  }
}
