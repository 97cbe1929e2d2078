#include "undo.h"

#include <algorithm>

std::uint32_t undoGroupCounter = 0;

void startUndoGroup() { ++undoGroupCounter; }

undoTarget::~undoTarget() {
  if (holes_)
    std::erase(primitives_, nullptr);
}

std::unique_ptr<graphPrimitive>* undoTarget::find(std::uint32_t id) {
  if (!index_ && ++lookups_ > lookupsBeforeIndex) {
    index_.emplace();
    for (std::size_t i = 0; i < primitives_.size(); ++i)
      if (primitives_[i])
        index_->emplace(primitives_[i]->id, i);
  }
  if (index_) {
    const auto found = index_->find(id);
    return found == index_->end() ? nullptr : &primitives_[found->second];
  }
  const auto found = std::find_if(primitives_.begin(), primitives_.end(),
                                  [id](const auto& p) { return p && p->id == id; });
  return found == primitives_.end() ? nullptr : &*found;
}

void undoTarget::replace(std::unique_ptr<graphPrimitive>& entry,
                         std::unique_ptr<graphPrimitive> primitive) {
  if (index_) {
    const std::size_t position = index_->at(entry->id);
    index_->erase(entry->id);
    index_->emplace(primitive->id, position);
  }
  entry = std::move(primitive);
}

void undoTarget::remove(std::unique_ptr<graphPrimitive>& entry) {
  if (index_)
    index_->erase(entry->id);
  entry.reset();
  holes_ = true;
}

void undoTarget::append(std::unique_ptr<graphPrimitive> primitive) {
  if (index_)
    index_->emplace(primitive->id, primitives_.size());
  primitives_.push_back(std::move(primitive));
}

namespace {

std::uint32_t replaceByClone(std::unique_ptr<graphPrimitive>& entry,
                             std::unique_ptr<graphPrimitive>& previous) {
  previous = std::move(entry);
  entry = previous->clone();
  return entry->id;
}

} // namespace

bool undoAdd::undo(undoTarget& target) {
  auto* entry = target.find(addedId);
  if (!entry)
    return false;
  target.remove(*entry);
  return true;
}

bool undoDelete::undo(undoTarget& target) {
  target.append(std::move(saved));
  return true;
}

undoModify::undoModify(std::unique_ptr<graphPrimitive>& entry)
    : cloneId(replaceByClone(entry, previous)) {}

bool undoModify::undo(undoTarget& target) {
  auto* entry = target.find(cloneId);
  if (!entry)
    return false;
  target.replace(*entry, std::move(previous));
  return true;
}
