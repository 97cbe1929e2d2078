#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "ui/screen.h"

class QFontMetrics;
class QWidget;

// The About screen: the program's icon centred at the top and under it, centred and wrapped to
// the window's width, the title with the version, a notice, the link to the program's web site,
// and the program's description. A tap on the link opens its page in the web browser.
class scrAbout : public screen {
public:
  // parent, the client area, is described by the lines for a screen reader.
  explicit scrAbout(QWidget& parent);
  ~scrAbout() override;
  scrAbout(const scrAbout&) = delete;
  scrAbout& operator=(const scrAbout&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int x, int y, char action) override;
  // Enter or Space opens the link, as a tap on it does.
  void onKeyDown(int key) override;

  // The lines shown, top to bottom; a link line holds the shown address, a tab and the address
  // a tap opens.
  const std::vector<QString>& lines() const { return lines_; }
  // Where the last paint placed the icon and each line (a line may wrap onto several rows).
  QRect iconRect() const { return iconRect_; }
  const std::vector<QRect>& lineRects() const { return lineRects_; }

private:
  void layOut(const QFontMetrics& metrics, int width);
  void openLink(std::size_t line);

  QWidget& parent_;
  QImage icon_;
  std::vector<QString> lines_;
  QRect iconRect_;
  std::vector<QRect> lineRects_;
  int focusedLine_ = -1;
};
