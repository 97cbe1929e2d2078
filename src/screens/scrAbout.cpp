#include "scrAbout.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>
#include <QWidget>

#include "model/stringIds.h"
#include "platform/externalOpener.h"
#include "services/application.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

// The program's home page is shown; a tap opens the page about the program itself.
const QString linkLine = QStringLiteral("korvel.dev\thttps://korvel.dev/dravik/");

constexpr int iconSize = 80;
constexpr int firstLineTop = 95;
constexpr int lineHeight = 18;

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

// Magenta is the icon's transparent colour.
QImage withoutMagenta(const QImage& icon) {
  QImage shown = icon.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
        shown.setPixel(x, y, 0);
  return shown;
}

bool isLink(const QString& line) { return line.contains(u'\t'); }
QString shownPart(const QString& line) { return line.section(u'\t', 0, 0); }

} // namespace

scrAbout::scrAbout(QWidget& parent) : parent_(parent) {
  if (const auto path = programFilePath("ico.gif"))
    icon_ = withoutMagenta(QImage(QString::fromStdString(path->string())));
  lines_ = {QString::fromStdU16String(application().windowTitle), text(stringAboutNotice), linkLine,
            text(stringDescriptionLine)};
  if (const QString extra = text(stringExtraAboutLine); extra.size() > 1)
    lines_.push_back(extra);
  QStringList described;
  for (const QString& line : lines_)
    described << shownPart(line);
  parent_.setAccessibleDescription(described.join(u'\n'));
}

scrAbout::~scrAbout() { parent_.setAccessibleDescription({}); }

QRect scrAbout::lineRect(std::size_t line, int width) const {
  const int top = firstLineTop + lineHeight * static_cast<int>(line);
  return QRect(QPoint(10, top), QPoint(width - 15 - 1, top + lineHeight - 1));
}

void scrAbout::paint(QPainter& painter, int width, int height) {
  width_ = width;
  painter.fillRect(0, 0, width, height, Qt::white);
  if (!icon_.isNull())
    painter.drawImage(QRect(width - 90, 10, iconSize, iconSize), icon_);
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    QFont font = painter.font();
    font.setUnderline(isLink(lines_[k]));
    painter.setFont(font);
    painter.setPen(isLink(lines_[k]) ? QColor(0, 0, 0xF5) : QColor(Qt::black));
    painter.drawText(lineRect(k, width), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownPart(lines_[k]));
    if (static_cast<int>(k) == focusedLine_) {
      QStyleOptionFocusRect option;
      option.rect = lineRect(k, width);
      parent_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &parent_);
    }
  }
}

void scrAbout::onPointer(int, int y, char action) {
  if (action != 'u' || y < firstLineTop)
    return;
  const auto line = static_cast<std::size_t>((y - firstLineTop) / lineHeight);
  if (line >= lines_.size() || !isLink(lines_[line]))
    return;
  openLink(line);
}

void scrAbout::onKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
    return;
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (isLink(lines_[k]))
      openLink(k);
}

void scrAbout::openLink(std::size_t line) {
  focusedLine_ = static_cast<int>(line);
  requestRepaint(false);
  openExternally(QUrl(lines_[line].section(u'\t', 1)));
}
