#pragma once

class QPainter;

// What owns the window's client area: the schematic editor or one of the auxiliary screens. The
// main window hands every paint, pointer and key event of the client area to the active screen.
class screen {
public:
  virtual ~screen() = default;

  // Draws the whole client area, width × height pixels.
  virtual void paint(QPainter& painter, int width, int height) = 0;
  // Pointer input at client pixel (x, y): action 'd' (down), 'm' (moved) or 'u' (up).
  virtual void onPointer(int x, int y, char action) = 0;
  // A key was pressed; key is Qt's key code.
  virtual void onKeyDown(int key) { (void)key; }
  // The screen is set aside while an auxiliary screen is shown: it hides the child widgets it
  // placed in the client area.
  virtual void setAside() {}

  // The mouse wheel turned by whole notches with the pointer at (x, y), as Qt counts them: up
  // (away from the user) and left positive. With zoom (Ctrl held) it zooms, in for steps up.
  virtual void onWheel(int x, int y, int stepsLeft, int stepsUp, bool zoom) {
    (void)x;
    (void)y;
    (void)stepsLeft;
    (void)stepsUp;
    (void)zoom;
  }

  // A double tap (a double click, two quick taps of a finger or pen) at (x, y), after the second
  // tap's pointer-up reached onPointer.
  virtual void onDoubleTap(int x, int y) {
    (void)x;
    (void)y;
  }

  // Touch. The pointer gesture under way is abandoned (a second finger came down): nothing it
  // began may change the drawing.
  virtual void cancelPointer() {}
  // A finger held still at (x, y): a tap that adds to or takes from the selection.
  virtual void onLongPress(int x, int y) {
    (void)x;
    (void)y;
  }
  // Two fingers: the point midway between them and their distance relative to where the gesture
  // began; finished when the fingers are lifted.
  virtual void onTwoFingers(double centreX, double centreY, double scale, bool finished) {
    (void)centreX;
    (void)centreY;
    (void)scale;
    (void)finished;
  }
};
