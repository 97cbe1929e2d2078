#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editCommand.h"
#include "fileStamp.h"
#include "geometry.h"

class connectionIndex;
struct followedLine;

// The state of repeated taps at one point of a document: which candidate the next tap selects (0:
// all of them) and where the last tap was.
struct selectionCycleState {
  int index = 0;
  docPoint lastTap{0, 0};
};

// The grid step of a choice of the grid-size setting (0 to 3: 4, 8, 16, 32 units); none for any
// other value.
std::optional<std::int32_t> gridSizeOfChoice(std::int32_t choice);
// The grid step of a document made without a choice: that of a first run.
constexpr std::int32_t defaultGridSize = 16;

// The document: an ordered list of primitives (drawing order, the last on top), the junctions
// the connectivity pass found, the edit history, the description and the file's path. Selection
// lives in the primitives' selection bytes; the document's operations read and change it for all
// of them. Every edit of the drawing or the description is one command of the edit history, so
// that Undo gives back the exact state before it, list order included, and marks the document
// modified.
// Destroying a document asks nothing: whoever closes a modified document asks first.
class schematic {
public:
  explicit schematic(std::int32_t gridSize = defaultGridSize);
  ~schematic();
  schematic(const schematic&) = delete;
  schematic& operator=(const schematic&) = delete;

  // The file name without folder and extension, at most 31 characters.
  std::u16string title() const;
  // Names the document as new document number: "<name> N.SCH" in the folder (none: no folder).
  // The program counts its new documents (applicationRecord::nameNewDocument).
  void nameAsNewDocument(const std::u16string& folder, const std::u16string& name,
                         std::uint32_t number);
  // How far from a primitive a tap may land and still pick it: about 0.7 grid steps.
  int tolerance() const { return gridSize * 70 / 99; }

  void selectNone();
  void invertSelection();
  enum class groupSpread { any, all };
  // Makes the members of each group agree: with any, a group with a selected member is selected
  // whole; with all, a group with an unselected member is unselected whole.
  void spreadGroupSelection(groupSpread mode);
  // A tap at (x, y). In single mode the first tap selects everything hit there with whole
  // groups; further taps at the same point step through the candidates, topmost first. In
  // multiple mode a tap toggles what it hits.
  void selectAt(std::int32_t x, std::int32_t y);
  // Toggles the primitives lying within the rectangle (widened by the tolerance); a group is
  // selected only when all its members are.
  void selectInRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  std::optional<docRect> documentBounds(bool onlySelected) const;
  // Moves the selected primitives to the top of the drawing order or to the bottom, as one
  // undoable step when anything moved.
  void reorderSelection(bool toFront);

  // Applies an edit letter to every selected primitive as one undoable step; returns how many
  // changed. Mirrors and turns pivot on (a, b) snapped to the grid where snapping is on. With
  // wires following, the unselected wires and pins connected to what moves, turns or flips go
  // along in the same step (wireFollowing.h).
  enum class connectedWires { stay, follow };
  int applyToSelection(char op, std::int32_t a, std::int32_t b,
                       connectedWires wires = connectedWires::stay);
  // Deletes the selected primitives as one undoable step named kind (Delete or Cut).
  int deleteSelection(editKind kind = editKind::remove);
  void groupSelection();
  void ungroupSelection();
  // Moves the selection so that its bounds start on the grid.
  void snapSelectionToGrid();
  // Gives each text of a numbered series (R?, R?, ...) the number its first '?' shows.
  void numberTexts();
  // Gives the labelled primitive with this id the label text as one undoable step; false when
  // there is no such primitive or its label already reads so.
  bool relabel(std::uint32_t id, const std::u16string& text);
  // Adds a primitive made by a creation tool as one undoable step.
  void addPrimitive(std::unique_ptr<graphPrimitive> primitive);
  // Gives the document this description (none: no description line) as one undoable step; false
  // when it already has it.
  bool describe(std::optional<std::string> text);
  // Gives the primitive the document's next id, which no other primitive of this document has had.
  void giveId(graphPrimitive& primitive) { primitive.id_ = ++lastPrimitiveId_; }
  // Appends a primitive outside any edit (a file being read, a copy being made), with an id.
  void adopt(std::unique_ptr<graphPrimitive> primitive);
  // Appends a primitive, with an id, as a step of command, which records it.
  void appendRecorded(editCommand& command, std::unique_ptr<graphPrimitive> primitive);
  // Ends an edit made of command's records: a command that recorded anything goes on the edit
  // history (clearing what is left to redo), and the document is marked modified with its
  // connectivity brought up to date.
  void commit(editCommand command);
  // Finds the connectivity again over the whole drawing, after primitives were changed outside the
  // edit commands (a file read, a test's setup).
  void updateConnectivity();
  // Reverses the newest command; false when there was nothing to undo or a record no longer found
  // its primitive (the rest of that command stays for the next undo). What it undid can be redone.
  bool undo();
  // Does the most recently undone command again, the same way; false when there is nothing to
  // redo. A new edit clears what is left to redo.
  bool redo();

  // The path as pathText gives it, so any bytes the system gave survive; empty until the document
  // is opened from a file or named as a new one.
  std::u16string fileName;
  primitiveList primitives;
  std::vector<docPoint> junctions;
  editHistory history;
  bool clean = true;
  // The stamp of fileName when it was last opened or saved; none while it has not been on disk.
  std::optional<fileStamp> diskStamp;
  std::optional<std::string> description; // in the system's 8-bit code page
  std::int32_t gridSize;
  bool snapX = true;
  bool snapY = true;
  bool multiSelect = false;
  selectionCycleState tapCycle;

private:
  std::uint32_t lastPrimitiveId_ = 0;
  // Where the wires and pins lie, kept through small edits so that each brings the connectivity
  // up to date near what it changed. Made at the first small edit that moves ends, and dropped by
  // a pass over the whole drawing, which a large edit makes instead.
  std::unique_ptr<connectionIndex> connections_;
  // The length of the list when its connectivity was last brought up to date; none while
  // primitives adopted since have not been taken in.
  std::optional<std::size_t> settledSize_ = 0;

  // Past this many changes to the list a pass over the whole drawing is as quick as the local
  // update.
  std::size_t mostLocalChanges() const { return primitives.size() / 16 + 64; }
  // Brings the connectivity up to date after an edit that made these changes to the list (none:
  // not known, or too many to tell) and, when endsMayMove, may have moved ends.
  void settleConnections(const listChanges* changes, bool endsMayMove);

  // Swaps selected entries towards the end of the list (toFront) or its start, one at a time, and
  // returns the pairs of positions exchanged.
  entrySwaps swapSelectionToEnd(bool toFront);
  // Undo, or with redoing Redo, through a target over this document.
  bool stepHistory(bool redoing);
  void setGroupOfSelection(editKind kind, std::uint32_t group);
  // Gives a followed line its new place as a step of command, with the wire that finishes a bend.
  void stretchLine(editCommand& command, const followedLine& line);
};
