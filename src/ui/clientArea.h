#pragma once

#include <QEventPoint>
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QTouchEvent>
#include <QWidget>
#include <optional>
#include <utility>

class screenHost;
class workspace;

// The window's client area. It belongs to the active screen: pointer and key events go to the
// screen, and the screen paints into an off-screen picture that the area shows. Painting runs
// outside the widget's paint event, so a screen that gives way to waiting input in a long drawing
// pass never paints re-entrantly; a repaint request during the pass starts it again afterwards.
// Every pointer-down and key restarts the workspace's idle time.
class clientArea : public QWidget {
public:
  clientArea(screenHost& screens, workspace& work, QWidget* parent = nullptr);

  // Schedules a new picture; erase clears the area before the screen paints.
  void scheduleRepaint(bool erase);
  // Paints the picture now (also what a scheduled repaint runs).
  void renderNow();
  const QImage& picture() const { return picture_; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void takeKeyboard();
  void forwardPointer(const QPointF& position, char action);
  // Touch on a touch screen: one finger is the pointer, a finger held still is a long press,
  // two fingers pan and zoom.
  bool touch(QTouchEvent& event);
  void oneFinger(QEventPoint::State state, const QPointF& position, quint64 timestamp);
  // A finger lifted from a still tap: the second of two quick ones near each other is a double tap.
  void fingerTapped(const QPointF& position, quint64 timestamp);
  void twoFingers(const QPointF& first, const QPointF& second, bool finished);

  screenHost& screens_;
  workspace& work_;
  QImage picture_;
  bool scheduled_ = false;
  bool rendering_ = false;
  bool renderAgain_ = false;
  bool erase_ = false;

  enum class touchMode { none, oneFinger, longPress, twoFingers };
  touchMode touchMode_ = touchMode::none;
  QPointF touchStart_;         // where the one finger came down
  double fingersDistance_ = 0; // between the two fingers when they came down
  QTimer longPress_;
  // The last still tap of a finger, the first of a double tap when another follows soon nearby.
  std::optional<std::pair<QPointF, quint64>> lastTap_;
  // The left button came down as the second click of a double click: its release is a double tap.
  bool doubleClick_ = false;
  // The mouse: a middle-button drag pans as two fingers moving together do; the wheel's turn
  // not yet a whole notch (fine-grained wheels and touchpads send fractions).
  bool middleDrag_ = false;
  QPoint wheelRest_;
};
