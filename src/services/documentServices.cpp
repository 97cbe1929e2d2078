#include "documentServices.h"

#include <utility>

#include "files/nativeFile.h"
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

saveListener& listener() {
  static saveListener current;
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

void setSaveListener(saveListener l) { listener() = std::move(l); }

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

saveOutcome saveAsAsked(schematic& document, const std::optional<std::u16string>& path) {
  if (!userAcceptsLostCharacters(document))
    return saveOutcome::cancelled;
  if (saver() && saver()(document, path)) {
    if (listener())
      listener()(document);
    return saveOutcome::saved;
  }
  showMessageWithCaption(loadString(stringErrorSaving), document.title(), messageError);
  return saveOutcome::failed;
}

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
