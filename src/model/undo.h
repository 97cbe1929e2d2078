#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "graphPrimitive.h"

using primitiveList = std::vector<std::unique_ptr<graphPrimitive>>;

// Records made by one user action share a group number; Undo reverses the newest group as a
// whole. Records find their primitive again by its id, which every clone renews.
extern std::uint32_t undoGroupCounter;
void startUndoGroup();

// The document's list while a group of records is undone. Primitives are found by id; once a
// group has asked for more than a few, an index answers in constant time, and removed entries are
// closed up once at the end, so undoing a group of a hundred thousand records stays linear.
class undoTarget {
public:
  explicit undoTarget(primitiveList& primitives) : primitives_(primitives) {}
  ~undoTarget();
  undoTarget(const undoTarget&) = delete;
  undoTarget& operator=(const undoTarget&) = delete;

  // The list entry holding the primitive with this id, or none.
  std::unique_ptr<graphPrimitive>* find(std::uint32_t id);
  // Puts a primitive into the entry in place of the one there, which is destroyed.
  void replace(std::unique_ptr<graphPrimitive>& entry, std::unique_ptr<graphPrimitive> primitive);
  // Destroys the entry's primitive and removes the entry.
  void remove(std::unique_ptr<graphPrimitive>& entry);
  void append(std::unique_ptr<graphPrimitive> primitive);

private:
  static constexpr int lookupsBeforeIndex = 8;

  primitiveList& primitives_;
  std::optional<std::unordered_map<std::uint32_t, std::size_t>> index_;
  int lookups_ = 0;
  bool holes_ = false;
};

class undoOperation {
public:
  virtual ~undoOperation() = default;
  // Reverses the record; false when its primitive is no longer in the list.
  virtual bool undo(undoTarget& target) = 0;

  const std::uint32_t undoGroup = undoGroupCounter;
};

// A primitive was added; undoing removes it.
class undoAdd : public undoOperation {
public:
  explicit undoAdd(const graphPrimitive& added) : addedId(added.id) {}
  bool undo(undoTarget& target) override;

  const std::uint32_t addedId;
};

// A primitive was deleted; undoing puts a clone of it back on top.
class undoDelete : public undoOperation {
public:
  explicit undoDelete(const graphPrimitive& deleted) : saved(deleted.clone()) {}
  bool undo(undoTarget& target) override;

  std::unique_ptr<graphPrimitive> saved;
};

// A primitive is about to change: the record keeps it unchanged and leaves a clone in its list
// entry for the change; undoing puts the original back in the same place.
class undoModify : public undoOperation {
public:
  explicit undoModify(std::unique_ptr<graphPrimitive>& entry);
  bool undo(undoTarget& target) override;

  std::unique_ptr<graphPrimitive> previous; // declared first: the constructor fills it for cloneId
  const std::uint32_t cloneId;
};
