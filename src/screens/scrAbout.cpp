/*
 * Gathers what is shown once, in the constructor: the icon and a list of strings, where a tab
 * inside a string marks it as a link and parts the shown text from the address. A paint lays out
 * the icon and the lines for the current width before drawing them, and a released pointer is
 * tested against those same rectangles. Taps and keys both end in openLink, which moves the focus
 * frame, asks for a repaint and passes the address on.
 */
#include "scrAbout.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "files/svgExport.h"
#include "platform/externalOpener.h"
#include "services/application.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

constexpr int iconSize = 80;
constexpr int margin = 10;     // around the icon and on either side of the lines
constexpr int lineSpacing = 4; // between one line and the next

// The home page, shown without its scheme and closing slash; a tap opens the full address.
QString linkLine() {
  const QString address =
      QString::fromLatin1(homePageAddress.data(), static_cast<qsizetype>(homePageAddress.size()));
  QString shown = address.section(QStringLiteral("://"), 1);
  if (shown.endsWith(u'/'))
    shown.chop(1);
  return shown + u'\t' + address;
}

constexpr int lineFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

// Magenta is the icon's transparent colour.
QImage withoutMagenta(const QImage& icon) {
  // In an indexed image setPixel takes a palette index; after this conversion it takes a colour,
  // and pixels have an alpha to clear.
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
  // Without the file icon_ stays null, and paint then leaves its place empty.
  if (const auto path = programFilePath("ico.gif"))
    icon_ = withoutMagenta(QImage(QString::fromStdString(path->string())));
  lines_ = {QString::fromStdU16String(application().windowTitle), text(stringAboutNotice),
            linkLine(), text(stringDescriptionLine)};
  // An extra text of at most one character counts as none and adds no line.
  if (const QString extra = text(stringExtraAboutLine); extra.size() > 1)
    lines_.push_back(extra);
  QStringList described;
  for (const QString& line : lines_)
    described << shownPart(line);
  parent_.setAccessibleDescription(described.join(u'\n'));
}

scrAbout::~scrAbout() { parent_.setAccessibleDescription({}); }

// Each line takes the window's width less the margins and as many rows as its words need.
void scrAbout::layOut(const QFontMetrics& metrics, int width) {
  const int side = scaledToScreen(margin);
  const int size = scaledToScreen(iconSize);
  iconRect_ = QRect((width - size) / 2, side, size, size);
  // bottom() is the last row inside the rectangle, hence the 1: unscaled, an icon at 10 that is 80
  // high has bottom 89, and the lines start at 100.
  int top = iconRect_.bottom() + 1 + side;
  lineRects_.clear();
  for (const QString& line : lines_) {
    // The width stays at least 1 in a window narrower than its margins. The height of 1 is only a
    // start, as boundingRect grows downwards with the wrapped rows.
    const QRect room(side, top, std::max(width - 2 * side, 1), 1);
    const int height = metrics.boundingRect(room, lineFlags, shownPart(line)).height();
    lineRects_.emplace_back(room.left(), top, room.width(), height);
    top += height + scaledToScreen(lineSpacing);
  }
}

void scrAbout::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, Qt::white);
  layOut(painter.fontMetrics(), width);
  if (!icon_.isNull())
    painter.drawImage(iconRect_, icon_);
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    QFont font = painter.font();
    font.setUnderline(isLink(lines_[k]));
    painter.setFont(font);
    painter.setPen(isLink(lines_[k]) ? QColor(0, 0, 0xF5) : QColor(Qt::black));
    painter.drawText(lineRects_[k], lineFlags, shownPart(lines_[k]));
    // focusedLine_ is -1 until a link has been opened, so no frame is drawn before that.
    if (static_cast<int>(k) == focusedLine_) {
      QStyleOptionFocusRect option;
      option.rect = lineRects_[k];
      parent_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &parent_);
    }
  }
}

void scrAbout::onPointer(int x, int y, char action) {
  if (action != 'u')
    return;
  for (std::size_t k = 0; k < lineRects_.size(); ++k)
    if (lineRects_[k].contains(x, y) && isLink(lines_[k]))
      openLink(k);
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
