/*
 * Builds rows of Qt widgets on a screen's parent widget and keeps them in three parallel vectors
 * indexed by row. addEditor appends to all three, with a null chooser for a row without a unit, so
 * one index fits each vector. The parent owns the widgets as well, and the guarded pointers turn
 * null when it destroys them first; edit and unit may then return null for an existing row.
 */
#include "scrWithEditors.h"

#include <QPainter>
#include <array>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "services/resources.h"

namespace {
constexpr int fieldsRight = 189; // the right edge of every field and chooser
constexpr int unitWidth = 59;    // the chooser and its gap before it
constexpr int unitGap = 5;
constexpr int rowHeightLogical = 21;
constexpr int labelGap = 8;     // between a label and its field
constexpr int fieldLength = 31; // characters of a field that count

// The prefixes of the unit chooser, top to bottom; the fifth is the bare unit.
constexpr std::array<std::uint32_t, 9> prefixStrings = {
    stringPrefixTera,  stringPrefixGiga,  stringPrefixMega, stringPrefixKilo, 0,
    stringPrefixMilli, stringPrefixMicro, stringPrefixNano, stringPrefixPico};
// The index of the 0 entry in prefixStrings; the two must change together.
constexpr int bareUnit = 4;

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

} // namespace

scrWithEditors::scrWithEditors(QWidget& parent, int top, int labelWidth)
    : parent_(parent), top_(top), labelWidth_(scaledToScreen(labelWidth)),
      rowHeight_(scaledToScreen(rowHeightLogical)) {}

// Deleting a null pointer does nothing, so widgets the parent has already destroyed are not
// deleted twice.
scrWithEditors::~scrWithEditors() {
  for (const auto& edit : edits_)
    delete edit.data();
  for (const auto& unit : units_)
    delete unit.data();
}

void scrWithEditors::addEditor(const QString& label, const QString& unit) {
  const int row = count();
  const int right = scaledToScreen(fieldsRight);
  // With a label width of 80 at 96 dots per inch, a field with a unit spans 80 to 130 (189 - 80 -
  // 59 = 50 wide) and its chooser 135 to 189; without a unit the field runs on to 189.
  const int unitSpan = unit.isEmpty() ? 0 : scaledToScreen(unitWidth);
  auto* edit = new QLineEdit(&parent_);
  edit->setGeometry(labelWidth_, rowTop(row), right - labelWidth_ - unitSpan, rowHeight_);
  edit->setAccessibleName(label);
  edit->show();
  QComboBox* chooser = nullptr;
  if (!unit.isEmpty()) {
    chooser = new QComboBox(&parent_);
    const int gap = scaledToScreen(unitGap);
    chooser->setGeometry(right - unitSpan + gap, rowTop(row), unitSpan - gap, rowHeight_);
    for (const std::uint32_t prefix : prefixStrings)
      chooser->addItem((prefix ? text(prefix) : QString()) + unit);
    chooser->setCurrentIndex(bareUnit);
    chooser->setAccessibleName(
        QString::fromStdU16String(formatString(stringUnitChooser, label.toStdU16String())));
    chooser->show();
  }
  edits_.emplace_back(edit);
  units_.emplace_back(chooser);
  labels_.push_back(label);
  if (row == 0)
    edit->setFocus();
}

QString scrWithEditors::editorText(int row) const {
  const QLineEdit* field = edit(row);
  return field ? field->text().left(fieldLength) : QString();
}

// The half height is rounded down before it is multiplied: a row height of 21 puts the labels 31
// pixels apart.
QRect scrWithEditors::labelRect(int row) const {
  return QRect(0, top_ + (rowHeight_ + rowHeight_ / 2) * row,
               labelWidth_ - scaledToScreen(labelGap), rowHeight_);
}

void scrWithEditors::drawLabels(QPainter& painter) const {
  for (int row = 0; row < count(); ++row)
    painter.drawText(labelRect(row), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     label(row));
}

QLineEdit* scrWithEditors::edit(int row) const {
  return row >= 0 && row < count() ? edits_[static_cast<std::size_t>(row)].data() : nullptr;
}

QComboBox* scrWithEditors::unit(int row) const {
  return row >= 0 && row < count() ? units_[static_cast<std::size_t>(row)].data() : nullptr;
}
