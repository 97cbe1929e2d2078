// The file flows of the main window: new, open, save, save as, close, the document list, the
// exports and the DXF import.

#include <QApplication>
#include <QDir>
#include <QFile>

#include "editor/scrSchematic.h"
#include "exports.h"
#include "files/dxfImport.h"
#include "files/nativeFile.h"
#include "files/pictureRows.h"
#include "mainWindow.h"
#include "model/pathText.h"
#include "model/programServices.h"
#include "model/schematic.h"
#include "model/stringIds.h"
#include "platform/fileDialogs.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/resources.h"
#include "ui/repaint.h"

namespace {

// Drawings larger than this, in square document units, make the BMP export ask first.
constexpr std::int32_t bigBmpArea = 100000;

// Paths cross into the files layer as the bytes the system uses for them.
std::u16string documentPath(const QString& path) {
  return pathText(QFile::encodeName(path).toStdString());
}

// Why a raster export refuses the picture: its size, and the limit.
std::u16string pictureLimitMessage(const pictureSize& size) {
  const auto number = [](std::int64_t n) { return QString::number(n).toStdU16String(); };
  const unsigned limits[] = {static_cast<unsigned>(largestPictureSide),
                             static_cast<unsigned>(largestPicturePixels / 1'000'000)};
  return formatString(stringPictureTooLarge,
                      number(size.width) + u" \u00D7 " + number(size.height)) +
         u"\n" + formatNumbers(stringPictureLimit, limits);
}

QString schemesFolder() {
  const auto folder = programFilePath("schemes");
  return folder ? QFile::decodeName(folder->c_str()) : QString();
}

QString documentsFolder() {
  return QString::fromStdU16String(currentProgramServices().documentsFolder);
}

// The wait cursor for the length of an export or an import.
class waitCursor {
public:
  waitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~waitCursor() { QApplication::restoreOverrideCursor(); }
  waitCursor(const waitCursor&) = delete;
  waitCursor& operator=(const waitCursor&) = delete;
};

} // namespace

bool mainWindow::routeFileCommand(commandId id) {
  applicationRecord& app = application();
  switch (id) {
  case commandNew:
    newDocument();
    return true;
  case commandOpen:
    openDocumentFlow();
    return true;
  case commandSave:
    if (app.document && saveAsAsked(*app.document, std::nullopt) == saveOutcome::saved)
      rememberFile(app.document->fileName);
    return true;
  case commandSaveAs:
    if (app.document)
      saveAsFlow();
    return true;
  case commandExportSvg:
  case commandExportBmp:
  case commandExportPdf:
  case commandExportPng:
    if (app.document)
      exportFlow(id);
    return true;
  case commandImportDxf:
    importDxfFlow();
    return true;
  case commandClose:
    closeFlow();
    return true;
  case commandExit:
    close();
    return true;
  case commandMerge:
    if (app.document)
      mergeFileFlow();
    return true;
  default:
    return false;
  }
}

void mainWindow::addDocument(std::unique_ptr<schematic> document) {
  applicationRecord& app = application();
  app.document = document.get();
  app.documents.push_back(std::move(document));
  replaceEditorScreen();
}

void mainWindow::newDocument() { addDocument(std::make_unique<schematic>()); }

void mainWindow::openDocumentFlow() {
  const auto path = currentFileDialogs().openFile(
      this, schemesFolder(), {QStringLiteral("*.SCH (*.sch *.SCH)"), QStringLiteral("*.* (*)")});
  if (!path)
    return;
  auto document = std::make_unique<schematic>();
  // The loader reports its own errors; the document is kept in any case.
  if (openDocument(*document, documentPath(*path)))
    rememberFile(document->fileName);
  addDocument(std::move(document));
}

void mainWindow::mergeFileFlow() {
  const auto path = currentFileDialogs().openFile(
      this, schemesFolder(), {QStringLiteral("*.SCH (*.sch *.SCH)"), QStringLiteral("*.* (*)")});
  if (!path)
    return;
  application().document->selectNone();
  // Whatever the file gave is merged; its loader has reported its own errors.
  schematic source;
  openDocument(source, documentPath(*path));
  mergeIntoCurrent(source);
}

bool mainWindow::openFromCommandLine(const QString& passed) {
  if (passed.size() <= 3 || !application().document)
    return false;
  QString path = passed;
  if (const auto quote = path.indexOf(u'"'); quote >= 0) {
    path = path.mid(quote + 1);
    path = path.left(path.indexOf(u'"'));
  }
  if (!openDocument(*application().document, documentPath(path))) {
    showMessage(formatString(stringErrorOpening, passed.toStdU16String()), messageError);
    return false;
  }
  rememberFile(application().document->fileName);
  return true;
}

void mainWindow::saveAsFlow() {
  schematic& document = *application().document;
  const QString start =
      QDir(documentsFolder()).filePath(QString::fromStdU16String(document.title()) + ".sch");
  const auto path =
      currentFileDialogs().saveFile(this, start, {QStringLiteral("*.SCH (*.sch *.SCH)")});
  if (!path)
    return;
  if (saveAsAsked(document, documentPath(*path)) == saveOutcome::saved)
    rememberFile(document.fileName);
  setWindowTitle(QString::fromStdU16String(document.title()));
}

void mainWindow::closeFlow() {
  applicationRecord& app = application();
  if (editor()) {
    if (app.documents.size() <= 1) {
      if (showMessage(loadString(stringCloseProgram), messageYesNo) == answerYes)
        close();
      return;
    }
    const auto found = std::find_if(app.documents.begin(), app.documents.end(),
                                    [&](const auto& d) { return d.get() == app.document; });
    if (found != app.documents.end()) {
      if (!askToSaveBeforeClosing(**found))
        return; // not saved: the document stays
      const auto position = static_cast<std::size_t>(found - app.documents.begin());
      app.documents.erase(found);
      app.document = app.documents[std::min(position, app.documents.size() - 1)].get();
    }
    replaceEditorScreen();
  } else if (screens_.setAsideEditor()) {
    leaveAuxiliaryScreen();
  }
  showMenuBar(menuMain);
}

void mainWindow::stepDocument(int step) {
  applicationRecord& app = application();
  const auto found = std::find_if(app.documents.begin(), app.documents.end(),
                                  [&](const auto& d) { return d.get() == app.document; });
  if (found == app.documents.end())
    return;
  const auto count = static_cast<std::ptrdiff_t>(app.documents.size());
  const auto position = ((found - app.documents.begin()) + step + count) % count;
  app.document = app.documents[static_cast<std::size_t>(position)].get();
  replaceEditorScreen();
}

void mainWindow::exportFlow(commandId id) {
  schematic& document = *application().document;
  if (const auto tooLarge = oversizedPicture(id, document)) {
    showMessage(pictureLimitMessage(*tooLarge), messageError);
    return;
  }
  const bool bmp = id == commandExportBmp;
  if (bmp)
    if (const auto b = document.documentBounds(false);
        b && static_cast<std::int64_t>(b->bottom - b->top) * (b->right - b->left) > bigBmpArea &&
        showMessage(loadString(stringBigBmpExport), messageYesNo | messageExclamation) != answerYes)
      return;
  const QString path =
      QDir(documentsFolder())
          .filePath(QString::fromStdU16String(document.title()) + exportExtension(id));
  QDir().mkpath(documentsFolder());
  exportOutcome outcome;
  {
    waitCursor wait;
    outcome = exportDocument(id, document,
                             std::filesystem::path(QFile::encodeName(path).toStdString()), this);
  }
  // A cancelled export was the user's choice: it left nothing behind and needs no word.
  if (outcome == exportOutcome::written)
    showMessage(formatString(stringExportDone, path.toStdU16String()), messageInformation);
  else if (outcome == exportOutcome::failed)
    showMessage(loadString(stringExportError), messageError);
}

void mainWindow::importDxfFlow() {
  const auto path =
      currentFileDialogs().openFile(this, schemesFolder(), {QStringLiteral("*.DXF (*.dxf *.DXF)")});
  if (!path)
    return;
  auto document = std::make_unique<schematic>();
  try {
    waitCursor wait;
    importDxf(*document, std::filesystem::path(QFile::encodeName(*path).toStdString()));
  } catch (const importFailure& failure) {
    // A failed import leaves the current document as it was; the new one goes.
    showMessage(failure.code == dxfCannotRead ? u"Error opening file" : u"Erron file format",
                messageError);
    return;
  }
  addDocument(std::move(document));
}
