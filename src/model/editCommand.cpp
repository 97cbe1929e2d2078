/*
 * Names edits for the menu and moves commands between the undo and redo stacks. Both directions
 * share step, which runs a command's records backwards and collects their reverses as a new
 * command, so stepping back again replays the records in their first order.
 */
#include "editCommand.h"


#include "base/stringIds.h"

std::uint32_t editKindName(editKind kind) {
  switch (kind) {
  case editKind::annotate:
    return stringEditAnnotate;
  case editKind::editPart:
    return stringEditPart;
  default:
    // Relies on the string ids following the enum's order: move has value 3, so its name is
    // stringEditAdd + 3.
    return stringEditAdd + static_cast<std::uint32_t>(kind);
  }
}

bool movesEnds(editKind kind) {
  switch (kind) {
  case editKind::recolor:
  case editKind::group:
  case editKind::ungroup:
  case editKind::relabel:
  case editKind::describe:
  case editKind::annotate:
  case editKind::editPart:
  case editKind::bringToFront:
  case editKind::sendToBack:
    return false;
  default:
    return true;
  }
}

void editHistory::push(editCommand command) {
  if (command.records.empty())
    return;
  undo_.push_back(std::move(command));
  redo_.clear();
}

std::optional<editKind> editHistory::nextUndo() const {
  return undo_.empty() ? std::nullopt : std::optional(undo_.back().kind);
}

std::optional<editKind> editHistory::nextRedo() const {
  return redo_.empty() ? std::nullopt : std::optional(redo_.back().kind);
}

bool editHistory::step(std::vector<editCommand>& from, std::vector<editCommand>& to,
                       undoTarget& target) {
  if (from.empty())
    return false;
  editCommand reversed(from.back().kind);
  auto& records = from.back().records;
  bool complete = true;
  while (!records.empty()) {
    auto reverse = records.back()->undo(target);
    records.pop_back();
    if (!reverse) {
      // The failed record is already popped and is not retried; the reverses made before it still
      // reach the other stack.
      complete = false;
      break;
    }
    reversed.records.push_back(std::move(reverse));
  }
  if (records.empty())
    from.pop_back();
  if (!reversed.records.empty())
    to.push_back(std::move(reversed));
  return complete;
}
