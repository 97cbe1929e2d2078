#pragma once

#include "application.h"
#include "base/ownedHook.h"
#include "documentServices.h"
#include "messagePump.h"
#include "settingsStore.h"

class messageService;

// What one run of a program sets up as it starts and reaches from anywhere below the window: the
// application record, the settings, how messages are shown and the window system's queue pumped,
// and how documents are saved and where the user chooses to save them. main makes the program's
// session and the platform fills its seams; the state of the editing itself lives in the
// workspace.
//
// While a session lives it is the current one, and the session made before it is current again
// once it ends, so every test runs in a session of its own and nothing needs resetting.
class programSession {
public:
  programSession();
  ~programSession();
  programSession(const programSession&) = delete;
  programSession& operator=(const programSession&) = delete;

  // The session that lives now; a program reaches it only while it has made one.
  static programSession& current();

  applicationRecord record;
  settingsStore settings;
  messageService* messages = nullptr; // none: no message is shown and every answer is the default
  messagePump pump;                   // none: there is nothing to dispatch
  documentSaver saver;                // none: no save can succeed
  ownedHook<saveListener> saved;      // told of every save the user asked for
  ownedHook<savePathChooser> choosePath; // none: saving elsewhere is cancelled

private:
  programSession* previous_;
};
