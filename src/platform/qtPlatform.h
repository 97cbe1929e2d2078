#pragma once

#include <QFont>

// Fills the model's seams with Qt: the drawing face resolves to DejaVu Sans on every machine, so
// that text metrics match everywhere, and screen capabilities come from the primary screen.
// Needs a QGuiApplication.
void installQtPlatform();

// The drawing font whose cell height (ascent plus descent) is cellHeight pixels.
QFont drawingFont(int cellHeight);
