#include "clientArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include "repaint.h"
#include "screenHost.h"
#include "services/application.h"

clientArea::clientArea(screenHost& screens, QWidget* parent) : QWidget(parent), screens_(screens) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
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
    scheduled_ = false;
    renderNow();
  });
}

void clientArea::renderNow() {
  if (rendering_) {
    renderAgain_ = true;
    return;
  }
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

void clientArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  application().idleSeconds = 0;
  forwardPointer(event->position(), 'd');
}

void clientArea::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton)
    forwardPointer(event->position(), 'm');
}

void clientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    forwardPointer(event->position(), 'u');
}

void clientArea::keyPressEvent(QKeyEvent* event) {
  if (::screen* active = screens_.active())
    active->onKeyDown(event->key());
}
