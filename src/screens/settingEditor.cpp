/*
 * Shows the settings as a scrolling list with foldable headings and edits values in place. CCommon
 * keeps the rows, the indices of the visible ones, the column geometry and the tap logic;
 * CSettingEditor gives each row a widget and updates the widgets when CCommon calls rowChanged or
 * rowsChanged. Mouse, pointer and keyboard input is turned into list coordinates for tapList,
 * which ends an open edit and then folds a heading or starts an editor. The geometry sits in one
 * shared shape that paint fills in, so taps are ignored until a row height is known.
 */
#include "settingEditor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <algorithm>

#include "base/stringIds.h"
#include "platform/qtPainterDevice.h"
#include "services/resources.h"
#include "services/settingsStore.h"

namespace {

// The list's layout, shared by every settings screen of the run: the value column is placed at
// the first paint and stays there, even when the window turns later.
struct listLayout {
  int rowHeight = 0;
  int width = 0;
  int height = 0;
  // 0 until the columns are laid out, which is how paint knows that it still has to do so.
  int valueLeft = 0;
  int valueColumnWidth = 0;
  int editingColumn = -1; // the item whose editor the last tap opened
};
listLayout shape;

// indent is the nesting depth. A heading owns the rows after it that have a greater indent, so the
// order of the table decides what folds with what.
struct rowSpec {
  std::uint8_t indent;
  std::uint32_t label;
  std::uint32_t setting; // 0 for a heading
};

// Every row of the list, in order.
constexpr rowSpec rowTable[] = {
    {0, 179, 0},
    {1, 160, settingLinksColor},
    {1, 161, settingSelectionColor},
    {1, 162, settingBackgroundColor},
    {1, 163, settingGridColor},
    {1, 164, settingDefaultColor},
    {0, 165, 0},
    {1, 167, 0},
    {2, 168, settingSvgBorder},
    {1, 169, 0},
    {2, 170, settingBmpBorder},
    {2, 171, settingBmpScale},
    {2, 180, settingBmpDpi},
    {2, 172, settingBmpSelection},
    {0, 173, settingTextSize},
    {0, 174, settingZoomStep},
    {0, 175, settingGridSize},
    {0, 176, settingLineWidth},
    {0, 177, settingVisionInterval},
    {0, 178, settingBottomBar},
    {0, stringAutosaveSeconds, settingAutosaveSeconds},
    {0, stringSimulationSeconds, settingSimulationSeconds},
};

void drawFocusRect(QPainter& painter, const QRect& rect) {
  QStyleOptionFocusRect option;
  option.rect = rect;
  // A painter on something other than a widget has no style to ask, and no frame is drawn.
  if (const auto* widget = dynamic_cast<const QWidget*>(painter.device()))
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

// A colour is read out as "#rrggbb" from the stored number; other values are read as the text of
// their item.
QString accessibleValue(const settingItem& item) {
  if (item.descriptor && item.descriptor->kind == settingKind::color)
    return toQColor(static_cast<colorRef>(programSettings().number(item.settingId))).name();
  return QString::fromStdU16String(item.text);
}

} // namespace

// One row of the list as a widget of its own, so that a screen reader finds it by its label and
// the keyboard can reach it: Enter or Space acts as a tap on its value (or on a heading).
class settingRowWidget : public QWidget {
public:
  // row is an index into all rows, not into the visible ones, so it stays right when headings
  // fold.
  settingRowWidget(CSettingEditor& owner, std::size_t row, QWidget& list)
      : QWidget(&list), owner_(owner), row_(row) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromStdU16String(owner.rows()[row].label));
  }

  void refresh() {
    const settingRow& row = owner_.rows()[row_];
    setAccessibleDescription(row.items.empty() ? QString() : accessibleValue(row.items.front()));
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // drawRow and itemCell work in list coordinates; the shift brings this row's place in the list
    // to the widget's own origin.
    painter.translate(-pos());
    // currentRow_ counts visible rows, so the widget's fixed row index has to be turned into a
    // position among them before comparing.
    const auto position =
        static_cast<int>(std::find(owner_.visibleRows().begin(), owner_.visibleRows().end(), row_) -
                         owner_.visibleRows().begin());
    const int focus = position == owner_.currentRow_ ? owner_.focus_ : 0;
    owner_.drawRow(owner_.rows()[row_], painter, focus, geometry());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint inList = mapToParent(event->position().toPoint());
    owner_.tapList(inList.x(), inList.y());
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
      return QWidget::keyPressEvent(event);
    const bool heading = owner_.rows()[row_].items.empty();
    // Builds a point that tapList resolves to this row: one pixel right of valueLeft is the first
    // value, and one pixel below the row's top avoids its edge.
    owner_.tapList(heading ? x() : shape.valueLeft + 1, y() + 1);
  }

private:
  CSettingEditor& owner_;
  std::size_t row_;
};

// Headings start folded and have no items; the empty item list is what marks a row as a heading
// for the widgets.
void CCommon::addHeading(std::uint8_t indent, std::uint32_t label) {
  rows_.push_back({loadString(label), settingRow::collapsed, indent, {}});
}

void CCommon::addSettingRow(std::uint8_t indent, std::uint32_t label, std::uint32_t setting) {
  rows_.push_back({loadString(label), settingRow::plain, indent, {makeSettingItem(setting)}});
}

// Lists the rows not hidden under a folded heading. With all headings folded, rowTable gives rows
// 0, 6 and 14 to 21; unfolding row 6 adds 7 and 9, which are headings still folded themselves.
void CCommon::rebuildVisibleRows() {
  visibleRows_.clear();
  for (std::size_t k = 0; k < rows_.size();) {
    visibleRows_.push_back(k);
    const settingRow& row = rows_[k++];
    if (row.expander == settingRow::collapsed)
      while (k < rows_.size() && rows_[k].indent > row.indent)
        ++k;
  }
}

void CCommon::setListSize(int width, int height, int rowHeight) {
  shape.width = width;
  shape.height = height;
  shape.rowHeight = rowHeight;
}

// Finds a value column that clears the longest label, hidden rows included, so unfolding does not
// move it. With a row height of 20, an indent of 2 and a label 100 wide it starts at 3 * 20 + 100
// + 8 = 168. Headings have no value and are left out.
void CCommon::layoutColumns(const QFontMetrics& metrics) {
  std::size_t mostItems = 1;
  for (const settingRow& row : rows_) {
    if (row.items.empty())
      continue;
    shape.valueLeft = std::max(
        shape.valueLeft, (row.indent + 1) * shape.rowHeight +
                             metrics.horizontalAdvance(QString::fromStdU16String(row.label)) + 8);
    mostItems = std::max(mostItems, row.items.size());
  }
  // The row with the most items sets the width: 240 - 168 leaves 72 for a single item.
  shape.valueColumnWidth = (shape.width - shape.valueLeft) / static_cast<int>(mostItems);
}

// The last item of a row runs on to 8 pixels before the list's edge, however many columns are
// left; the others take one column. With valueLeft 168 and a list width of 240, a single item
// spans 168 to 232.
QRect CCommon::itemCell(const settingRow& row, std::size_t item, int top) const {
  const int left = shape.valueLeft + static_cast<int>(item) * shape.valueColumnWidth;
  const bool last = item + 1 >= row.items.size();
  const int right = last ? shape.width - 8 : left + shape.valueColumnWidth;
  return QRect(left, top, right - left, shape.rowHeight);
}

// focus is 0 for none, 1 for the label and i + 2 for item i. rect is a copy, so moving its left
// edge by the indent does not affect the caller.
void CCommon::drawRow(const settingRow& row, QPainter& painter, int focus, QRect rect) const {
  const int h = rect.height();
  rect.setLeft(rect.left() + row.indent * h);
  const QPalette palette = QGuiApplication::palette();
  painter.fillRect(rect, palette.window());
  painter.setPen(palette.windowText().color());
  painter.setBrush(Qt::NoBrush);
  // The box holds a horizontal stroke, a minus; a folded heading gets the vertical one too, making
  // a plus.
  if (row.expander != settingRow::plain) {
    const int cx = rect.left() + h / 4;
    const int cy = rect.top() + h / 2;
    painter.drawRect(QRect(QPoint(cx - h / 4, cy - h / 4), QPoint(cx + h / 4 - 1, cy + h / 4 - 1)));
    painter.drawLine(cx - h / 4 + 2, cy, cx + h / 4 - 2, cy);
    if (row.expander == settingRow::collapsed)
      painter.drawLine(cx, cy - h / 4 + 2, cx, cy + h / 4 - 2);
  }
  const int labelLeft = rect.left() + h;
  const QString label = QString::fromStdU16String(row.label);
  // drawText takes the baseline at this point, so the ascent is added to keep the label below the
  // row's top.
  painter.drawText(QPoint(labelLeft, rect.top() + painter.fontMetrics().ascent()), label);
  if (focus == 1)
    drawFocusRect(painter, QRect(labelLeft - 3, rect.top(),
                                 painter.fontMetrics().horizontalAdvance(label) + 6,
                                 painter.fontMetrics().height() + 2));
  for (std::size_t i = 0; i < row.items.size(); ++i)
    drawItem(row.items[i], painter, focus == static_cast<int>(i) + 2, itemCell(row, i, rect.top()),
             shape.valueColumnWidth);
}

void CCommon::tapList(int x, int y) {
  const int h = shape.rowHeight;
  if (h <= 0 || y < 0)
    return;
  // The list begins with half a row of padding: with a row height of 20, y from 10 to 29 is
  // position 0 and 30 starts position 1. The division rounds towards zero, so the padding itself
  // also counts as position 0.
  const int position = (y - h / 2) / h;
  if (position >= static_cast<int>(visibleRows_.size()))
    return;
  // The edit has to end before any folding, because its callback holds a row position that folding
  // can give to another row.
  if (shape.editingColumn >= 0)
    endEdit(true);
  shape.editingColumn = -1;
  // Clearing the focus and refreshing the old row removes its frame; this must come before
  // currentRow_ takes the new position.
  focus_ = 0;
  if (currentRow_ < static_cast<int>(visibleRows_.size()))
    rowChanged(currentRow_);
  currentRow_ = position;
  // Column 0 is the label and 1 the first value: with valueLeft 168 and a column width of 72, x =
  // 200 gives 32 / 72 + 1 = 1.
  currentColumn_ = x >= shape.valueLeft && shape.valueColumnWidth > 0
                       ? (x - shape.valueLeft) / shape.valueColumnWidth + 1
                       : 0;
  settingRow& row = rows_[visibleRows_[static_cast<std::size_t>(position)]];
  activateCell(row, currentColumn_, position);
  // Folding changes which rows follow, so the whole list is placed again and no cell takes the
  // focus.
  if (row.expander != settingRow::plain) {
    rebuildVisibleRows();
    rowsChanged();
    return;
  }
  // Turns the column into drawRow's focus number, label 0 into 1 and first value 1 into 2, held to
  // the row's last item.
  focus_ = std::min(currentColumn_ + 1, static_cast<int>(row.items.size()) + 1);
  rowChanged(position);
}

void CCommon::activateCell(settingRow& row, int column, int position) {
  if (row.expander != settingRow::plain) {
    row.expander =
        row.expander == settingRow::collapsed ? settingRow::expanded : settingRow::collapsed;
    return;
  }
  if (column == 0 || row.items.empty())
    return;
  // A tap right of the last item's column still means that item.
  const auto item =
      static_cast<std::size_t>(std::min<int>(column, static_cast<int>(row.items.size())) - 1);
  // The same top that placeRows gives the row, so the editor covers the drawn value.
  const int top = shape.rowHeight * position + shape.rowHeight / 2;
  // The row tells a screen reader its new value as soon as the value is stored.
  beginEdit(row.items[item], editorParent(), itemCell(row, item, top),
            QString::fromStdU16String(row.label), [this, position] { rowChanged(position); });
  shape.editingColumn = static_cast<int>(item);
}

CSettingEditor::CSettingEditor(QWidget& parent) : scroll_(new QScrollArea(&parent)) {
  for (const rowSpec& spec : rowTable)
    spec.setting == 0 ? addHeading(spec.indent, spec.label)
                      : addSettingRow(spec.indent, spec.label, spec.setting);
  rebuildVisibleRows();
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  // The widgets are made in the order of rows_, so both lists share an index; placeRows and
  // rowChanged depend on that.
  for (std::size_t k = 0; k < rows_.size(); ++k)
    rowWidgets_.push_back(new settingRowWidget(*this, k, *list));
  // The scroll area takes ownership of the list here, so deleting scroll_ also deletes the row
  // widgets.
  scroll_->setWidget(list);
  // A finger drags the list up and down.
  QScroller::grabGesture(scroll_->viewport(), QScroller::TouchGesture);
  scroll_->show();
}

CSettingEditor::~CSettingEditor() {
  // An open editor belongs to the list inside scroll_ and reports to its row widgets, so it is
  // ended while they still exist.
  if (editorWindow())
    endEdit(true);
  delete scroll_;
}

int CSettingEditor::rowHeight() { return shape.rowHeight; }

void CSettingEditor::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, scroll_->palette().window());
  scroll_->setGeometry(0, 0, width, height);
  const int h = scroll_->fontMetrics().height() + 2;
  // The extra row is the padding, half above and half below: ten rows of 20 need 220.
  const int listHeight = h * (static_cast<int>(visibleRows_.size()) + 1);
  // The bar's width is taken off only when the list is too tall, so the values do not run under
  // it.
  const int scrollBar = listHeight > height ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
  setListSize(width - scrollBar, height, h);
  if (shape.valueLeft == 0)
    layoutColumns(scroll_->fontMetrics());
  placeRows();
}

void CSettingEditor::placeRows() {
  const int h = shape.rowHeight;
  // Hiding all rows first takes away those that a folded heading now covers; only visible ones are
  // shown again below.
  for (QWidget* row : rowWidgets_)
    row->hide();
  for (std::size_t p = 0; p < visibleRows_.size(); ++p) {
    auto* row = static_cast<settingRowWidget*>(rowWidgets_[visibleRows_[p]]);
    row->setGeometry(h / 2, h / 2 + static_cast<int>(p) * h, shape.width - h, h);
    row->refresh();
    row->show();
  }
  // The list's height follows the visible rows, and the scroll range with it.
  scroll_->widget()->resize(shape.width, h * (static_cast<int>(visibleRows_.size()) + 1));
}

void CSettingEditor::onPointer(int x, int y, char action) {
  if (action == 'u')
    tapList(x, y + scroll_->verticalScrollBar()->value());
}

// position counts visible rows, and one outside the list is ignored.
void CSettingEditor::rowChanged(int position) {
  if (position >= 0 && position < static_cast<int>(visibleRows_.size()))
    static_cast<settingRowWidget*>(rowWidgets_[visibleRows_[static_cast<std::size_t>(position)]])
        ->refresh();
}

void CSettingEditor::rowsChanged() { placeRows(); }

// Cells are computed in list coordinates, so an editor placed in the list scrolls along with its
// row.
QWidget& CSettingEditor::editorParent() { return *scroll_->widget(); }
