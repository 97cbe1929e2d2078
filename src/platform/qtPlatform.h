#pragma once

#include <QFont>

#include "base/screenMetrics.h"
#include "qtMessageService.h"

class programSession;

// Fills the seams with Qt for as long as it lives: the drawing face resolves to DejaVu Sans on
// every machine, so that text metrics match everywhere, and screen capabilities come from the
// primary screen. Made after the QApplication and ended before it.
class qtPlatform {
public:
  qtPlatform();
  ~qtPlatform();
  qtPlatform(const qtPlatform&) = delete;
  qtPlatform& operator=(const qtPlatform&) = delete;

  // Shows the session's messages in QMessageBoxes and pumps Qt's event loop for it, for as long
  // as both live.
  void serve(programSession& session);

private:
  screenCapsProvider replacedScreenCaps_;
  qtMessageService messages_;
};

// The drawing font whose cell height (ascent plus descent) is cellHeight pixels.
QFont drawingFont(int cellHeight);
