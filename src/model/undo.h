#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphPrimitive.h"

// An entry of a document's list: the owning pointer, which also counts how often entries are
// moved from one place to another (shifted by an erase or an insertion, swapped, merged). The
// count lets tests check the shape of an edit's work (entries moved per entry of the drawing)
// without timing it; it is kept per thread, so counting costs next to nothing.
class primitiveEntry : public std::unique_ptr<graphPrimitive> {
public:
  using std::unique_ptr<graphPrimitive>::unique_ptr;
  primitiveEntry() = default;
  primitiveEntry(std::unique_ptr<graphPrimitive>&& primitive) noexcept
      : std::unique_ptr<graphPrimitive>(std::move(primitive)) {}
  primitiveEntry(primitiveEntry&& source) noexcept
      : std::unique_ptr<graphPrimitive>(std::move(source)) {
    ++moves_;
  }
  primitiveEntry& operator=(primitiveEntry&& source) noexcept {
    std::unique_ptr<graphPrimitive>::operator=(std::move(source));
    ++moves_;
    return *this;
  }
  primitiveEntry& operator=(std::unique_ptr<graphPrimitive>&& primitive) noexcept {
    std::unique_ptr<graphPrimitive>::operator=(std::move(primitive));
    return *this;
  }
  primitiveEntry& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }

  // How many times this thread has moved an entry from one entry to another.
  static std::uint64_t movesMade() { return moves_; }

private:
  static thread_local std::uint64_t moves_;
};

using primitiveList = std::vector<primitiveEntry>;

// A primitive an edit took out of the list or put into it. The primitive is alive for as long as
// the edit's records are: one taken out is kept by a record.
struct listChange {
  graphPrimitive* primitive;
  bool arriving; // put into the list, rather than taken out
};
// What an edit did to the list, in the order it did it.
using listChanges = std::vector<listChange>;

// A position of the list not known: a record made without one looks its primitive up by id.
constexpr std::size_t unknownPosition = static_cast<std::size_t>(-1);

// The document's list while the records of an edit command are reversed. Records find their
// primitive again by its id, first at the position they remember (which holds it whenever the list
// is as the command left it), otherwise through an index made once a command has asked for more
// than a few. Removed entries are closed up once, from the first of them on, and insertions that
// arrive in ascending order of position are merged into the list in one pass from its end, so
// undoing a command of a million records stays linear and one of a single record moves only the
// entries after it.
class undoTarget {
public:
  // Every primitive the records take out of the list or put into it is also told to changes, up
  // to mostChanges of them.
  undoTarget(primitiveList& primitives, std::optional<std::string>& description,
             listChanges& changes, std::size_t mostChanges)
      : primitives_(primitives), description_(description), changes_(changes),
        mostChanges_(mostChanges) {}
  ~undoTarget();
  undoTarget(const undoTarget&) = delete;
  undoTarget& operator=(const undoTarget&) = delete;

  // The list entry holding the primitive with this id, or none; the entry at position is tried
  // first.
  primitiveEntry* find(std::uint32_t id, std::size_t position = unknownPosition);
  // The position of an entry that find gave, as it is until the list changes.
  std::size_t positionOf(const primitiveEntry& entry) const;
  // Puts a primitive into the entry in place of the one there, which is returned.
  std::unique_ptr<graphPrimitive> replace(primitiveEntry& entry,
                                          std::unique_ptr<graphPrimitive> primitive);
  // Removes the entry and returns its primitive and the entry's position in the list as it was
  // when this target was made (entries removed meanwhile keep their places until the end).
  std::pair<std::unique_ptr<graphPrimitive>, std::size_t> remove(primitiveEntry& entry);
  void append(std::unique_ptr<graphPrimitive> primitive);
  // Puts a primitive at a position of the list, or at its end when the list is shorter; the
  // position counts the entries put back before it. Returns where it will stand once the
  // insertions waiting with it are merged, as far as known now.
  std::size_t insert(std::size_t position, std::unique_ptr<graphPrimitive> primitive);
  // Exchanges the entries at these two positions of the list, which holds no removed entries.
  void swapEntries(std::size_t first, std::size_t second);
  std::optional<std::string>& description() { return description_; }
  // Whether changes holds every primitive taken out or put in, none being past the most.
  bool toldAll() const { return toldAll_; }

private:
  static constexpr int lookupsBeforeIndex = 8;

  void tell(graphPrimitive* primitive, bool arriving);
  // Erases the removed entries, moving only those after the first of them.
  void closeHoles();
  // Merges the waiting insertions into the list; every other access to the list comes after it.
  void mergeInsertions();

  primitiveList& primitives_;
  std::optional<std::string>& description_;
  listChanges& changes_;
  const std::size_t mostChanges_;
  bool toldAll_ = true;
  std::optional<std::unordered_map<std::uint32_t, std::size_t>> index_;
  int lookups_ = 0;
  std::size_t firstHole_ = unknownPosition; // none while nothing was removed
  std::vector<std::pair<std::size_t, std::unique_ptr<graphPrimitive>>> insertions_;
};

// One step of an edit command, kept so that it can be reversed.
class undoOperation {
public:
  virtual ~undoOperation() = default;
  // Reverses the record's step. Returns the record that reverses it back (what Redo runs after
  // an Undo, and Undo after a Redo), or nullptr when its primitive is no longer in the list.
  virtual std::unique_ptr<undoOperation> undo(undoTarget& target) = 0;
  // Tells changes what the step did to the list when its edit made it, the list being as the edit
  // left it; false when it cannot tell.
  virtual bool reportMade(const primitiveList& primitives, listChanges& changes) const = 0;
};

// A primitive was added; undoing removes it.
class undoAdd : public undoOperation {
public:
  explicit undoAdd(std::uint32_t id, std::size_t position = unknownPosition)
      : addedId(id), position(position) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  bool reportMade(const primitiveList& primitives, listChanges& changes) const override;

  const std::uint32_t addedId;
  const std::size_t position; // where it was appended
};

// A primitive was deleted from a position of the list; undoing puts that very primitive, with its
// id, back in the same place, so that the records undone after it find it and the drawing order
// is the one before the deletion. A command deletes from the end of the list towards its start,
// so that each position is also the primitive's place in the list before the whole command.
class undoDelete : public undoOperation {
public:
  undoDelete(std::unique_ptr<graphPrimitive> deleted, std::size_t position)
      : saved(std::move(deleted)), position(position) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  bool reportMade(const primitiveList& primitives, listChanges& changes) const override;

  std::unique_ptr<graphPrimitive> saved;
  const std::size_t position;
};

// A primitive is about to change: the record keeps it unchanged and leaves a clone in its list
// entry for the change; undoing puts the original back in the same place. The reverse of that
// is again an exchange of the two, so this record serves Redo as well.
class undoModify : public undoOperation {
public:
  explicit undoModify(std::unique_ptr<graphPrimitive>& entry,
                      std::size_t position = unknownPosition);
  undoModify(std::unique_ptr<graphPrimitive> kept, std::uint32_t listedId, std::size_t position)
      : previous(std::move(kept)), cloneId(listedId), position(position) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  bool reportMade(const primitiveList& primitives, listChanges& changes) const override;

  std::unique_ptr<graphPrimitive> previous; // declared first: the constructor fills it for cloneId
  const std::uint32_t cloneId;
  const std::size_t position; // of the entry

private:
  // The copy left in the entry, while the edit that made the record is being made; none for a
  // record made by Undo or Redo.
  graphPrimitive* copy_ = nullptr;
};

// Redo of an addition: the undone primitive itself goes back to its place in the list, with its
// id, so that the records redone after it find it. Additions of one command were appended in
// order, so putting them back in the reverse order of their removal restores every position.
class redoAdd : public undoOperation {
public:
  redoAdd(std::unique_ptr<graphPrimitive> removed, std::size_t position)
      : primitive(std::move(removed)), position(position) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  bool reportMade(const primitiveList&, listChanges&) const override { return false; }

  std::unique_ptr<graphPrimitive> primitive;
  const std::size_t position;
};

// Redo of a deletion: the primitive that Undo put back is deleted again.
class redoDelete : public undoOperation {
public:
  redoDelete(std::uint32_t id, std::size_t position) : restoredId(id), position(position) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  bool reportMade(const primitiveList&, listChanges&) const override { return false; }

  const std::uint32_t restoredId;
  const std::size_t position; // where Undo put it back
};

// The drawing order changed by exchanges of entries: the record keeps the pairs of positions in
// the order they were exchanged. Undoing exchanges them again from the last pair to the first,
// and its reverse keeps the pairs in that order.
using entrySwaps = std::vector<std::pair<std::size_t, std::size_t>>;
class undoReorder : public undoOperation {
public:
  explicit undoReorder(entrySwaps made) : swaps(std::move(made)) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  // Exchanges take nothing out and put nothing in.
  bool reportMade(const primitiveList&, listChanges&) const override { return true; }

  const entrySwaps swaps;
};

// The document's description changed: the record keeps the one before, and its reverse the one
// it replaced.
class undoDescribe : public undoOperation {
public:
  explicit undoDescribe(std::optional<std::string> previous) : previous(std::move(previous)) {}
  std::unique_ptr<undoOperation> undo(undoTarget& target) override;
  bool reportMade(const primitiveList&, listChanges&) const override { return true; }

  std::optional<std::string> previous;
};
