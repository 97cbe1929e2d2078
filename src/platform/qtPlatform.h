#pragma once

#include <QFont>

// Fills the seams with Qt: the drawing face resolves to DejaVu Sans on every machine, so that text
// metrics match everywhere, screen capabilities come from the primary screen, messages are
// QMessageBoxes and the message pump is Qt's event loop. Needs a QApplication.
void installQtPlatform();

// The drawing font whose cell height (ascent plus descent) is cellHeight pixels.
QFont drawingFont(int cellHeight);
