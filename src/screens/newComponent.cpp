#include "newComponent.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <system_error>
#include <vector>

#include "files/nativeFile.h"
#include "model/canvas.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "model/screenMetrics.h"
#include "model/stringIds.h"
#include "platform/qtPainterDevice.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace fs = std::filesystem;

namespace {

// The category chosen last: the browser opens on it again for the rest of the run.
int lastCategory = 0;

constexpr int watchMilliseconds = 300;
// The blank left around a previewed component, in pixels at 96 dpi.
constexpr int previewMargin = 21;

struct folderEntry {
  QString shown;
  QByteArray name; // the entry's name as the file system gave it
};

// The entries of folder (only its subfolders when foldersOnly), sorted as a list box sorts,
// without regard to case. A missing folder has none.
std::vector<folderEntry> listFolder(const fs::path& folder, bool foldersOnly) {
  std::vector<folderEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (foldersOnly && !it->is_directory(error))
      continue;
    const std::string name = it->path().filename().native();
    entries.push_back({QString::fromStdU16String(pathText(name)),
                       QByteArray(name.data(), static_cast<qsizetype>(name.size()))});
  }
  std::sort(entries.begin(), entries.end(), [](const folderEntry& a, const folderEntry& b) {
    return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
  });
  return entries;
}

// A component is listed by its file name without the extension.
QByteArray withoutExtension(const QByteArray& name) {
  const auto dot = name.lastIndexOf('.');
  return dot < 0 ? name : name.left(dot);
}

// The zoom (pixels per unit times 256) that fits length units into room pixels; none for a
// length of 0, which any zoom fits.
std::optional<std::int64_t> fittingZoom(std::int64_t room, std::int64_t length) {
  if (length <= 0)
    return std::nullopt;
  return room * 256 / length;
}

// Shows the component shrunk to fit the frame within the margin, never enlarged beyond one unit
// per pixel, and centred.
void paintFitted(QPainter& painter, const schematic& component, const QRect& frame) {
  const docRect b = *component.documentBounds(false);
  const int margin = scaledToScreen(previewMargin);
  const std::int64_t width = std::int64_t{b.right} - b.left;
  const std::int64_t height = std::int64_t{b.bottom} - b.top;
  std::int64_t zoom = 256;
  if (const auto zx = fittingZoom(frame.width() - 2 * margin, width))
    zoom = std::min(zoom, *zx);
  if (const auto zy = fittingZoom(frame.height() - 2 * margin, height))
    zoom = std::min(zoom, *zy);
  zoom = std::max<std::int64_t>(zoom, 1);
  const std::int64_t freeX = frame.width() - ((width * zoom) >> 8);
  const std::int64_t freeY = frame.height() - ((height * zoom) >> 8);
  const auto originX =
      static_cast<std::int32_t>(b.left - ((frame.left() + (freeX >> 1)) * 256) / zoom);
  const auto originY =
      static_cast<std::int32_t>(b.top - ((frame.top() + (freeY >> 1)) * 256) / zoom);

  qtPainterDevice device(painter);
  canvas c(device, static_cast<int>(zoom), originX, originY);
  painter.setBrush(Qt::NoBrush);
  for (const auto& primitive : component.primitives)
    primitive->draw(c);
  c.releaseCanvas();
}

} // namespace

newComponent::newComponent(fs::path library, QWidget& parent)
    : library_(std::move(library)), categoryList_(new QComboBox(&parent)),
      componentList_(new QListWidget(&parent)) {
  categoryList_->setGeometry(scaledToScreen(5), scaledToScreen(5), scaledToScreen(230),
                             categoryList_->sizeHint().height());
  categoryList_->setAccessibleName(QString::fromStdU16String(loadString(stringCategoryList)));
  for (const folderEntry& category : listFolder(library_, true))
    categoryList_->addItem(category.shown, category.name);
  categoryList_->setCurrentIndex(std::min(lastCategory, categoryList_->count() - 1));
  componentList_->setGeometry(scaledToScreen(5), scaledToScreen(30), scaledToScreen(230),
                              scaledToScreen(90));
  componentList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  componentList_->setAccessibleName(QString::fromStdU16String(loadString(stringComponentList)));
  categoryList_->show();
  componentList_->show();
  categoryList_->setFocus();
  QObject::connect(&watch_, &QTimer::timeout, [this] { watchSelections(); });
  watch_.start(watchMilliseconds);
}

newComponent::~newComponent() {
  watch_.stop();
  categoryList_->parentWidget()->setAccessibleDescription({});
  delete categoryList_;
  delete componentList_;
}

void newComponent::watchSelections() {
  if (const int category = categoryList_->currentIndex(); category != shownCategory_)
    listComponents(category);
  if (const int component = componentList_->currentRow(); component != shownComponent_)
    loadPreview(component);
}

void newComponent::listComponents(int category) {
  shownCategory_ = category;
  if (category >= 0)
    lastCategory = category;
  componentList_->clear();
  if (category < 0)
    return;
  const fs::path folder = library_ / categoryList_->itemData(category).toByteArray().toStdString();
  for (const folderEntry& entry : listFolder(folder, false)) {
    const QByteArray name = withoutExtension(entry.name);
    auto* item = new QListWidgetItem(QString::fromStdU16String(pathText(name.toStdString())));
    item->setData(Qt::UserRole, name);
    componentList_->addItem(item);
  }
}

void newComponent::loadPreview(int component) {
  shownComponent_ = component;
  preview_.reset();
  if (component >= 0 && shownCategory_ >= 0) {
    const std::string file =
        componentList_->item(component)->data(Qt::UserRole).toByteArray().toStdString() + ".sch";
    const fs::path path =
        library_ / categoryList_->itemData(shownCategory_).toByteArray().toStdString() / file;
    auto loaded = std::make_unique<schematic>();
    if (openDocument(*loaded, pathText(path.native())))
      preview_ = std::move(loaded);
  }
  requestRepaint(false);
}

void newComponent::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, categoryList_->palette().window());
  const int top = scaledToScreen(121);
  previewRect_ =
      QRect(scaledToScreen(5), top, scaledToScreen(230), height - scaledToScreen(5) - top);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(previewRect_.adjusted(0, 0, -1, -1));
  QWidget& area = *categoryList_->parentWidget();
  if (!preview_ || preview_->primitives.empty()) {
    const QString unavailable = QString::fromStdU16String(loadString(stringPreviewUnavailable));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(previewRect_, Qt::AlignCenter | Qt::TextSingleLine, unavailable);
    area.setAccessibleDescription(unavailable);
    return;
  }
  paintFitted(painter, *preview_, previewRect_);
  area.setAccessibleDescription(componentList_->currentItem()->text());
}
