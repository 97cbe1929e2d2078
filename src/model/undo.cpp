#include "undo.h"

#include <algorithm>
#include <iterator>

undoTarget::~undoTarget() {
  mergeInsertions();
  closeHoles();
}

void undoTarget::closeHoles() {
  if (holes_)
    std::erase(primitives_, nullptr);
  holes_ = false;
}

void undoTarget::mergeInsertions() {
  if (insertions_.empty())
    return;
  closeHoles();
  index_.reset();
  lookups_ = 0;
  primitiveList merged;
  merged.reserve(primitives_.size() + insertions_.size());
  auto next = primitives_.begin();
  for (auto& [position, primitive] : insertions_) {
    while (merged.size() < position && next != primitives_.end())
      merged.push_back(std::move(*next++));
    merged.push_back(std::move(primitive));
  }
  std::move(next, primitives_.end(), std::back_inserter(merged));
  primitives_ = std::move(merged);
  insertions_.clear();
}

std::unique_ptr<graphPrimitive>* undoTarget::find(std::uint32_t id) {
  mergeInsertions();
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

std::unique_ptr<graphPrimitive> undoTarget::replace(std::unique_ptr<graphPrimitive>& entry,
                                                    std::unique_ptr<graphPrimitive> primitive) {
  // entry came from find, which merged every waiting insertion.
  if (index_) {
    const std::size_t position = index_->at(entry->id());
    index_->erase(entry->id());
    index_->emplace(primitive->id(), position);
  }
  return std::exchange(entry, std::move(primitive));
}

std::pair<std::unique_ptr<graphPrimitive>, std::size_t>
undoTarget::remove(std::unique_ptr<graphPrimitive>& entry) {
  // entry came from find, which merged every waiting insertion.
  if (index_)
    index_->erase(entry->id());
  holes_ = true;
  const auto position = static_cast<std::size_t>(&entry - primitives_.data());
  return {std::move(entry), position};
}

void undoTarget::append(std::unique_ptr<graphPrimitive> primitive) {
  mergeInsertions();
  if (index_)
    index_->emplace(primitive->id(), primitives_.size());
  primitives_.push_back(std::move(primitive));
}

void undoTarget::insert(std::size_t position, std::unique_ptr<graphPrimitive> primitive) {
  // In ascending order each position is the primitive's final place, since later insertions land
  // after it; one out of order is put in only after those before it.
  if (!insertions_.empty() && position <= insertions_.back().first)
    mergeInsertions();
  insertions_.emplace_back(position, std::move(primitive));
}

void undoTarget::swapEntries(std::size_t first, std::size_t second) {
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
  previous = std::move(entry);
  entry = previous->clone();
  return entry->id();
}

} // namespace

std::unique_ptr<undoOperation> undoAdd::undo(undoTarget& target) {
  auto* entry = target.find(addedId);
  if (!entry)
    return nullptr;
  auto [primitive, position] = target.remove(*entry);
  return std::make_unique<redoAdd>(std::move(primitive), position);
}

std::unique_ptr<undoOperation> redoAdd::undo(undoTarget& target) {
  const std::uint32_t id = primitive->id();
  target.insert(position, std::move(primitive));
  return std::make_unique<undoAdd>(id);
}

std::unique_ptr<undoOperation> undoDelete::undo(undoTarget& target) {
  const std::uint32_t id = saved->id();
  target.insert(position, std::move(saved));
  return std::make_unique<redoDelete>(id);
}

std::unique_ptr<undoOperation> redoDelete::undo(undoTarget& target) {
  auto* entry = target.find(restoredId);
  if (!entry)
    return nullptr;
  // The record keeps the primitive itself: it is no longer in the list, so nothing else can
  // change it, and a further Undo puts back this very one where it was.
  auto [primitive, position] = target.remove(*entry);
  return std::make_unique<undoDelete>(std::move(primitive), position);
}

undoModify::undoModify(std::unique_ptr<graphPrimitive>& entry)
    : cloneId(replaceByClone(entry, previous)) {}

std::unique_ptr<undoOperation> undoModify::undo(undoTarget& target) {
  auto* entry = target.find(cloneId);
  if (!entry)
    return nullptr;
  const std::uint32_t restoredId = previous->id();
  return std::make_unique<undoModify>(target.replace(*entry, std::move(previous)), restoredId);
}

std::unique_ptr<undoOperation> undoReorder::undo(undoTarget& target) {
  entrySwaps reversed(swaps.rbegin(), swaps.rend());
  for (const auto& [first, second] : reversed)
    target.swapEntries(first, second);
  return std::make_unique<undoReorder>(std::move(reversed));
}

std::unique_ptr<undoOperation> undoDescribe::undo(undoTarget& target) {
  return std::make_unique<undoDescribe>(std::exchange(target.description(), std::move(previous)));
}
