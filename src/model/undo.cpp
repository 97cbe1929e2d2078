/*
 * Reverses the records of an edit command on the document's list, each record handing back the one
 * that reverses it in turn. Primitives are moved between the list and the records, so whoever
 * holds one owns it. The list work is put off: a removal leaves an empty entry, and an insertion
 * waits until a lookup, an append, a swap, an insertion out of order or the destructor merges it.
 * The list therefore has its final shape only once the undoTarget is gone.
 */
#include "undo.h"

#include <algorithm>
#include <iterator>

thread_local std::uint64_t primitiveEntry::moves_ = 0;

// Merging closes the holes itself when insertions are waiting; the second call serves a target
// that only removed entries.
undoTarget::~undoTarget() {
  mergeInsertions();
  closeHoles();
}

void undoTarget::closeHoles() {
  if (firstHole_ == unknownPosition)
    return;
  // Entries before the first hole stay put: with a, none, b, none, c only b and c move.
  const auto first = primitives_.begin() + static_cast<std::ptrdiff_t>(firstHole_);
  primitives_.erase(std::remove(first, primitives_.end(), nullptr), primitives_.end());
  firstHole_ = unknownPosition;
}

void undoTarget::mergeInsertions() {
  if (insertions_.empty())
    return;
  // Waiting positions count a list without empty entries, so the holes must go first. Both steps
  // shift entries, which makes every indexed position stale, so the index is dropped and the count
  // of lookups starts again.
  closeHoles();
  index_.reset();
  lookups_ = 0;
  // Insertion i lands after the first taken(i) entries of the list; the entries from there on
  // move up, from the end of the list downwards, past the insertions that come before them.
  const std::size_t size = primitives_.size();
  // Positions 1 and 3 waiting for the list a, b, c give taken(0) = 1 and taken(1) = 2, so the
  // result is a, X, b, Y, c. The bounds keep a position past the end at the end.
  const auto taken = [&](std::size_t i) {
    return std::min(size, insertions_[i].first - std::min(insertions_[i].first, i));
  };
  primitives_.resize(size + insertions_.size());
  std::size_t read = size, write = primitives_.size();
  for (std::size_t i = insertions_.size(); i-- > 0;) {
    // write stays ahead of read by the number of insertions still to place, so no unread entry is
    // overwritten.
    for (const std::size_t before = taken(i); read > before;)
      primitives_[--write] = std::move(primitives_[--read]);
    primitives_[--write] = std::move(insertions_[i].second);
  }
  insertions_.clear();
}

void undoTarget::tell(graphPrimitive* primitive, bool arriving) {
  // Once one change is left out, toldAll_ stays false for the rest of this target's life.
  if (changes_.size() < mostChanges_)
    changes_.push_back({primitive, arriving});
  else
    toldAll_ = false;
}

// The pointer given back is good only until the list is next resized or closed up, so callers use
// it at once.
primitiveEntry* undoTarget::find(std::uint32_t id, std::size_t position) {
  mergeInsertions();
  if (position < primitives_.size() && primitives_[position] && primitives_[position]->id() == id)
    return &primitives_[position];
  // Only lookups that miss their position count; the ninth builds the index. Removed entries hold
  // no primitive and are skipped, there as in the plain search below.
  if (!index_ && ++lookups_ > lookupsBeforeIndex) {
    index_.emplace();
    for (std::size_t i = 0; i < primitives_.size(); ++i)
      if (primitives_[i])
        index_->emplace(primitives_[i]->id(), i);
  }
  if (index_) {
    const auto found = index_->find(id);
    return found == index_->end() ? nullptr : &primitives_[found->second];
  }
  const auto found = std::find_if(primitives_.begin(), primitives_.end(),
                                  [id](const auto& p) { return p && p->id() == id; });
  return found == primitives_.end() ? nullptr : &*found;
}

// Works from the entry's address, so the entry must lie in primitives_ itself.
std::size_t undoTarget::positionOf(const primitiveEntry& entry) const {
  return static_cast<std::size_t>(&entry - primitives_.data());
}

std::unique_ptr<graphPrimitive> undoTarget::replace(primitiveEntry& entry,
                                                    std::unique_ptr<graphPrimitive> primitive) {
  // entry came from find, which merged every waiting insertion.
  if (index_) {
    // The new primitive may have another id, so the index is keyed anew while the entry still
    // holds the old one.
    const std::size_t position = index_->at(entry->id());
    index_->erase(entry->id());
    index_->emplace(primitive->id(), position);
  }
  tell(entry.get(), false);
  tell(primitive.get(), true);
  // Going through the base class exchanges the bare owning pointers, which leaves moves_
  // uncounted.
  return std::exchange(static_cast<std::unique_ptr<graphPrimitive>&>(entry), std::move(primitive));
}

std::pair<std::unique_ptr<graphPrimitive>, std::size_t> undoTarget::remove(primitiveEntry& entry) {
  // entry came from find, which merged every waiting insertion.
  if (index_)
    index_->erase(entry->id());
  // The emptied entry keeps its place, so the other indexed positions remain right and only this
  // id had to leave the index.
  const std::size_t position = positionOf(entry);
  firstHole_ = std::min(firstHole_, position);
  tell(entry.get(), false);
  return {std::move(static_cast<std::unique_ptr<graphPrimitive>&>(entry)), position};
}

void undoTarget::append(std::unique_ptr<graphPrimitive> primitive) {
  // Without this the new primitive would end up before insertions that belong ahead of it.
  mergeInsertions();
  tell(primitive.get(), true);
  if (index_)
    index_->emplace(primitive->id(), primitives_.size());
  primitives_.push_back(std::move(primitive));
}

std::size_t undoTarget::insert(std::size_t position, std::unique_ptr<graphPrimitive> primitive) {
  // In ascending order each position is the primitive's final place, since later insertions land
  // after it; one out of order is put in only after those before it.
  if (!insertions_.empty() && position <= insertions_.back().first)
    mergeInsertions();
  tell(primitive.get(), true);
  insertions_.emplace_back(position, std::move(primitive));
  // A position past the end is cut to the last place: with three entries and one insertion already
  // waiting, position 9 gives 4.
  return std::min(position, primitives_.size() + insertions_.size() - 1);
}

void undoTarget::swapEntries(std::size_t first, std::size_t second) {
  // Both positions refer to the merged list, and the index is corrected only after the exchange,
  // from the ids now standing there.
  mergeInsertions();
  std::swap(primitives_[first], primitives_[second]);
  if (index_) {
    (*index_)[primitives_[first]->id()] = first;
    (*index_)[primitives_[second]->id()] = second;
  }
}

namespace {

std::uint32_t replaceByClone(std::unique_ptr<graphPrimitive>& entry,
                             std::unique_ptr<graphPrimitive>& previous) {
  // The original keeps its address but now belongs to the record; a pointer taken from the entry
  // earlier no longer leads to the listed primitive.
  previous = std::move(entry);
  entry = previous->clone();
  return entry->id();
}

bool holds(const primitiveList& primitives, std::size_t position, std::uint32_t id) {
  return position < primitives.size() && primitives[position] && primitives[position]->id() == id;
}

} // namespace

// An unknown position fails the bounds check in holds, so such a record cannot tell its step.
bool undoAdd::reportMade(const primitiveList& primitives, listChanges& changes) const {
  if (!holds(primitives, position, addedId))
    return false;
  changes.push_back({primitives[position].get(), true});
  return true;
}

std::unique_ptr<undoOperation> undoAdd::undo(undoTarget& target) {
  auto* entry = target.find(addedId, position);
  if (!entry)
    return nullptr;
  // The position found now, not the remembered one, goes into the reverse record, so Redo puts the
  // primitive back where it really stood.
  auto [primitive, removedAt] = target.remove(*entry);
  return std::make_unique<redoAdd>(std::move(primitive), removedAt);
}

std::unique_ptr<undoOperation> redoAdd::undo(undoTarget& target) {
  // The id is read first because primitive is empty after the move.
  const std::uint32_t id = primitive->id();
  const std::size_t placed = target.insert(position, std::move(primitive));
  return std::make_unique<undoAdd>(id, placed);
}

bool undoDelete::reportMade(const primitiveList&, listChanges& changes) const {
  changes.push_back({saved.get(), false});
  return true;
}

std::unique_ptr<undoOperation> undoDelete::undo(undoTarget& target) {
  const std::uint32_t id = saved->id();
  const std::size_t placed = target.insert(position, std::move(saved));
  return std::make_unique<redoDelete>(id, placed);
}

std::unique_ptr<undoOperation> redoDelete::undo(undoTarget& target) {
  auto* entry = target.find(restoredId, position);
  if (!entry)
    return nullptr;
  // The record keeps the primitive itself: it is no longer in the list, so nothing else can
  // change it, and a further Undo puts back this very one where it was.
  auto [primitive, removedAt] = target.remove(*entry);
  return std::make_unique<undoDelete>(std::move(primitive), removedAt);
}

// copy_ is initialised last, when the entry already holds the clone; it does not own it.
undoModify::undoModify(std::unique_ptr<graphPrimitive>& entry, std::size_t position)
    : cloneId(replaceByClone(entry, previous)), position(position), copy_(entry.get()) {}

bool undoModify::reportMade(const primitiveList&, listChanges& changes) const {
  if (!copy_)
    return false;
  changes.push_back({previous.get(), false});
  changes.push_back({copy_, true});
  return true;
}

std::unique_ptr<undoOperation> undoModify::undo(undoTarget& target) {
  auto* entry = target.find(cloneId, position);
  if (!entry)
    return nullptr;
  // The id is taken beforehand, since the arguments below may be evaluated in any order and
  // previous is moved from in one of them.
  const std::uint32_t restoredId = previous->id();
  const std::size_t at = target.positionOf(*entry);
  return std::make_unique<undoModify>(target.replace(*entry, std::move(previous)), restoredId, at);
}

std::unique_ptr<undoOperation> undoReorder::undo(undoTarget& target) {
  // Swaps (0,1), (1,2) turned abc into bca; running (1,2), (0,1) gives bac, then abc.
  entrySwaps reversed(swaps.rbegin(), swaps.rend());
  for (const auto& [first, second] : reversed)
    target.swapEntries(first, second);
  return std::make_unique<undoReorder>(std::move(reversed));
}

std::unique_ptr<undoOperation> undoDescribe::undo(undoTarget& target) {
  // An absent description is exchanged like any other value, so undoing the first one ever set
  // removes it again.
  return std::make_unique<undoDescribe>(std::exchange(target.description(), std::move(previous)));
}
