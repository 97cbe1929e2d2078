/*
 * Turns an export command into a file on disk, choosing the writer by command id and reading its
 * options from the settings at the time of the call. The caller first asks for an oversized
 * picture, then builds the path, then exports; the export itself does not repeat the size
 * question. BMP, PNG and PDF writers report through one progress dialog, whose Cancel state later
 * tells a cancelled export from a failed one. The delay before that dialog shows is shared by the
 * whole program.
 */
#include "exports.h"

#include <QDir>
#include <QProgressDialog>

#include "base/stringIds.h"
#include "files/bmpExport.h"
#include "files/pngExport.h"
#include "files/svgExport.h"
#include "model/schematic.h"
#include "platform/pdfExport.h"
#include "platform/qtRasterSurface.h"
#include "services/application.h"
#include "services/exportSettings.h"
#include "services/resources.h"
#include "services/settingsStore.h"

namespace {

int progressDelay = 1000;

bool isRaster(commandId id) { return id == commandExportBmp || id == commandExportPng; }

// The progress of a picture or PDF export: a dialog with Cancel over the window, shown once the export
// looks like taking longer than the delay. Qt's dialog runs the window's events while it shows,
// and blocks input to the window, so nothing else changes the document meanwhile.
class exportProgress {
public:
  explicit exportProgress(QWidget* owner)
      : dialog_(QString::fromStdU16String(loadString(stringExportProgress)),
                QString::fromStdU16String(loadString(stringExportCancel)), 0, 1, owner) {
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(progressDelay);
    // With auto reset, reaching the total would hide the dialog and clear its cancelled state,
    // which is still read after the export ends.
    dialog_.setAutoReset(false);
    dialog_.setAccessibleName(dialog_.labelText());
  }

  // The returned function keeps a pointer to this object, so the object must outlive the export
  // that calls it. False tells the writer to stop. Both counts are narrowed to int for the dialog.
  progressReport report() {
    return [this](std::int64_t done, std::int64_t total) {
      dialog_.setMaximum(static_cast<int>(total));
      dialog_.setValue(static_cast<int>(done));
      return !dialog_.wasCanceled();
    };
  }
  bool cancelled() const { return dialog_.wasCanceled(); }

private:
  QProgressDialog dialog_;
};

} // namespace

QString exportPathInDocuments(const schematic& document, const QString& extension) {
  const QString folder = QString::fromStdU16String(application().documentsFolder);
  QDir().mkpath(folder);
  return QDir(folder).filePath(QString::fromStdU16String(document.title()) + extension);
}

QString exportExtension(commandId id) {
  switch (id) {
  case commandExportBmp:
    return QStringLiteral(".BMP");
  case commandExportPdf:
    return QStringLiteral(".PDF");
  case commandExportPng:
    return QStringLiteral(".PNG");
  default:
    return QStringLiteral(".SVG");
  }
}

exportOutcome exportDocument(commandId id, schematic& document, const std::filesystem::path& file,
                             QWidget* owner) {
  qtRasterSurface surface;
  // SVG returns before a progress dialog exists, so it can never end as cancelled.
  if (id == commandExportSvg)
    return exportSvg(document, file, svgExportOptionsFromSettings(programSettings()), surface)
               ? exportOutcome::written
               : exportOutcome::failed;
  exportProgress progress(owner);
  bool written = false;
  if (id == commandExportPdf) {
    pdfExportOptions options = pdfExportOptionsFromSettings();
    options.progress = progress.report();
    written = exportPdf(document, file, options);
  } else {
    bmpExportOptions options = bmpExportOptionsFromSettings(programSettings());
    options.progress = progress.report();
    written = id == commandExportBmp ? exportBmp(document, file, options, surface)
                                     : exportPng(document, file, options, surface);
  }
  // Success is tested first: a Cancel that comes too late to stop the writer still counts as
  // written.
  return written                ? exportOutcome::written
         : progress.cancelled() ? exportOutcome::cancelled
                                : exportOutcome::failed;
}

std::optional<pictureSize> oversizedPicture(commandId id, schematic& document) {
  if (!isRaster(id))
    return std::nullopt;
  bmpExportOptions options = bmpExportOptionsFromSettings(programSettings());
  options.removeSelection = false; // only measuring: the selection stays until the export
  qtRasterSurface surface;
  const auto plan = planRasterExport(document, options, surface, id == commandExportBmp);
  // Without a plan there is no size to report, so the answer is the same as for a picture within
  // the limit.
  if (!plan || rasterPictureWithinLimit(*plan, options))
    return std::nullopt;
  return pictureSize{plan->width, plan->height};
}

// Read when a dialog is built, so a change affects only exports started afterwards.
void setExportProgressDelay(int milliseconds) { progressDelay = milliseconds; }
