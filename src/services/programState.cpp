#include "programState.h"

#include "application.h"
#include "documentServices.h"
#include "messagePump.h"
#include "messages.h"
#include "model/modelState.h"
#include "settingsStore.h"

void resetProgramState() {
  resetModelState();
  application() = applicationRecord{};
  closeSettingsStore();
  setMessageService(nullptr);
  setMessagePump({});
  setDocumentSaver({});
  setSaveListener({});
}
