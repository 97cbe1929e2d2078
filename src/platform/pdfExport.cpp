/*
 * Turns a schematic into a one-page PDF, either cut to the drawing (writePage) or on a standard
 * page size (writeSheet). exportPdf lays out the labels, plans the picture and clears the
 * selection if asked, and only then opens the file. The PDF writer's bytes pass through sinkDevice
 * into an atomicFileWriter, which is committed last and only after the page was written. A failure
 * on the way returns false and leaves the file uncommitted.
 */
#include "pdfExport.h"

#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "base/settingsTable.h"
#include "files/atomicFile.h"
#include "files/labelLayout.h"
#include "files/pictureRows.h"
#include "model/schematic.h"
#include "qtPainterDevice.h"
#include "qtRasterSurface.h"
#include "services/settingsStore.h"
#include "sheetDrawing.h"

namespace {

// One document unit to one dot: the drawing's integer coordinates are the page's own.
constexpr int unitsPerInch = 96;
constexpr int actualSize = 256;

// The PDF writer's output device over a byte sink, so that the file is written as every other
// export is: beside the old one, and put in its place only when complete.
class sinkDevice : public QIODevice {
public:
  explicit sinkDevice(byteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    // The sink takes the whole block or fails, so no partial count is ever reported.
    return sink_.write({data, static_cast<std::size_t>(length)}) ? length : -1;
  }

private:
  byteSink& sink_;
};

// Page sizes are whole points (1/72 inch): the page takes the drawing's size rounded up, so that
// nothing of it is cut off; the less than a point more goes to the right and bottom margins.
int wholePoints(std::int64_t units) {
  // For 101 units, (7272 + 95) / 96 gives 76 points, where the exact size is 75.75.
  return static_cast<int>((units * 72 + unitsPerInch - 1) / unitsPerInch);
}

bool writePage(schematic& document, const picturePlan& plan, const progressReport& progress,
               QIODevice& out) {
  QPdfWriter writer(&out);
  writer.setCreator(QStringLiteral("Dravik"));
  writer.setTitle(QString::fromStdU16String(document.title()));
  writer.setResolution(unitsPerInch);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // ExactMatch keeps Qt from snapping a size close to a standard one to that standard.
  if (!writer.setPageSize(QPageSize(QSize(wholePoints(plan.width), wholePoints(plan.height)),
                                    QString(), QPageSize::ExactMatch)))
    return false;
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  painter.translate(plan.border, plan.border);
  {
    // The block ends the device's life before painter.end(), because its destructor still sets the
    // pen, font and brush on the painter.
    qtPainterDevice device(painter);
    if (!drawPicture(document, device, plan, 0, plan.height - 1, progress))
      return false;
  }
  return painter.end();
}

struct namedPageSize {
  const char* name;
  QPageSize::PageSizeId id;
};
constexpr namedPageSize pageSizes[] = {
    {"A5", QPageSize::A5},         {"A4", QPageSize::A4},       {"A3", QPageSize::A3},
    {"A2", QPageSize::A2},         {"A1", QPageSize::A1},       {"A0", QPageSize::A0},
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}, {"Tabloid", QPageSize::Tabloid},
};

std::optional<QPageSize::PageSizeId> pageSizeNamed(std::string_view name) {
  // The view need not end in a zero, so its length is passed along; "a4" finds A4.
  for (const namedPageSize& size : pageSizes)
    if (QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))
            .compare(QLatin1String(size.name), Qt::CaseInsensitive) == 0)
      return size.id;
  return std::nullopt;
}

bool writeSheet(schematic& document, const pdfSheet& sheet, const progressReport& progress,
                QIODevice& out) {
  const auto size = pageSizeNamed(sheet.pageSize);
  if (!size)
    return false;
  QPdfWriter writer(&out);
  writer.setCreator(QStringLiteral("Dravik"));
  writer.setTitle(QString::fromStdU16String(document.title()));
  constexpr double marginMillimetres = 10;
  writer.setPageLayout(QPageLayout(
      QPageSize(*size), sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
      QPageLayout::Millimeter));
  // Unlike in writePage, the resolution is not fixed here: drawSheets gets a callback to set it.
  return drawSheets(
      document, writer, [&](int resolution) { writer.setResolution(resolution); },
      {sheet.titleBlock, 0}, false, progress);
}

} // namespace

bool pdfPageSizeKnown(std::string_view name) { return pageSizeNamed(name).has_value(); }

pdfExportOptions pdfExportOptionsFromSettings() {
  const settingsStore& settings = programSettings();
  pdfExportOptions options;
  options.border = settings.numberWithinRange(settingSvgBorder);
  options.removeSelection = settings.number(settingBmpSelection) == 1;
  options.selectionColor = drawingStyleOf(settings).selectionColor;
  return options;
}

bool exportPdf(schematic& document, const std::filesystem::path& path,
               const pdfExportOptions& options) {
  qtRasterSurface scratch;
  // A negative border fails first, before the document's labels are touched.
  if (options.border < 0 || !layOutLabelsOnScratch(document, scratch))
    return false;
  // Needed for a sheet too, although writeSheet does not take the plan: a document without bounds
  // fails here.
  auto plan = planPicture(document, actualSize, options.border, false);
  if (!plan)
    return false;
  plan->selectionColor = options.selectionColor;
  // Done after the plan, so a document that cannot be planned keeps its selection.
  if (options.removeSelection)
    document.selectNone();
  atomicFileWriter file(path);
  if (!file.isOpen())
    return false;
  sinkDevice out(file);
  // The QPdfWriter is destroyed inside either function, so it writes nothing more once commit
  // runs.
  const bool written = options.sheet ? writeSheet(document, *options.sheet, options.progress, out)
                                     : writePage(document, *plan, options.progress, out);
  return written && file.commit();
}
