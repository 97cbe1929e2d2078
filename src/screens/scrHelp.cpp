#include "scrHelp.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBrowser>

#include "base/stringIds.h"
#include "services/resources.h"

namespace {

// Escape on the browser asks to leave; the browser itself ignores the key.
class escapeWatcher : public QObject {
public:
  escapeWatcher(QTextBrowser& browser, std::function<void()> leave)
      : QObject(&browser), leave_(std::move(leave)) {
    browser.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
      return false;
    // Leaving deletes the browser, which is handling this very key: leave once it has returned.
    QMetaObject::invokeMethod(watched, leave_, Qt::QueuedConnection);
    return true;
  }

private:
  std::function<void()> leave_;
};

} // namespace

scrHelp::scrHelp(const QUrl& page, QWidget& parent, std::function<void()> leave)
    : browser_(new QTextBrowser(&parent)) {
  browser_->setAccessibleName(QString::fromStdU16String(loadString(stringUserGuide)));
  browser_->setSource(page);
  new escapeWatcher(*browser_, std::move(leave));
  browser_->show();
  browser_->setFocus();
}

scrHelp::~scrHelp() { delete browser_; }

void scrHelp::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, browser_->palette().base());
  browser_->setGeometry(0, 0, width, height);
}
