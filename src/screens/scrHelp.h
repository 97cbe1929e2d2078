#pragma once

#include <QUrl>
#include <functional>

#include "ui/screen.h"

class QTextBrowser;
class QWidget;

// The user guide inside the program: the shipped HTML page in a browser that fills the client
// area and takes the keyboard, so the arrows and Page Up/Down scroll, Tab walks the links and
// Enter follows one. Escape leaves, as OK in the menu does.
class scrHelp : public screen {
public:
  // page is the guide's file; the browser is a child of parent, the client area. leave is called
  // from the event loop after Escape, when the browser is no longer handling the key.
  scrHelp(const QUrl& page, QWidget& parent, std::function<void()> leave);
  ~scrHelp() override;
  scrHelp(const scrHelp&) = delete;
  scrHelp& operator=(const scrHelp&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  QTextBrowser& browser() { return *browser_; }

private:
  QTextBrowser* browser_;
};
