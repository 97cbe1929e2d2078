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
    const std::u16string numbered = designator->prefix + decimal(t.autoNumber);
    command.records.push_back(std::make_unique<undoModify>(entry)); // leaves a copy to change
    auto& changed = static_cast<gpText&>(*entry);
    changed.text = numbered;
    changed.textDirty = true;
  }
  if (command.records.empty())
    return false;
  document.numberTexts();
  document.commit(std::move(command));
  return true;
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
    command.records.push_back(std::make_unique<undoModify>(entry)); // leaves a copy to change
    auto& changed = static_cast<gpText&>(*entry);
    changed.text = found->second;
    changed.textDirty = true;
  }
  if (command.records.empty())
    return false;
  document.numberTexts();
  document.commit(std::move(command));
  return true;
}
