#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "undo.h"

// What a user's edit did; its name shows in the Edit menu ("Undo Move", "Redo Delete").
enum class editKind : std::uint8_t {
  add,          // a primitive drawn with a creation tool
  remove,       // Delete
  cut,          // Cut
  move,         // a drag of the selection, Snap to Grid
  rotate,       // the quarter turns
  flip,         // the mirrors
  recolor,      // Color
  enlarge,      // Bigger
  shrink,       // Smaller
  relabel,      // a label typed in the toolbar
  group,        // Group
  ungroup,      // Ungroup
  bringToFront, // Bring to Front
  sendToBack,   // Send to Back
  paste,        // Paste
  merge,        // File > Merge
  place,        // a component placed from the library
  describe,     // the description on the Property screen
  annotate,     // Edit > Annotate: numbers written into the designators
  editPart,     // the texts of a part changed on its properties screen
};

// The string id of the kind's name in the user's language.
std::uint32_t editKindName(editKind kind);

// Whether a command of this kind can change where wire and pin ends meet; colours, groups, labels,
// the drawing order and the description cannot.
bool movesEnds(editKind kind);

// One user action as it can be undone: the records of its steps, in the order they were made.
struct editCommand {
  explicit editCommand(editKind kind) : kind(kind) {}

  editKind kind;
  std::vector<std::unique_ptr<undoOperation>> records;
};

// The commands that Undo and Redo step through. Undo reverses the newest command's records,
// newest first, and keeps their reverses as the command Redo runs; a new command clears Redo.
class editHistory {
public:
  // Keeps a command that recorded anything; an empty one is dropped.
  void push(editCommand command);
  // The name of the command Undo (or Redo) would run next; none when there is nothing.
  std::optional<editKind> nextUndo() const;
  std::optional<editKind> nextRedo() const;
  std::size_t undoCount() const { return undo_.size(); }
  std::size_t redoCount() const { return redo_.size(); }
  // Reverses the newest command; false when there was nothing, or when a record no longer found
  // its primitive (the records not reached stay for the next Undo). What it did can be redone.
  bool undo(undoTarget& target) { return step(undo_, redo_, target); }
  bool redo(undoTarget& target) { return step(redo_, undo_, target); }

private:
  static bool step(std::vector<editCommand>& from, std::vector<editCommand>& to,
                   undoTarget& target);

  std::vector<editCommand> undo_;
  std::vector<editCommand> redo_;
};
