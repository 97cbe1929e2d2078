#include "documentServices.h"

#include <utility>

#include "messages.h"
#include "model/programServices.h"
#include "model/schematic.h"
#include "model/stringIds.h"
#include "resources.h"
#include "settingsStore.h"

namespace {


documentSaver& saver() {
  static documentSaver current;
  return current;
}

} // namespace

void provideModelServices(std::u16string documentsFolder) {
  programServices& services = currentProgramServices();
  services.loadString = [](std::uint32_t id) { return loadString(id); };
  services.getNumber = [](std::uint32_t id) { return getNumber(openSetting(id)); };
  services.showMessage = [](const std::u16string& text, unsigned flags) {
    return showMessage(text, flags);
  };
  services.documentsFolder = std::move(documentsFolder);
}

void setDocumentSaver(documentSaver s) { saver() = std::move(s); }

void askToSaveBeforeClosing(schematic& document) {
  if (document.clean)
    return;
  const std::u16string title = document.title();
  if (showMessageWithCaption(loadString(stringSaveChanges), title,
                             messageYesNo | messageExclamation) != answerYes)
    return;
  if (!saver() || !saver()(document))
    showMessageWithCaption(loadString(stringErrorSaving), title, messageError);
}
