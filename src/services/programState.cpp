/*
 * Clears the services through their own setters, which need a live session:
 * programSession::current() aborts without one.
 */
#include "programState.h"

#include "application.h"
#include "documentServices.h"
#include "messagePump.h"
#include "messages.h"
#include "settingsStore.h"

void resetProgramState() {
  application() = applicationRecord{};
  closeSettingsStore();
  setMessageService(nullptr);
  setMessagePump({});
  setDocumentSaver({});
  setSaveListener({});
}
