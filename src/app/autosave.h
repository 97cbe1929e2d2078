#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "files/atomicFile.h"
#include "services/recoveryFiles.h"

class mainWindow;

// The answers to the question about a copy that an earlier run left behind.
enum class recoveryChoice { recover, discard, keep };

// Copies the modified documents into the recovery folder as often as the autosave setting says
// (every 60 seconds unless changed; 0 turns it off), and offers at start-up the copies of a run
// that ended without closing. While it lives, the temporary files of saves and exports are named
// after this run's recovery folder, whose lock tells other runs whether this one still runs.
class documentAutosave {
public:
  // Asks what becomes of the copy of the document at path (as it may be shown); originalChanged
  // tells that the file there was changed after the copy's document last read or wrote it.
  using question = std::function<recoveryChoice(const std::u16string& path, bool originalChanged)>;

  documentAutosave(mainWindow& window, const QString& root, question ask);
  ~documentAutosave();
  documentAutosave(const documentAutosave&) = delete;
  documentAutosave& operator=(const documentAutosave&) = delete;

  // Asks about each copy left behind. A recovered document joins the list, modified and named
  // after its original, and the last one recovered becomes current; a kept copy is asked about
  // again at the next start.
  void offerLeftBehind();
  // A second has passed: drops the copies of saved and closed documents, and when the interval
  // has passed copies the modified documents.
  void tick();
  // The program ends cleanly: every document was saved or its changes discarded.
  void endCleanly();

private:
  mainWindow& window_;
  recoveryFiles files_;
  question ask_;
  QTimer timer_;
  int seconds_ = 0;
  // The recovery instance names the temporary files of this run's saves.
  std::optional<temporaryOwnership> ownership_;
};

// "recovery" in the user's application data folder.
QString recoveryRoot();

// The question as a message box with the three answers; Escape keeps the copy.
recoveryChoice askWithMessageBox(const std::u16string& path, bool originalChanged);
