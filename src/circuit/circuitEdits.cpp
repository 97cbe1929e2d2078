#include "circuitEdits.h"

#include <map>

#include "model/gpText.h"
#include "model/schematic.h"
#include "model/textNumbering.h"

namespace {

std::u16string decimal(std::uint32_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// Gives the text primitive in entry a new string as a step of command.
void retext(editCommand& command, primitiveList::value_type& entry, std::u16string text) {
  command.records.push_back(std::make_unique<undoModify>(entry)); // leaves a copy to change
  auto& changed = static_cast<gpText&>(*entry);
  changed.text = std::move(text);
  changed.textDirty = true;
}

// Puts a command of text changes on the edit history with the texts numbered anew; false when
// it changed nothing.
bool commitTextChanges(schematic& document, editCommand command) {
  if (command.records.empty())
    return false;
  document.numberTexts();
  document.commit(std::move(command));
  return true;
}

} // namespace

bool annotate(schematic& document) {
  document.numberTexts();
  editCommand command(editKind::annotate);
  for (auto& entry : document.primitives) {
    if (entry->kind != 't')
      continue;
    const auto& t = static_cast<const gpText&>(*entry);
    const auto designator = t.text ? readDesignator(*t.text) : std::nullopt;
    if (!designator || designator->number != 0 || t.text->back() != u'?' || t.autoNumber == 0)
      continue;
    retext(command, entry, designator->prefix + decimal(t.autoNumber));
  }
  return commitTextChanges(document, std::move(command));
}

bool editTexts(schematic& document,
               const std::vector<std::pair<std::uint32_t, std::u16string>>& changes) {
  std::map<std::uint32_t, std::u16string> wanted(changes.begin(), changes.end());
  editCommand command(editKind::editPart);
  for (auto& entry : document.primitives) {
    const auto found = wanted.find(entry->id());
    if (entry->kind != 't' || found == wanted.end())
      continue;
    if (static_cast<const gpText&>(*entry).text.value_or(std::u16string{}) == found->second)
      continue;
    retext(command, entry, found->second);
  }
  return commitTextChanges(document, std::move(command));
}
