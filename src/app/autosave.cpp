/*
 * Decides when recovery copies are written, offered and removed, and leaves the file work to
 * recoveryFiles. A one-second timer calls tick, which prunes copies and, once per interval, writes
 * new ones; a save prunes them as well through the listener. At start-up offerLeftBehind passes
 * each old copy to the ask callback and acts on the answer. The constructor registers the save
 * listener under this object's address, and the destructor must release it because it captures the
 * object.
 */
#include "autosave.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <string_view>

#include "base/settingsTable.h"
#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "mainWindow.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "platform/qtOwnershipLock.h"
#include "services/application.h"
#include "services/workspace.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "ui/clientArea.h"

namespace {

std::int32_t autosaveSeconds() {
  return programSettings().numberWithinRange(settingAutosaveSeconds);
}

// The copy's original as the question names it; the copy itself when its record was lost.
std::u16string shownPath(const recoveryCopy& copy) {
  return displayedPathText(copy.originalPath.empty() ? pathText(copy.file.string())
                                                     : copy.originalPath);
}

} // namespace

documentAutosave::documentAutosave(mainWindow& window, const QString& root, question ask)
    : window_(window),
      files_(std::filesystem::path(QFile::encodeName(root).toStdString()), makeQtOwnershipLock),
      ask_(std::move(ask)) {
  setSaveListener(
      this, [this](const schematic&) { files_.forgetSavedAndClosed(window_.work().documents); });
  // Without an instance name no ownership is set up. The callback uses files_, so the order of the
  // members matters: ownership_ is declared after files_ and is therefore destroyed before it.
  if (const std::string name = files_.instanceName(); !name.empty())
    ownership_.emplace(name, [this](std::string_view owner) { return files_.instanceRuns(owner); });
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
  timer_.start(1000);
}

documentAutosave::~documentAutosave() {
  releaseSaveListener(this);
}

void documentAutosave::offerLeftBehind() {
  workspace& work = window_.work();
  bool recovered = false;
  for (const recoveryCopy& copy : files_.leftBehind()) {
    const recoveryChoice choice = ask_(shownPath(copy), recoveryFiles::originalChanged(copy));
    if (choice == recoveryChoice::keep)
      continue;
    if (choice == recoveryChoice::recover) {
      auto document = recoveryFiles::recover(copy, work);
      if (!document)
        continue; // reported; the copy stays to be discarded or kept
      work.documents.push_back(std::move(document));
      work.document = work.documents.back().get();
      recovered = true;
      // The document is copied into this run's folder before the old copy goes.
      if (!files_.autosave(work.documents))
        continue;
    }
    // Reached for discard, and for recover once the new copy is written. If that write failed, the
    // old copy stays on disk although its document is already open.
    recoveryFiles::discard(copy);
  }
  if (!recovered)
    return;
  window_.replaceEditorScreen();
  window_.client().renderNow();
  window_.runCommand(commandShowAll);
}

void documentAutosave::tick() {
  files_.forgetSavedAndClosed(window_.work().documents);
  // The setting is read again at each tick, so a change needs no restart. At 60, 59 ticks return
  // below and the 60th writes; lowered to 30 with seconds_ at 40, the next tick writes at once.
  const std::int32_t interval = autosaveSeconds();
  if (interval <= 0) {
    seconds_ = 0;
    return;
  }
  if (++seconds_ < interval)
    return;
  seconds_ = 0;
  // A copy that could not be written is tried again at the next interval; there is no one to
  // tell who could do more about a full disk than the save itself will say.
  files_.autosave(window_.work().documents);
}

void documentAutosave::endCleanly() {
  // Stopped first, so that no later tick writes a copy after the removal.
  timer_.stop();
  files_.removeOwnCopies();
}

QString recoveryRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
         QStringLiteral("/recovery");
}

recoveryChoice askWithMessageBox(const std::u16string& path, bool originalChanged) {
  std::u16string text = formatString(stringRecoverQuestion, path);
  if (originalChanged)
    text += u"\n\n" + loadString(stringOriginalChanged);
  QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(application().windowTitle),
                  QString::fromStdU16String(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  const auto button = [&](std::uint32_t text, QMessageBox::ButtonRole role) {
    return box.addButton(QString::fromStdU16String(loadString(text)), role);
  };
  QPushButton* recover = button(stringRecover, QMessageBox::AcceptRole);
  QPushButton* discard = button(stringDiscardRecovery, QMessageBox::DestructiveRole);
  QPushButton* keep = button(stringKeepRecovery, QMessageBox::RejectRole);
  box.setDefaultButton(recover);
  box.setEscapeButton(keep);
  box.exec();
  // Only the discard button gives discard; any outcome but the two tested here counts as keep, so
  // dismissing the box deletes no copy.
  if (box.clickedButton() == recover)
    return recoveryChoice::recover;
  return box.clickedButton() == discard ? recoveryChoice::discard : recoveryChoice::keep;
}
