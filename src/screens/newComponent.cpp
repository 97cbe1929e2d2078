#include "newComponent.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <system_error>
#include <vector>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "files/nativeFile.h"
#include "model/canvas.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "platform/qtPainterDevice.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace fs = std::filesystem;

namespace {

// The category chosen last: the browser opens on it again for the rest of the run.
int lastCategory = 0;

constexpr int watchMilliseconds = 300;
// The blank left around a previewed component, in pixels at 96 dpi.
constexpr int previewMargin = 21;
// The space around and between the controls, in pixels at 96 dpi.
constexpr int spacing = 5;
// The library's names file, and the item data that name a listed component on the disk.
constexpr const char* namesFile = "names.json";
constexpr int categoryRole = Qt::UserRole;
constexpr int fileRole = Qt::UserRole + 1;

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

// The names file's names for the language: an object of names on the disk and their
// translations under each language code. A missing or unreadable file names nothing.
QHash<QString, QString> readNames(const fs::path& library, const QString& language) {
  QFile file(QFile::decodeName((library / namesFile).c_str()));
  QHash<QString, QString> names;
  if (!file.open(QIODevice::ReadOnly))
    return names;
  const QJsonObject translated =
      QJsonDocument::fromJson(file.readAll()).object()[language].toObject();
  for (auto it = translated.begin(); it != translated.end(); ++it)
    if (it.value().isString() && !it.value().toString().isEmpty())
      names.insert(it.key(), it.value().toString());
  return names;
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
    : library_(std::move(library)),
      names_(readNames(library_, QString::fromStdU16String(loadString(stringLanguageCode)))),
      categoryList_(new QComboBox(&parent)), searchField_(new QLineEdit(&parent)),
      componentList_(new QListWidget(&parent)) {
  categoryList_->setAccessibleName(QString::fromStdU16String(loadString(stringCategoryList)));
  std::vector<folderEntry> categories = listFolder(library_, true);
  for (folderEntry& category : categories)
    category.shown = shownName(category.shown);
  std::sort(categories.begin(), categories.end(), [](const folderEntry& a, const folderEntry& b) {
    return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
  });
  for (const folderEntry& category : categories)
    categoryList_->addItem(category.shown, category.name);
  categoryList_->setCurrentIndex(std::min(lastCategory, categoryList_->count() - 1));
  const QString search = QString::fromStdU16String(loadString(stringComponentSearch));
  searchField_->setPlaceholderText(search);
  searchField_->setAccessibleName(search);
  searchField_->setClearButtonEnabled(true);
  componentList_->setAccessibleName(QString::fromStdU16String(loadString(stringComponentList)));
  layOut(parent.width(), parent.height());
  categoryList_->show();
  searchField_->show();
  componentList_->show();
  categoryList_->setFocus();
  // The list follows typing at once; the timer catches every other change.
  QObject::connect(searchField_, &QLineEdit::textChanged, [this] { watchSelections(); });
  QObject::connect(&watch_, &QTimer::timeout, [this] { watchSelections(); });
  watch_.start(watchMilliseconds);
}

newComponent::~newComponent() {
  watch_.stop();
  categoryList_->parentWidget()->setAccessibleDescription({});
  delete categoryList_;
  delete searchField_;
  delete componentList_;
}

QString newComponent::shownName(const QString& name) const { return names_.value(name, name); }

void newComponent::watchSelections() {
  if (categoryList_->currentIndex() != shownCategory_ || searchField_->text() != shownSearch_)
    listComponents();
  if (const int component = componentList_->currentRow(); component != shownComponent_)
    loadPreview(component);
}

// Without a search, the chosen category's components; with one, the components of every
// category whose shown name or name on the disk holds the text, each with its category.
void newComponent::listComponents() {
  shownCategory_ = categoryList_->currentIndex();
  shownSearch_ = searchField_->text();
  if (shownCategory_ >= 0)
    lastCategory = shownCategory_;
  componentList_->clear();
  const QString search = shownSearch_.trimmed();
  if (search.isEmpty()) {
    if (shownCategory_ >= 0)
      addComponents(shownCategory_, {});
  } else {
    for (int category = 0; category < categoryList_->count(); ++category)
      addComponents(category, search);
  }
  componentList_->setCurrentRow(componentList_->count() > 0 ? 0 : -1);
  loadPreview(componentList_->currentRow());
}

void newComponent::addComponents(int category, const QString& search) {
  const QByteArray folder = categoryList_->itemData(category).toByteArray();
  std::vector<folderEntry> entries = listFolder(library_ / folder.toStdString(), false);
  for (folderEntry& entry : entries)
    entry.shown =
        shownName(QString::fromStdU16String(pathText(withoutExtension(entry.name).toStdString())));
  std::sort(entries.begin(), entries.end(), [](const folderEntry& a, const folderEntry& b) {
    return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
  });
  for (const folderEntry& entry : entries) {
    const QByteArray name = withoutExtension(entry.name);
    const QString onDisk = QString::fromStdU16String(pathText(name.toStdString()));
    if (!search.isEmpty() && !entry.shown.contains(search, Qt::CaseInsensitive) &&
        !onDisk.contains(search, Qt::CaseInsensitive))
      continue;
    const QString text = search.isEmpty() ? entry.shown
                                          : entry.shown + QStringLiteral(" (") +
                                                categoryList_->itemText(category) + u')';
    auto* item = new QListWidgetItem(text);
    item->setData(categoryRole, folder);
    item->setData(fileRole, name);
    componentList_->addItem(item);
  }
}

void newComponent::loadPreview(int component) {
  shownComponent_ = component;
  preview_.reset();
  if (const QListWidgetItem* item = componentList_->item(component)) {
    const fs::path path = library_ / item->data(categoryRole).toByteArray().toStdString() /
                          (item->data(fileRole).toByteArray().toStdString() + ".sch");
    auto loaded = std::make_unique<schematic>();
    if (openAsAsked(*loaded, pathText(path.native())))
      preview_ = std::move(loaded);
  }
  requestRepaint(false);
}

// An upright window stacks the controls over the preview, the list taking two fifths of the
// room below the fields; a wide one puts them in a column left of the preview.
void newComponent::layOut(int width, int height) {
  const int gap = scaledToScreen(spacing);
  const int fieldHeight =
      std::max(categoryList_->sizeHint().height(), searchField_->sizeHint().height());
  const bool wide = width > height;
  const int columnWidth = std::max(wide ? (width - 3 * gap) / 2 : width - 2 * gap, 1);
  categoryList_->setGeometry(gap, gap, columnWidth, fieldHeight);
  searchField_->setGeometry(gap, 2 * gap + fieldHeight, columnWidth, fieldHeight);
  const int listTop = 3 * gap + 2 * fieldHeight;
  const int room = std::max(height - listTop - gap, 1);
  const int listHeight = wide ? room : std::max((room - gap) * 2 / 5, 1);
  componentList_->setGeometry(gap, listTop, columnWidth, listHeight);
  previewRect_ = wide
                     ? QRect(2 * gap + columnWidth, gap, columnWidth, std::max(height - 2 * gap, 1))
                     : QRect(gap, listTop + listHeight + gap, columnWidth,
                             std::max(room - listHeight - gap, 1));
}

void newComponent::paint(QPainter& painter, int width, int height) {
  painter.fillRect(0, 0, width, height, categoryList_->palette().window());
  layOut(width, height);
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
