#pragma once

#include <QFontMetrics>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/screen.h"
#include "ui/settingItem.h"

class QPainter;
class QScrollArea;
class QWidget;

// A row of the settings list: a heading that expands and collapses the rows nested below it,
// or a setting with its value.
struct settingRow {
  enum : std::uint8_t { plain = 0, collapsed = 1, expanded = 2 };
  std::u16string label;
  std::uint8_t expander = plain;
  std::uint8_t indent = 0; // nesting level 0, 1 or 2
  std::vector<settingItem> items;
};

// The list machinery of the settings screen: the rows, which of them a collapsed heading hides,
// the columns, and what a tap on a row does.
class CCommon {
public:
  // What a tap at (x, y) of the list does: it closes the editor the previous tap opened, storing
  // its value, then toggles the tapped heading or opens the tapped value's editor.
  void tapList(int x, int y);

  const std::vector<settingRow>& rows() const { return rows_; }
  const std::vector<std::size_t>& visibleRows() const { return visibleRows_; }

protected:
  void addHeading(std::uint8_t indent, std::uint32_t label);
  void addSettingRow(std::uint8_t indent, std::uint32_t label, std::uint32_t setting);
  void rebuildVisibleRows();
  // The columns, once per run: the value column starts after the widest label.
  void layoutColumns(const QFontMetrics& metrics);
  // focus: 0 none, 1 the label, k >= 2 item k - 2.
  void drawRow(const settingRow& row, QPainter& painter, int focus, QRect rect) const;
  QRect itemCell(const settingRow& row, std::size_t item, int top) const;
  // The list's size and the height of a row, from the font at this paint.
  void setListSize(int width, int height, int rowHeight);
  // The row at visible position p was drawn anew (its focus or its value changed), or the rows
  // shown changed (a heading was toggled).
  virtual void rowChanged(int position) = 0;
  virtual void rowsChanged() = 0;
  // The widget the value editors are laid over, in list coordinates.
  virtual QWidget& editorParent() = 0;

  std::vector<settingRow> rows_;
  std::vector<std::size_t> visibleRows_;
  int currentRow_ = 0;
  int currentColumn_ = 0;
  int focus_ = 0; // of the row at currentRow_, as drawRow takes it

private:
  void activateCell(settingRow& row, int column, int position);
};

// The settings screen: every user setting as a row of a list that scrolls, under headings that
// expand and collapse with a tap. A tap on a value opens its editor over it; a closed editor has
// stored its value already.
class CSettingEditor : public screen, public CCommon {
public:
  // The list is a child of parent, the client area.
  explicit CSettingEditor(QWidget& parent);
  ~CSettingEditor() override;
  CSettingEditor(const CSettingEditor&) = delete;
  CSettingEditor& operator=(const CSettingEditor&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int x, int y, char action) override;

  // The scrolling list, for tests.
  QScrollArea& list() { return *scroll_; }
  // The height of a row in the list.
  static int rowHeight();

protected:
  void rowChanged(int position) override;
  void rowsChanged() override;
  QWidget& editorParent() override;

private:
  friend class settingRowWidget;
  void placeRows();

  QScrollArea* scroll_;
  std::vector<QWidget*> rowWidgets_; // one per row, shown when the row is visible
};
