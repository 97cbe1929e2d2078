#include "clientArea.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QtMath>
#include <utility>

#include "repaint.h"
#include "screenHost.h"
#include "services/workspace.h"

namespace {

// How long a finger rests for a long press, and how far it may wander meanwhile.
constexpr int longPressMilliseconds = 500;
constexpr double stillFingerPixels = 8;

} // namespace

clientArea::clientArea(screenHost& screens, workspace& work, QWidget* parent)
    : QWidget(parent), screens_(screens), work_(work) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMouseTracking(false);
  longPress_.setSingleShot(true);
  longPress_.setInterval(longPressMilliseconds);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    if (touchMode_ != touchMode::oneFinger)
      return;
    touchMode_ = touchMode::longPress;
    if (::screen* active = screens_.active()) {
      active->cancelPointer();
      active->onLongPress(qFloor(touchStart_.x()), qFloor(touchStart_.y()));
    }
  });
}

bool clientArea::event(QEvent* event) {
  switch (event->type()) {
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
    if (auto* touchEvent = static_cast<QTouchEvent*>(event);
        touchEvent->device()->type() == QInputDevice::DeviceType::TouchScreen)
      return touch(*touchEvent);
    break;
  default:
    break;
  }
  return QWidget::event(event);
}

// Touch points are placed by their position on the screen, which every touch event carries, also
// one that reaches the area from another widget or from the program itself.
bool clientArea::touch(QTouchEvent& event) {
  QList<QPointF> down;
  for (const QEventPoint& point : event.points())
    if (point.state() != QEventPoint::State::Released)
      down.append(mapFromGlobal(point.globalPosition()));
  const bool ended = event.type() == QEvent::TouchEnd || event.type() == QEvent::TouchCancel;
  if (down.size() >= 2 && !ended) {
    twoFingers(down[0], down[1], false);
  } else if (touchMode_ == touchMode::twoFingers) {
    if (ended)
      twoFingers({}, {}, true);
  } else if (!event.points().isEmpty()) {
    const QEventPoint& point = event.points().front();
    oneFinger(ended ? QEventPoint::State::Released : point.state(),
              mapFromGlobal(point.globalPosition()), event.timestamp());
  }
  event.accept();
  return true;
}

void clientArea::oneFinger(QEventPoint::State state, const QPointF& position, quint64 timestamp) {
  switch (state) {
  case QEventPoint::State::Pressed:
    work_.idleSeconds = 0;
    takeKeyboard();
    touchMode_ = touchMode::oneFinger;
    touchStart_ = position;
    longPress_.start();
    work_.shiftHeld = false;
    forwardPointer(position, 'd');
    break;
  case QEventPoint::State::Released:
    longPress_.stop();
    if (touchMode_ == touchMode::oneFinger) {
      forwardPointer(position, 'u');
      if (QLineF(touchStart_, position).length() <= stillFingerPixels)
        fingerTapped(position, timestamp);
      else
        lastTap_.reset();
    } else {
      lastTap_.reset(); // a long press or two fingers come between taps
    }
    touchMode_ = touchMode::none;
    break;
  default:
    if (touchMode_ != touchMode::oneFinger)
      break;
    if (QLineF(touchStart_, position).length() > stillFingerPixels)
      longPress_.stop();
    forwardPointer(position, 'm');
    break;
  }
}

void clientArea::fingerTapped(const QPointF& position, quint64 timestamp) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  if (lastTap_ && timestamp - lastTap_->second <= quint64(hints->mouseDoubleClickInterval()) &&
      QLineF(lastTap_->first, position).length() <= hints->touchDoubleTapDistance()) {
    lastTap_.reset();
    if (::screen* active = screens_.active())
      active->onDoubleTap(qFloor(position.x()), qFloor(position.y()));
    return;
  }
  lastTap_ = std::make_pair(position, timestamp);
}

void clientArea::twoFingers(const QPointF& first, const QPointF& second, bool finished) {
  ::screen* active = screens_.active();
  if (finished) {
    touchMode_ = touchMode::none;
    if (active)
      active->onTwoFingers(0, 0, 0, true);
    return;
  }
  const double distance = std::max(QLineF(first, second).length(), 1.0);
  if (touchMode_ != touchMode::twoFingers) {
    // A second finger turns whatever the first one began into a pan and zoom.
    takeKeyboard();
    longPress_.stop();
    if (active && touchMode_ == touchMode::oneFinger)
      active->cancelPointer();
    touchMode_ = touchMode::twoFingers;
    fingersDistance_ = distance;
  }
  const QPointF centre = (first + second) / 2;
  if (active)
    active->onTwoFingers(centre.x(), centre.y(), distance / fingersDistance_, false);
}

void clientArea::scheduleRepaint(bool erase) {
  erase_ = erase_ || erase;
  if (rendering_) {
    renderAgain_ = true;
    return;
  }
  if (scheduled_)
    return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (std::exchange(scheduled_, false))
      renderNow();
  });
}

// A render draws everything asked for until it begins, so a repaint scheduled before it has
// nothing left to do (and would paint the whole drawing again).
void clientArea::renderNow() {
  if (rendering_) {
    renderAgain_ = true;
    return;
  }
  scheduled_ = false;
  rendering_ = true;
  do {
    renderAgain_ = false;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (picture_.size() != pixels) {
      picture_ = QImage(pixels, QImage::Format_RGB32);
      erase_ = true;
    }
    picture_.setDevicePixelRatio(ratio);
    if (erase_)
      picture_.fill(Qt::white);
    erase_ = false;
    if (::screen* active = screens_.active(); active && !picture_.isNull()) {
      QPainter painter(&picture_);
      screens_.beginPaint();
      active->paint(painter, width(), height());
      screens_.endPaint();
    }
  } while (renderAgain_);
  rendering_ = false;
  update();
}

void clientArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull())
    painter.fillRect(rect(), Qt::white);
  else
    painter.drawImage(0, 0, picture_);
}

void clientArea::resizeEvent(QResizeEvent*) { requestRepaint(true); }

void clientArea::forwardPointer(const QPointF& position, char action) {
  if (::screen* active = screens_.active())
    active->onPointer(qFloor(position.x()), qFloor(position.y()), action);
}

// The drawing takes the keyboard from the toolbar's label field whenever it is touched, so the
// editing keys act on the drawing. The field applies its text as it loses the keyboard, before
// the touch may change the selection.
void clientArea::takeKeyboard() { setFocus(Qt::MouseFocusReason); }

void clientArea::mousePressEvent(QMouseEvent* event) {
  doubleClick_ = false;
  takeKeyboard();
  // Not while the left button or a finger is drawing: that gesture goes on alone.
  if (event->button() == Qt::MiddleButton && touchMode_ == touchMode::none &&
      !(event->buttons() & Qt::LeftButton)) {
    work_.idleSeconds = 0;
    middleDrag_ = true;
    if (::screen* active = screens_.active())
      active->onTwoFingers(event->position().x(), event->position().y(), 1, false);
    return;
  }
  if (event->button() != Qt::LeftButton)
    return;
  work_.idleSeconds = 0;
  work_.shiftHeld = event->modifiers().testFlag(Qt::ShiftModifier);
  forwardPointer(event->position(), 'd');
}

void clientArea::mouseMoveEvent(QMouseEvent* event) {
  if (middleDrag_) {
    if (::screen* active = screens_.active())
      active->onTwoFingers(event->position().x(), event->position().y(), 1, false);
  } else if (event->buttons() & Qt::LeftButton)
    forwardPointer(event->position(), 'm');
}

void clientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && middleDrag_) {
    middleDrag_ = false;
    if (::screen* active = screens_.active())
      active->onTwoFingers(0, 0, 0, true);
  } else if (event->button() == Qt::LeftButton) {
    forwardPointer(event->position(), 'u');
    if (std::exchange(doubleClick_, false))
      if (::screen* active = screens_.active())
        active->onDoubleTap(qFloor(event->position().x()), qFloor(event->position().y()));
  }
}

// The second press of a double click (a mouse, or a pen that Qt turns into one) is a press as
// any other; its release completes the double tap.
void clientArea::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  doubleClick_ = event->button() == Qt::LeftButton && !middleDrag_;
}

void clientArea::keyPressEvent(QKeyEvent* event) {
  if (::screen* active = screens_.active())
    active->onKeyDown(event->key());
}

void clientArea::wheelEvent(QWheelEvent* event) {
  constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
  wheelRest_ += event->angleDelta();
  QPoint steps(wheelRest_.x() / notch, wheelRest_.y() / notch);
  wheelRest_ -= steps * notch;
  const Qt::KeyboardModifiers keys = event->modifiers();
  // Shift turns the wheel sideways, as desktop programs do; Qt may already have swapped it.
  if ((keys & Qt::ShiftModifier) && steps.x() == 0)
    steps = QPoint(steps.y(), 0);
  event->accept();
  if (steps.isNull())
    return;
  if (::screen* active = screens_.active())
    active->onWheel(qFloor(event->position().x()), qFloor(event->position().y()), steps.x(),
                    steps.y(), keys & Qt::ControlModifier);
}
