#include "sheetDrawing.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/stringIds.h"
#include "files/labelLayout.h"
#include "model/schematic.h"
#include "model/windows1251.h"
#include "qtPainterDevice.h"
#include "qtRasterSurface.h"
#include "services/resources.h"
#include "services/settingsStore.h"

namespace {

constexpr int actualSize = 256;          // the zoom of one unit to one dot
constexpr double tenthsPerInch = 254.0;  // tenths of a millimetre
constexpr double unitsPerInch = 96.0;    // a document unit at actual size
constexpr double finestResolution = 600; // dots per inch that keep a fit within a percent
constexpr int edgeUnits = 4;             // round the drawing's bounds on paper

// The frame and the title block, in tenths of a millimetre.
constexpr double framePen = 5;
constexpr double rulePen = 2.5;
constexpr double frameInset = framePen / 2; // the frame's line lies wholly on the printable area
constexpr double drawingInset = 50;         // between the frame and the drawing
constexpr double blockWidth = 1100;
constexpr double nameRow = 100;
constexpr double descriptionRow = 120;
constexpr double dateRow = 80;
constexpr double blockHeight = nameRow + descriptionRow + dateRow;
constexpr double cellPadding = 15;
constexpr int labelSize = 20; // text sizes (em heights) in tenths of a millimetre
constexpr int nameSize = 45;
constexpr int valueSize = 32;
constexpr int descriptionSizes[] = {28, 24, 20, 16};

std::int64_t atLeastOne(std::int64_t value) { return std::max<std::int64_t>(value, 1); }

// Forwards to a device with every clip narrowed to one page's part of the drawing, so nothing of
// the neighbouring pages' parts shows, whatever clips the drawing itself sets and clears.
class pageClip : public drawingDevice {
public:
  pageClip(drawingDevice& device, const deviceRect& part) : device_(device), part_(part) {
    device_.setClip(part_);
  }
  ~pageClip() override { device_.setClip(std::nullopt); }
  pageClip(const pageClip&) = delete;
  pageClip& operator=(const pageClip&) = delete;

  const penObject* selectPen(const penObject* pen) override { return device_.selectPen(pen); }
  const fontObject* selectFont(const fontObject* font) override { return device_.selectFont(font); }
  const brushObject* selectBrush(const brushObject* brush) override {
    return device_.selectBrush(brush);
  }
  void moveTo(devicePoint p) override { device_.moveTo(p); }
  void lineTo(devicePoint p) override { device_.lineTo(p); }
  void setPixel(devicePoint p, colorRef color) override { device_.setPixel(p, color); }
  void rectangle(const deviceRect& r) override { device_.rectangle(r); }
  void ellipse(const deviceRect& r) override { device_.ellipse(r); }
  void polygon(std::span<const devicePoint> vertices) override { device_.polygon(vertices); }
  void textOut(devicePoint topLeft, std::u16string_view text) override {
    device_.textOut(topLeft, text);
  }
  textExtent measureText(std::u16string_view text) override { return device_.measureText(text); }
  void setClip(const std::optional<deviceRect>& clip) override {
    if (!clip) {
      device_.setClip(part_);
      return;
    }
    deviceRect both{std::max(clip->left, part_.left), std::max(clip->top, part_.top),
                    std::min(clip->right, part_.right), std::min(clip->bottom, part_.bottom)};
    both.right = std::max(both.right, both.left);
    both.bottom = std::max(both.bottom, both.top);
    device_.setClip(both);
  }
  void setTextColor(colorRef color) override { device_.setTextColor(color); }

private:
  drawingDevice& device_;
  deviceRect part_;
};

QString text(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

QFont blockFont(int size, bool bold = false) {
  QFont font(QStringLiteral("Tahoma")); // mapped to the bundled face, as every drawing's text
  font.setPixelSize(size);
  font.setBold(bold);
  return font;
}

// One cell of the title block: its label small in the top left corner, its value below.
void drawCell(QPainter& painter, const QRectF& cell, const QString& label, const QString& value,
              int valueSizeWanted, bool bold) {
  painter.save();
  painter.setClipRect(cell);
  const QRectF inner = cell.adjusted(cellPadding, cellPadding / 2, -cellPadding, -cellPadding / 2);
  painter.setFont(blockFont(labelSize));
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, label);
  const QRectF valueRect = inner.adjusted(0, labelSize * 1.2, 0, 0);
  painter.setFont(blockFont(valueSizeWanted, bold));
  const QFontMetricsF metrics(painter.font());
  painter.drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(value, Qt::ElideRight, valueRect.width()));
  painter.restore();
}

// The description may be a long paragraph: it takes the largest of a few sizes at which it fits
// the cell, wrapped; at the smallest it is cut to the lines the cell holds.
void drawDescription(QPainter& painter, const QRectF& cell, const QString& description) {
  painter.save();
  painter.setClipRect(cell);
  const QRectF inner = cell.adjusted(cellPadding, cellPadding / 2, -cellPadding, -cellPadding / 2);
  painter.setFont(blockFont(labelSize));
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, text(stringTitleBlockDescription));
  const QRectF valueRect = inner.adjusted(0, labelSize * 1.2, 0, 0);
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  QString shown = description;
  for (const int size : descriptionSizes) {
    painter.setFont(blockFont(size));
    const QFontMetricsF metrics(painter.font());
    if (metrics.boundingRect(valueRect, flags, description).height() <= valueRect.height())
      break;
    if (size == descriptionSizes[std::size(descriptionSizes) - 1]) {
      const int lines = std::max(1, static_cast<int>(valueRect.height() / metrics.lineSpacing()));
      shown = metrics.elidedText(description, Qt::ElideRight, valueRect.width() * lines * 0.9);
    }
  }
  painter.drawText(valueRect, flags, shown);
  painter.restore();
}

void drawFrameAndBlock(QPainter& painter, const sheetPlan& plan, const titleBlockFacts& facts,
                       int page) {
  painter.save();
  painter.scale(plan.resolution / tenthsPerInch, plan.resolution / tenthsPerInch);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, framePen));
  painter.drawRect(plan.frame);
  painter.drawRect(plan.titleBlock);
  painter.setPen(QPen(Qt::black, rulePen));
  const QRectF& b = plan.titleBlock;
  const double descriptionTop = b.top() + nameRow;
  const double dateTop = descriptionTop + descriptionRow;
  const double sheetLeft = b.left() + b.width() * 0.6;
  painter.drawLine(QPointF(b.left(), descriptionTop), QPointF(b.right(), descriptionTop));
  painter.drawLine(QPointF(b.left(), dateTop), QPointF(b.right(), dateTop));
  painter.drawLine(QPointF(sheetLeft, dateTop), QPointF(sheetLeft, b.bottom()));
  painter.setPen(Qt::black);
  drawCell(painter, QRectF(b.left(), b.top(), b.width(), nameRow), text(stringTitleBlockName),
           facts.name, nameSize, true);
  drawDescription(painter, QRectF(b.left(), descriptionTop, b.width(), descriptionRow),
                  facts.description);
  drawCell(painter, QRectF(b.left(), dateTop, sheetLeft - b.left(), dateRow),
           text(stringTitleBlockDate), facts.date, valueSize, false);
  drawCell(painter, QRectF(sheetLeft, dateTop, b.right() - sheetLeft, dateRow),
           text(stringTitleBlockSheet), QStringLiteral("%1/%2").arg(page).arg(plan.pages()),
           valueSize, false);
  painter.restore();
}

} // namespace

sheetPlan planSheets(const picturePlan& picture, QSizeF printable, const sheetOptions& options) {
  sheetPlan plan;
  const double width = std::max(printable.width() * 10, 1.0);
  const double height = std::max(printable.height() * 10, 1.0);
  if (options.titleBlock) {
    plan.frame = QRectF(frameInset, frameInset, std::max(width - 2 * frameInset, 1.0),
                        std::max(height - 2 * frameInset, 1.0));
    const double w = std::min(blockWidth, plan.frame.width());
    const double h = std::min(blockHeight, plan.frame.height());
    plan.titleBlock = QRectF(plan.frame.right() - w, plan.frame.bottom() - h, w, h);
    plan.drawingArea =
        plan.frame.adjusted(drawingInset, drawingInset, -drawingInset, -drawingInset - h);
    // A page too small for both keeps a sliver for the drawing rather than none.
    if (plan.drawingArea.height() < 10)
      plan.drawingArea.setHeight(10);
    if (plan.drawingArea.width() < 10)
      plan.drawingArea.setWidth(10);
  } else {
    plan.drawingArea = QRectF(0, 0, width, height);
  }

  // The open ends' crosses and the pens' caps reach a little beyond the drawing's bounds.
  const std::int64_t units[2] = {atLeastOne(picture.width) + 2 * edgeUnits,
                                 atLeastOne(picture.height) + 2 * edgeUnits};
  const double area[2] = {plan.drawingArea.width(), plan.drawingArea.height()};
  const bool fitted = options.scalePercent <= 0;
  // The resolution at one dot per unit that gives the size asked for.
  double perUnit = 0;
  if (fitted) {
    perUnit = std::max(units[0] * tenthsPerInch / area[0], units[1] * tenthsPerInch / area[1]);
  } else {
    const int percent = std::clamp(options.scalePercent, smallestScalePercent, largestScalePercent);
    perUnit = unitsPerInch * 100 / percent;
  }
  // Resolutions are whole dots per inch, so a drawing that needs only a few is drawn at up to 8
  // dots per unit (the editor's largest zoom) to come within a percent of the size asked for.
  int dotsPerUnit = 1;
  while (dotsPerUnit < 8 && perUnit * dotsPerUnit < finestResolution)
    dotsPerUnit *= 2;
  plan.zoom = actualSize * dotsPerUnit;
  plan.border = edgeUnits * dotsPerUnit;
  if (fitted) {
    // The smallest resolution at which the drawing fits both ways; no more enlarged than the
    // largest scale, so a drawing of a few units does not fill a page with one line.
    plan.resolution =
        std::max(static_cast<int>(std::ceil(perUnit * dotsPerUnit - 1e-9)),
                 static_cast<int>(unitsPerInch * 100 / largestScalePercent) * dotsPerUnit);
  } else {
    plan.resolution = std::max(1, static_cast<int>(std::lround(perUnit * dotsPerUnit)));
  }
  const std::int64_t dots[2] = {units[0] * dotsPerUnit, units[1] * dotsPerUnit};
  plan.areaWidth = atLeastOne(static_cast<std::int64_t>(area[0] * plan.resolution / tenthsPerInch));
  plan.areaHeight =
      atLeastOne(static_cast<std::int64_t>(area[1] * plan.resolution / tenthsPerInch));
  if (!fitted) {
    plan.columns = static_cast<int>((dots[0] + plan.areaWidth - 1) / plan.areaWidth);
    plan.rows = static_cast<int>((dots[1] + plan.areaHeight - 1) / plan.areaHeight);
  }
  if (plan.pages() == 1) {
    plan.offsetX = std::max<std::int64_t>((plan.areaWidth - dots[0]) / 2, 0);
    plan.offsetY = std::max<std::int64_t>((plan.areaHeight - dots[1]) / 2, 0);
  }
  return plan;
}

titleBlockFacts titleBlockFactsOf(const schematic& document) {
  return {QString::fromStdU16String(document.title()),
          document.description ? QString::fromStdU16String(decodeWindows1251(*document.description))
                               : QString(),
          QDate::currentDate().toString(Qt::ISODate)};
}

bool drawSheets(schematic& document, QPagedPaintDevice& device,
                const std::function<void(int resolution)>& setResolution,
                const sheetOptions& options, bool removeSelection, const progressReport& progress,
                const std::function<void()>& abandon) {
  qtRasterSurface scratch;
  if (!layOutLabelsOnScratch(document, scratch))
    return false;
  const auto picture = planPicture(document, actualSize, 0, false);
  if (!picture)
    return false;
  if (removeSelection)
    document.selectNone();
  const QSizeF printable = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
  const sheetPlan plan = planSheets(*picture, printable, options);
  auto scaled = planPicture(document, plan.zoom, plan.border, false);
  if (!scaled)
    return false;
  scaled->selectionColor = drawingStyleOf(programSettings()).selectionColor;
  setResolution(plan.resolution);
  const titleBlockFacts facts = titleBlockFactsOf(document);

  QPainter painter;
  if (!painter.begin(&device))
    return false;
  const auto dots = [&](double tenths) {
    return static_cast<int>(std::lround(tenths * plan.resolution / tenthsPerInch));
  };
  bool drawn = true;
  for (int row = 0; row < plan.rows && drawn; ++row) {
    for (int column = 0; column < plan.columns && drawn; ++column) {
      const int page = row * plan.columns + column + 1;
      if (page > 1 && !device.newPage()) {
        drawn = false;
        break;
      }
      if (options.titleBlock)
        drawFrameAndBlock(painter, plan, facts, page);
      const std::int64_t left = column * plan.areaWidth, top = row * plan.areaHeight;
      painter.save();
      // The drawing puts its bounds' top left corner at the device's origin, border dots in from
      // the picture's; the page's part and its rows are the picture's.
      painter.translate(dots(plan.drawingArea.left()) + plan.offsetX - left + plan.border,
                        dots(plan.drawingArea.top()) + plan.offsetY - top + plan.border);
      {
        qtPainterDevice target(painter);
        pageClip part(target,
                      {static_cast<int>(left - plan.border), static_cast<int>(top - plan.border),
                       static_cast<int>(left + plan.areaWidth - plan.border),
                       static_cast<int>(top + plan.areaHeight - plan.border)});
        drawn = drawPicture(document, part, *scaled, top, top + plan.areaHeight - 1, progress);
      }
      painter.restore();
    }
  }
  if (!drawn && abandon)
    abandon();
  return painter.end() && drawn;
}
