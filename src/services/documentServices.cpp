/*
 * Opens and saves documents with the questions and messages the user must see on the way. The
 * saver, the listener and the path chooser are functions set from outside and kept in the current
 * session. saveAsAsked asks about lost characters, then the target is checked, the saver writes
 * and the listener is told. Choosing another place leads through saveElsewhere back to the target
 * check, so a new path gets the same questions.
 */
#include "documentServices.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "files/fileStatus.h"
#include "files/nativeFile.h"
#include "application.h"
#include "messages.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "openFailureText.h"
#include "programSession.h"
#include "resources.h"
#include "writeFailureText.h"

namespace fs = std::filesystem;

namespace {

const documentSaver& saver() { return programSession::current().saver; }

const saveListener& listener() { return programSession::current().saved.function(); }

const savePathChooser& chooser() { return programSession::current().choosePath.function(); }

} // namespace

void setDocumentsFolder(std::u16string documentsFolder) {
  application().documentsFolder = std::move(documentsFolder);
}

// A failure and the read-only notice exclude each other; a document opened read-only still counts
// as opened.
bool openAsAsked(schematic& document, const std::u16string& path) {
  const openResult result = openDocument(document, path);
  if (!result.opened())
    showMessage(openFailureText(path, result), messageError);
  else if (result.readOnly)
    showMessage(loadString(stringReadOnly), messageExclamation);
  return result.opened();
}

void setDocumentSaver(documentSaver s) { programSession::current().saver = std::move(s); }

void setSaveListener(const void* owner, saveListener l) {
  programSession::current().saved.set(owner, std::move(l));
}

void releaseSaveListener(const void* owner) { programSession::current().saved.release(owner); }

void setSavePathChooser(const void* owner, savePathChooser c) {
  programSession::current().choosePath.set(owner, std::move(c));
}

void releaseSavePathChooser(const void* owner) {
  programSession::current().choosePath.release(owner);
}

namespace {

// The characters, one blank between each, as the warning lists them.
std::u16string spaced(const std::u16string& characters) {
  std::u16string list;
  for (char16_t c : characters) {
    if (!list.empty())
      list.push_back(u' ');
    list.push_back(c);
  }
  return list;
}

// True when nothing would be lost, without asking, or when the user answers Yes; another answer
// stops the save.
bool userAcceptsLostCharacters(const schematic& document) {
  const std::u16string lost = charactersLostOnSave(document);
  if (lost.empty())
    return true;
  const std::u16string text =
      unstorableCharactersWarning(lost) + u"\n" + loadString(stringSaveAnyway);
  return showMessageWithCaption(text, document.title(), messageYesNo | messageExclamation) ==
         answerYes;
}

} // namespace

std::u16string unstorableCharactersWarning(const std::u16string& characters) {
  return formatString(stringUnstorableCharacters, spaced(characters));
}

namespace {

enum class replaceAnswer { overwrite, saveElsewhere, cancel };

replaceAnswer askBeforeReplacing(const schematic& document, const std::u16string& question) {
  const std::size_t answer = askChoice(question, document.title(), messageExclamation,
                                       {loadString(stringOverwrite), loadString(stringSaveAsAnswer),
                                        loadString(stringCancelAnswer)});
  // The numbers are positions in the list of answers above, so the two must change together. A
  // value other than 0 or 1 counts as cancel.
  return answer == 0   ? replaceAnswer::overwrite
         : answer == 1 ? replaceAnswer::saveElsewhere
                       : replaceAnswer::cancel;
}

// The questions a save to name calls for before it replaces the file there: its own file changed
// on disk since the document read or wrote it (a second window, another program), a file that a
// document not yet saved would replace, a file the user may not write.
std::vector<std::u16string> questionsBeforeReplacing(const schematic& document,
                                                     const std::u16string& name) {
  const fs::path target(pathBytes(name));
  const std::u16string shown = displayedPathText(name);
  std::vector<std::u16string> questions;
  // The stamp is compared just for the document's own name, since it says nothing about another
  // file. A document without a stamp has not read or written the file, so the question is then
  // that the file exists.
  if (name == document.fileName && fileChangedSince(target, document.diskStamp))
    questions.push_back(
        formatString(document.diskStamp ? stringChangedOnDisk : stringFileExists, shown));
  // Independent of the test above: a file both changed and read-only brings two questions, in this
  // order.
  if (isReadOnlyFile(target))
    questions.push_back(formatString(stringReplaceReadOnly, shown));
  return questions;
}

saveOutcome reportFailedSave(schematic& document) {
  std::u16string text = withLastWriteFailure(loadString(stringErrorSaving));
  // Without a chooser there is no other place to offer, so the error is shown with no question.
  if (!chooser()) {
    showMessageWithCaption(text, document.title(), messageError);
    return saveOutcome::failed;
  }
  text += u"\n\n" + loadString(stringSaveElsewhere);
  if (showMessageWithCaption(text, document.title(), messageYesNo | messageError) == answerYes)
    return saveElsewhere(document);
  return saveOutcome::failed;
}

// Writes only after each question was answered with overwrite. An empty path stands for the
// document's own name in the questions, but goes to the saver still empty.
saveOutcome saveAfterCheckingTheTarget(schematic& document,
                                       const std::optional<std::u16string>& path) {
  for (const std::u16string& question :
       questionsBeforeReplacing(document, path.value_or(document.fileName))) {
    switch (askBeforeReplacing(document, question)) {
    case replaceAnswer::overwrite:
      continue;
    case replaceAnswer::saveElsewhere:
      return saveElsewhere(document);
    case replaceAnswer::cancel:
      return saveOutcome::cancelled;
    }
  }
  // Must come before the saver runs, so that reportFailedSave does not explain this save by an
  // earlier write's failure.
  forgetWriteFailure();
  // With no saver set, the save is reported as failed. The listener hears of successful saves
  // alone.
  if (saver() && saver()(document, path)) {
    if (listener())
      listener()(document);
    return saveOutcome::saved;
  }
  return reportFailedSave(document);
}

} // namespace

// The lost characters are asked about here and not in saveElsewhere, so a save that moves to
// another path does not repeat the question.
saveOutcome saveAsAsked(schematic& document, const std::optional<std::u16string>& path) {
  if (!userAcceptsLostCharacters(document))
    return saveOutcome::cancelled;
  return saveAfterCheckingTheTarget(document, path);
}

// No chooser and no chosen path both count as cancelled; the document is then left unwritten.
saveOutcome saveElsewhere(schematic& document) {
  const auto path = chooser() ? chooser()(document) : std::nullopt;
  if (!path)
    return saveOutcome::cancelled;
  return saveAfterCheckingTheTarget(document, *path);
}

// True means the document may close. After Yes this takes a completed save: one that failed or was
// cancelled keeps the document open, so its changes are not lost. No lets it close unsaved.
bool askToSaveBeforeClosing(schematic& document) {
  if (document.clean)
    return true;
  switch (showMessageWithCaption(loadString(stringSaveChanges), document.title(),
                                 messageSaveDiscardCancel | messageExclamation)) {
  case answerYes:
    return saveAsAsked(document, std::nullopt) == saveOutcome::saved;
  case answerNo:
    return true;
  default:
    return false;
  }
}
