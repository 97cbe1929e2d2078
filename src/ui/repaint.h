#pragma once

#include <functional>

// The drawing-in-progress flag: set while a screen paints, cleared by every repaint request, so
// that a long drawing pass that gives way to waiting input stops and starts again with the new
// state.
bool paintActive();
void setPaintActive(bool active);

// Asks for the client area to be painted again; erase paints it on a cleared background. The
// main window (owner) installs the handler as it opens and releases it as it closes; without one
// only the flag is cleared.
using repaintHandler = std::function<void(bool erase)>;
void setRepaintHandler(const void* owner, repaintHandler handler);
// Removes owner's handler, unless another owner has installed one since.
void releaseRepaintHandler(const void* owner);
void requestRepaint(bool erase);
