// The file flows of the main window: new, open, save, save as, close, the document list, the
// exports and the DXF import.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <new>
#include <utility>

#include "base/stringIds.h"
#include "editor/scrSchematic.h"
#include "exports.h"
#include "files/atomicFile.h"
#include "files/dxfImport.h"
#include "files/fileStatus.h"
#include "files/nativeFile.h"
#include "files/pictureRows.h"
#include "mainWindow.h"
#include "printFlow.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "platform/fileDialogs.h"
#include "services/application.h"
#include "services/workspace.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/openFailureText.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "services/writeFailureText.h"
#include "ui/clientArea.h"
#include "ui/repaint.h"

namespace {

// Drawings larger than this, in square document units, make the BMP export ask first.
constexpr std::int32_t bigBmpArea = 100000;

// The name in folder that reads as shown, when exactly one does; none otherwise.
std::optional<std::string> nameReadingAs(const std::string& folder, const QString& shown) {
  std::optional<std::string> found;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string name = entry.path().filename().native();
    if (QFile::decodeName(QByteArray::fromStdString(name)) != shown)
      continue;
    if (found)
      return std::nullopt;
    found = name;
  }
  return found;
}

// The bytes of a path the file dialogs give as text. Qt reads a name's bytes that are not UTF-8 as
// U+FFFD, so a name holding that character is looked up among its folder's own names and taken
// with the bytes of the one that reads the same; a name not found (a new file) is encoded as text.
std::string systemPathBytes(const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter))
    return QFile::encodeName(path).toStdString();
  std::string bytes;
  const QStringList parts = path.split(u'/');
  for (qsizetype k = 0; k < parts.size(); ++k) {
    const std::string folder = k == 1 && bytes.empty() ? "/" : bytes;
    if (k > 0)
      bytes += '/';
    const std::optional<std::string> name = parts[k].contains(QChar::ReplacementCharacter)
                                                ? nameReadingAs(folder, parts[k])
                                                : std::nullopt;
    bytes += name ? *name : QFile::encodeName(parts[k]).toStdString();
  }
  return bytes;
}

// Paths cross into the files layer as the bytes the system uses for them.
std::u16string documentPath(const QString& path) { return pathText(systemPathBytes(path)); }

// Why a raster export refuses the picture: its size, and the limit.
std::u16string pictureLimitMessage(const pictureSize& size) {
  const auto number = [](std::int64_t n) { return QString::number(n).toStdU16String(); };
  const unsigned limits[] = {static_cast<unsigned>(largestPictureSide),
                             static_cast<unsigned>(largestPicturePixels / 1'000'000)};
  return formatString(stringPictureSize, number(size.width) + u" \u00D7 " + number(size.height)) +
         u"\n" + formatNumbers(stringPictureLimit, limits);
}

QString schemesFolder() {
  const auto folder = programFilePath("schemes");
  return folder ? QFile::decodeName(folder->c_str()) : QString();
}

QString documentsFolder() {
  return QString::fromStdU16String(application().documentsFolder);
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
  workspace& work = workspace_;
  switch (id) {
  case commandNew:
    newDocument();
    return true;
  case commandOpen:
    openDocumentFlow();
    return true;
  case commandSave:
    if (work.document)
      noteSave(saveAsAsked(*work.document, std::nullopt) == saveOutcome::saved);
    return true;
  case commandSaveAs:
    if (work.document)
      saveAsFlow();
    return true;
  case commandExportSvg:
  case commandExportBmp:
  case commandExportPdf:
  case commandExportPng:
    if (work.document)
      exportFlow(id);
    return true;
  case commandPrint:
    if (work.document)
      printFlow(this, *work.document, printChoices_);
    return true;
  case commandPrintPreview:
    if (work.document)
      printPreviewFlow(this, *work.document, printChoices_);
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
    if (work.document)
      mergeFileFlow();
    return true;
  default:
    return false;
  }
}

void mainWindow::addDocument(std::unique_ptr<schematic> document) {
  workspace_.document = document.get();
  workspace_.documents.push_back(std::move(document));
  replaceEditorScreen();
}

void mainWindow::newDocument() { addDocument(makeDocument()); }

void mainWindow::openDocumentFlow() {
  const auto path = currentFileDialogs().openFile(
      this, schemesFolder(), {QStringLiteral("*.SCH (*.sch *.SCH)"), QStringLiteral("*.* (*)")});
  if (path)
    openFile(documentPath(*path));
}

// A file that cannot be opened has been reported by the loader and leaves no document behind, so
// nothing can later be saved over it; the current document stays current.
void mainWindow::openFile(const std::u16string& path) {
  auto document = makeDocument();
  if (!openAsAsked(*document, path))
    return;
  rememberFile(document->fileName);
  addDocument(std::move(document));
}

void mainWindow::mergeFileFlow() {
  const auto path = currentFileDialogs().openFile(
      this, schemesFolder(), {QStringLiteral("*.SCH (*.sch *.SCH)"), QStringLiteral("*.* (*)")});
  if (!path)
    return;
  // A file that cannot be read changes nothing; its loader has said why.
  schematic source;
  if (!openAsAsked(source, documentPath(*path)))
    return;
  workspace_.document->selectNone();
  try {
    mergeIntoCurrent(source, editKind::merge);
  } catch (const std::bad_alloc&) {
    // What was merged before memory ran out is one undoable step.
    showMessage(openFailureText(source.fileName, systemErrorText(ENOMEM)), messageError);
  }
}

// The command line as the system's bytes: a path, or text with the path between the first two
// quotes. The opened file takes the place of the empty first document; one that cannot be opened
// has been reported by its loader and leaves that document as it was.
bool mainWindow::openFromCommandLine(std::string_view passed) {
  if (passed.size() <= 3 || !workspace_.document)
    return false;
  if (const auto quote = passed.find('"'); quote != std::string_view::npos) {
    passed.remove_prefix(quote + 1);
    passed = passed.substr(0, passed.find('"'));
  }
  auto document = makeDocument();
  if (!openAsAsked(*document, pathText(passed)))
    return false;
  workspace& work = workspace_;
  const auto slot = work.currentEntry();
  if (slot == work.documents.end())
    return false;
  // The empty document outlives the editor that shows it.
  const std::unique_ptr<schematic> replaced = std::exchange(*slot, std::move(document));
  work.document = slot->get();
  replaceEditorScreen();
  rememberFile(work.document->fileName);
  return true;
}

// An opened file's editor is made before the window has a size: its view fits the drawing to the
// size the first paint finds, so that paint is the one that shows it.
void mainWindow::showAtStart(std::string_view commandLine) {
  if (!openFromCommandLine(commandLine))
    replaceEditorScreen();
  show();
  raise();
  activateWindow();
  client().renderNow();
}

std::optional<std::u16string> mainWindow::chooseSavePath(const schematic& document) {
  const QString start =
      QDir(documentsFolder()).filePath(QString::fromStdU16String(document.title()) + ".sch");
  const auto path =
      currentFileDialogs().saveFile(this, start, {QStringLiteral("*.SCH (*.sch *.SCH)")});
  if (!path)
    return std::nullopt;
  return documentPath(*path);
}

void mainWindow::saveAsFlow() {
  noteSave(saveElsewhere(*workspace_.document) == saveOutcome::saved);
}

// A save may have gone elsewhere than asked (the user chose Save As after a question), so the
// window is named after the document again.
void mainWindow::noteSave(bool saved) {
  const schematic& document = *workspace_.document;
  if (saved)
    rememberFile(document.fileName);
  showDocumentState();
}

void mainWindow::offerReloads() {
  if (offeringReloads_ || !editor())
    return;
  offeringReloads_ = true;
  workspace& work = workspace_;
  std::map<const schematic*, fileStamp> declined;
  for (std::size_t k = 0; k < work.documents.size(); ++k) {
    const schematic& document = *work.documents[k];
    const std::filesystem::path file(pathBytes(document.fileName));
    const auto now = readFileStamp(file);
    if (!document.clean || !document.diskStamp || !now || now == document.diskStamp)
      continue;
    // A change the user chose not to load is not asked about again; a further change is.
    if (const auto before = declinedReloads_.find(&document);
        before != declinedReloads_.end() && before->second == *now) {
      declined.insert(*before);
      continue;
    }
    if (showMessageWithCaption(
            formatString(stringReloadChanged, displayedPathText(document.fileName)),
            document.title(), messageYesNo | messageExclamation) == answerYes)
      reloadDocument(k);
    else
      declined[&document] = *now;
  }
  declinedReloads_ = std::move(declined);
  offeringReloads_ = false;
}

// The document at position is read again from its file; when the file cannot be read, the
// loader has said why and the document stays as it was.
void mainWindow::reloadDocument(std::size_t position) {
  workspace& work = workspace_;
  auto fresh = makeDocument();
  if (!openAsAsked(*fresh, work.documents[position]->fileName))
    return;
  const bool current = work.document == work.documents[position].get();
  work.documents[position] = std::move(fresh);
  if (!current)
    return;
  work.document = work.documents[position].get();
  replaceEditorScreen();
}

void mainWindow::closeFlow() {
  workspace& work = workspace_;
  if (editor()) {
    if (work.documents.size() <= 1) {
      if (showMessage(loadString(stringCloseProgram), messageYesNo) == answerYes)
        close();
      return;
    }
    const auto found = work.currentEntry();
    if (found != work.documents.end()) {
      if (!askToSaveBeforeClosing(**found))
        return; // not saved: the document stays
      const auto position = static_cast<std::size_t>(found - work.documents.begin());
      work.documents.erase(found);
      work.document = work.documents[std::min(position, work.documents.size() - 1)].get();
    }
    replaceEditorScreen();
  } else if (screens_.setAsideEditor()) {
    leaveAuxiliaryScreen();
  }
  showMenuBar(menuMain);
}

void mainWindow::stepDocument(int step) {
  workspace& work = workspace_;
  const auto found = work.currentEntry();
  if (found == work.documents.end())
    return;
  const auto count = static_cast<std::ptrdiff_t>(work.documents.size());
  const auto position = ((found - work.documents.begin()) + step + count) % count;
  work.document = work.documents[static_cast<std::size_t>(position)].get();
  replaceEditorScreen();
}

void mainWindow::exportFlow(commandId id) {
  schematic& document = *workspace_.document;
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
  const QString path = exportPathInDocuments(document, exportExtension(id));
  forgetWriteFailure();
  exportOutcome outcome = exportOutcome::failed;
  try {
    waitCursor wait;
    outcome = exportDocument(id, document,
                             std::filesystem::path(QFile::encodeName(path).toStdString()), this);
  } catch (const std::bad_alloc&) {
    outcome = exportOutcome::failed; // memory ran out; the open documents are kept
  }
  // A cancelled export was the user's choice: it left nothing behind and needs no word.
  if (outcome == exportOutcome::written)
    showMessage(formatString(stringExportDone, path.toStdU16String()), messageInformation);
  else if (outcome == exportOutcome::failed)
    showMessage(withLastWriteFailure(loadString(stringExportError)), messageError);
}

void mainWindow::importDxfFlow() {
  const auto path =
      currentFileDialogs().openFile(this, schemesFolder(), {QStringLiteral("*.DXF (*.dxf *.DXF)")});
  if (!path)
    return;
  // A failed import leaves the current document as it was; the new one goes.
  const std::u16string file = documentPath(*path);
  auto document = makeDocument();
  try {
    waitCursor wait;
    std::string bytes;
    if (const auto failure = readFileBytes(pathBytes(file), bytes, largestDrawingFile)) {
      showMessage(openFailureText(file, *failure), messageError);
      return;
    }
    importDxfBytes(*document, bytes, drawingStyleOf(programSettings()));
  } catch (const importFailure&) {
    showMessage(openFailureText(file, loadString(stringDxfFormatError)), messageError);
    return;
  } catch (const std::bad_alloc&) {
    showMessage(openFailureText(file, systemErrorText(ENOMEM)), messageError);
    return;
  }
  addDocument(std::move(document));
}
