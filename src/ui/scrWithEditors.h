#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QWidget;

// Rows of a label, a single-line edit field and an optional unit chooser, for the screens that
// edit values in fields (the calculator). The fields and choosers are children of the widget the
// screen paints on; the screen paints the labels itself with drawLabels. Sizes are given at 96
// dots per inch and scaled to the screen.
class scrWithEditors {
public:
  // Rows start at y = top (pixels); the fields start at x = labelWidth (at 96 dots per inch).
  scrWithEditors(QWidget& parent, int top, int labelWidth);
  ~scrWithEditors();
  scrWithEditors(const scrWithEditors&) = delete;
  scrWithEditors& operator=(const scrWithEditors&) = delete;

  // Adds a row labelled label; with a unit it gets a chooser of the unit with its nine prefixes
  // (T to p), the bare unit chosen. The first row's field takes the input focus.
  void addEditor(const QString& label, const QString& unit = {});
  // The row's text, at most its first 31 characters; empty for a row that does not exist.
  QString editorText(int row) const;
  // Each row's label, right-aligned and vertically centred left of its field, in the painter's
  // current font and pen.
  void drawLabels(QPainter& painter) const;

  int count() const { return static_cast<int>(edits_.size()); }
  int top() const { return top_; }
  int labelWidth() const { return labelWidth_; }
  int rowHeight() const { return rowHeight_; }
  // The top of a row's field and chooser: rows step by one and a half row heights.
  int rowTop(int row) const { return top_ + (rowHeight_ * row * 3) / 2; }
  // Where a row's label is drawn: left of its field, stepping by a row height and its half.
  QRect labelRect(int row) const;
  QLineEdit* edit(int row) const;
  // None for a row without a unit.
  QComboBox* unit(int row) const;
  const QString& label(int row) const { return labels_[static_cast<std::size_t>(row)]; }

private:
  QWidget& parent_;
  int top_;
  int labelWidth_;
  int rowHeight_;
  std::vector<QPointer<QLineEdit>> edits_;
  std::vector<QPointer<QComboBox>> units_;
  std::vector<QString> labels_;
};
