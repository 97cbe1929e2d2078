#include "qtPlatform.h"

#include <QAbstractEventDispatcher>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include "base/screenMetrics.h"
#include "qtMessageService.h"
#include "services/programSession.h"

namespace {

// The face the drawing code names; substituted by a face every machine has.
const QString drawingFace = QStringLiteral("Tahoma");
const QString bundledFace = QStringLiteral("DejaVu Sans");

int primaryScreenCaps(int index) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return -1;
  switch (index) {
  case capsHorizontalResolution:
    return screen->geometry().width();
  case capsVerticalResolution:
    return screen->geometry().height();
  case capsLogPixelsX:
    return qRound(screen->logicalDotsPerInchX());
  case capsLogPixelsY:
    return qRound(screen->logicalDotsPerInchY());
  default:
    return -1;
  }
}

// Cell height per pixel of em size, measured once on a large size for precision.
double cellHeightRatio() {
  static const double ratio = [] {
    QFont probe(drawingFace);
    probe.setPixelSize(1000);
    return QFontMetricsF(probe).height() / 1000.0;
  }();
  return ratio;
}

// Dispatches whatever the event loop has waiting, without waiting for more.
bool dispatchWaitingEvents() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
}

} // namespace

qtPlatform::qtPlatform() : replacedScreenCaps_(setScreenCapsProvider(primaryScreenCaps)) {
  QFont::insertSubstitution(drawingFace, bundledFace);
}

qtPlatform::~qtPlatform() { setScreenCapsProvider(std::move(replacedScreenCaps_)); }

void qtPlatform::serve(programSession& session) {
  session.messages = &messages_;
  session.pump = dispatchWaitingEvents;
}

QFont drawingFont(int cellHeight) {
  // Qt's font metrics overflow somewhat above 16,000 pixels; a text that large (only a damaged
  // file or an extreme zoom asks for one) is drawn at that size instead of with broken metrics.
  constexpr int largestPixelSize = 16000;
  QFont font(drawingFace);
  font.setPixelSize(std::clamp(qRound(cellHeight / cellHeightRatio()), 1, largestPixelSize));
  return font;
}
