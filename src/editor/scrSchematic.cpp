#include "scrSchematic.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "base/screenMetrics.h"
#include "base/settingsTable.h"
#include "files/labelLayout.h"
#include "gridTile.h"
#include "model/canvas.h"
#include "model/graphPrimitive.h"
#include "model/schematic.h"
#include "platform/qtPainterDevice.h"
#include "services/workspace.h"
#include "services/messagePump.h"
#include "ui/repaint.h"

namespace {

constexpr int junctionRadius = 3;
constexpr int smallestZoomWithJunctions = 43;
constexpr int primitivesBetweenPumps = 512;
// Texts less than this many pixels high cannot be read; far out, the editor leaves them out.
constexpr int smallestReadableText = 4;

bool meets(const docRect& bounds, const docRect& visible) {
  return bounds.right >= visible.left && bounds.left <= visible.right &&
         bounds.bottom >= visible.top && bounds.top <= visible.bottom;
}

colorRef settingColor(std::uint32_t id) {
  return static_cast<colorRef>(programSettings().number(id));
}

// The document with every label measured, so that the first fit of the view takes in the texts'
// extents as every later one does.
const schematic& withLabelsLaidOut(schematic& document) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  qtPainterDevice device(painter);
  layOutLabels(document, device);
  return document;
}

} // namespace

scrSchematic::scrSchematic(workspace& work, schematic& document, QWidget& client,
                           std::function<void(commandId)> postCommand)
    : work_(work), document_(document), postCommand_(postCommand),
      view_(withLabelsLaidOut(document), work.lastViewSize, screenDpi()),
      toolBar_(client, {[post = std::move(postCommand)](std::uint32_t id) {
                          post(static_cast<commandId>(id));
                        },
                        [] { requestRepaint(false); }, [this] { applyTypedLabel(); }}),
      client_(client) {
  rebuildGridTile();
  view_.setViewChangedHandler([this] {
    rebuildGridTile();
    requestRepaint(false);
  });
  QObject::connect(&autoScroll_, &QTimer::timeout, [this] { view_.onAutoScrollTick(); });
  autoScroll_.start(500);
  settings_ = programSettings().subscribe(
      [this](const std::vector<std::uint32_t>& changed) { settingsChanged(changed); });
}

documentStamp stampOf(const schematic& document) {
  return {document.history.undoCount(), document.history.redoCount(), document.primitives.size()};
}

void scrSchematic::showTags(std::vector<drawingTag> tags, documentStamp madeFor) {
  tags_ = std::move(tags);
  tagsStamp_ = madeFor;
  QStringList spoken;
  for (const drawingTag& tag : this->tags())
    spoken << QString::fromStdU16String(tag.spoken);
  client_.setAccessibleDescription(spoken.join(QStringLiteral("; ")));
  requestRepaint(false);
}

void scrSchematic::clearTags() {
  if (tags_.empty())
    return;
  tags_.clear();
  client_.setAccessibleDescription(QString());
  requestRepaint(false);
}

const std::vector<drawingTag>& scrSchematic::tags() {
  if (!tags_.empty() && stampOf(document_) != tagsStamp_)
    clearTags();
  return tags_;
}

// Each tag in a frame on the background colour, its text in a fixed screen size whatever the
// zoom, a little right of and above the point, so that it sits beside the wire or part and leaves
// the point itself visible.
void scrSchematic::paintTags(QPainter& painter) {
  if (tags().empty())
    return;
  painter.save();
  QFont font = painter.font();
  font.setPixelSize(scaledToScreen(12));
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const int pad = scaledToScreen(2);
  const QColor background = toQColor(settingColor(settingBackgroundColor));
  std::vector<QRect> placed;
  for (const drawingTag& tag : tags_) {
    const pixelPoint p = view_.toPixel(tag.at);
    const QString text = QString::fromStdU16String(tag.text);
    QRect box = metrics.boundingRect(text).adjusted(-pad, -pad, pad, pad);
    box.moveTo(p.x + scaledToScreen(4), p.y - box.height() - scaledToScreen(2));
    // At the view's top or right edge the tag goes below or left of the point instead, and a
    // tag that would cover one placed before moves down below it.
    if (box.top() < 0)
      box.moveTop(std::max(p.y + scaledToScreen(2), 0));
    if (box.right() >= work_.lastViewSize.width)
      box.moveRight(p.x - scaledToScreen(4));
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRect& other : placed)
        if (box.intersects(other)) {
          box.moveTop(other.bottom() + 1);
          moved = true;
        }
    }
    placed.push_back(box);
    const QColor color = toQColor(tag.color);
    painter.setPen(QPen(color, 1));
    painter.setBrush(background);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

void scrSchematic::setTapHandler(std::function<void(docPoint)> handler) {
  if (dragging_)
    cancelPointer();
  tapHandler_ = std::move(handler);
  tapStart_.reset();
}

// A grid size chosen in the settings becomes the document's grid, the view's origin moving onto
// it (the view's change re-tiles and repaints). Any other change tiles the grid afresh (its
// colours may be new) and repaints (the selection colour, the bottom bar).
void scrSchematic::settingsChanged(const std::vector<std::uint32_t>& changed) {
  if (std::find(changed.begin(), changed.end(), settingGridSize) != changed.end()) {
    if (const auto size = gridSizeOfChoice(programSettings().number(settingGridSize))) {
      document_.gridSize = *size;
      view_.setZoom(view_.zoom());
      return;
    }
  }
  rebuildGridTile();
  requestRepaint(false);
}

void scrSchematic::rebuildGridTile() {
  const auto pattern = view_.currentGridPattern();
  gridTile_ = pattern ? gridTile(*pattern, document_.gridSize, settingColor(settingGridColor),
                                 settingColor(settingBackgroundColor))
                      : QImage();
}

void scrSchematic::paintBackground(QPainter& painter) {
  const pixelSize area = view_.viewSize();
  if (gridTile_.isNull())
    painter.fillRect(0, 0, area.width, area.height, toQColor(settingColor(settingBackgroundColor)));
  else
    painter.fillRect(0, 0, area.width, area.height, QBrush(gridTile_));
}

void scrSchematic::paintJunctions(canvas& c, const docRect& visible) {
  if (view_.zoom() < smallestZoomWithJunctions)
    return;
  c.selectPen(penSolid, 0, 0);
  const brushObject* previous = selectBrush(c.device(), 0);
  for (const docPoint& j : document_.junctions)
    if (j.x >= visible.left && j.x <= visible.right && j.y >= visible.top && j.y <= visible.bottom)
      c.drawCircle(j.x, j.y, junctionRadius, 0, 0);
  c.device().selectBrush(previous);
}

// The unselected primitives that meet the view, giving way to waiting input every 512 of them;
// selected sums up the selected ones the pass met, which are all of them when it returns true.
// False when that input asked for a repaint: the document, the view or the editor itself may have
// changed or gone, so the pass touches nothing more and the repaint draws the new state.
bool scrSchematic::paintUnselected(canvas& c, const docRect& visible, selectionSummary& selected) {
  const primitiveList& primitives = document_.primitives;
  for (std::size_t k = 0, drawn = 0; k < primitives.size(); ++k) {
    graphPrimitive& primitive = *primitives[k];
    if (primitive.selection != 0) {
      selected.single = ++selected.count == 1 ? static_cast<int>(k) : -1;
      selected.count = std::min(selected.count, 2);
      continue;
    }
    const auto bounds = primitive.getBounds(false);
    if (bounds && bounds->left <= bounds->right && !meets(*bounds, visible))
      continue;
    primitive.draw(c);
    if (++drawn % primitivesBetweenPumps == 0) {
      pumpMessages();
      if (!paintActive())
        return false;
    }
  }
  return true;
}

// The selected primitives on top, in the selection colour, without interruption; the text colour
// stays the selection colour for the overlays. Without anySelected no second pass looks for them.
void scrSchematic::paintSelected(canvas& c, bool anySelected) {
  c.device().setTextColor(c.selectionColor());
  if (!anySelected)
    return;
  for (auto& primitive : document_.primitives)
    if (primitive->selection != 0)
      primitive->draw(c);
}

// The drawing area: during a drag that does not scroll, the picture cached at its start; else
// the background, the junctions and both passes, cached when a drag has begun, with the summary
// of the selection the first pass found. False when input interrupted the first pass.
bool scrSchematic::paintDrawing(QPainter& painter, canvas& c,
                                std::optional<selectionSummary>& selected) {
  const QRect area(0, 0, work_.lastViewSize.width, work_.lastViewSize.height);
  if (dragging_ && view_.edgeFlags() == 0 && !dragCache_.isNull()) {
    painter.drawImage(area, dragCache_);
    return true;
  }
  dragCache_ = QImage();
  paintBackground(painter);
  const docRect visible = view_.visibleRect();
  paintJunctions(c, visible);
  selectionSummary found;
  if (!paintUnselected(c, visible, found))
    return false;
  selected = found;
  paintSelected(c, found.count > 0);
  if (dragging_)
    if (const auto* picture = dynamic_cast<const QImage*>(painter.device()))
      dragCache_ = picture->copy(QRect(QPoint(0, 0), area.size() * picture->devicePixelRatio()));
  return true;
}

// What a drag shows over the drawing, as the tool paints it.
void scrSchematic::paintOverlays(QPainter& painter, canvas& c) {
  if (dragging_)
    tool().paintOverlay(painter, c);
  paintTags(painter);
}

void scrSchematic::paint(QPainter& painter, int width, int height) {
  setPaintActive(true);
  const bool barVisible = toolBar_.takeBarVisible();
  work_.lastViewSize = {width, std::max(height - (barVisible ? work_.menuBarHeight : 0), 0)};
  if (view_.setViewSize(work_.lastViewSize))
    rebuildGridTile(); // the first paint has fitted the view
  std::optional<selectionSummary> selected;
  {
    qtPainterDevice device(painter);
    device.setSmallestTextHeight(smallestReadableText);
    canvas c(device, view_.zoom(), view_.originX(), view_.originY(),
             deviceRect{0, 0, work_.lastViewSize.width, work_.lastViewSize.height});
    c.setSelectionColor(drawingStyleOf(programSettings()).selectionColor);
    if (!paintDrawing(painter, c, selected))
      return;
    paintOverlays(painter, c);
  }
  // After the drawing, whose pass over the document has summed up the selection on its way.
  toolBar_.rebuildButtons({document_, work_.clipboard != nullptr, work_.currentTool, width,
                           work_.menuBarHeight, work_.freeMove, selected});
  if (barVisible) {
    painter.setClipRect(0, work_.lastViewSize.height, width, height - work_.lastViewSize.height);
    toolBar_.drawToolbar(painter, work_.lastViewSize.height, width);
    painter.setClipping(false);
  }
  setPaintActive(false);
}

scrSchematic::~scrSchematic() {
  if (!tags_.empty())
    client_.setAccessibleDescription(QString());
}

void scrSchematic::applyTypedLabel() {
  if (toolBar_.applyTypedLabel(document_))
    requestRepaint(false);
}

void scrSchematic::setAside() { toolBar_.setAside(); }

void scrSchematic::onKeyDown(int key) {
  arrowKey arrow;
  switch (key) {
  case Qt::Key_Left:
    arrow = arrowKey::left;
    break;
  case Qt::Key_Right:
    arrow = arrowKey::right;
    break;
  case Qt::Key_Up:
    arrow = arrowKey::up;
    break;
  case Qt::Key_Down:
    arrow = arrowKey::down;
    break;
  case Qt::Key_Escape:
    if (dragging_)
      cancelPointer();
    return;
  default:
    return;
  }
  if (view_.onArrowKey(arrow, work_.landscape))
    toolBar_.hideBottomBar();
}
