#pragma once

#include <utility>

// A hook that one owner at a time fills: the latest owner to set it is the one called, and an
// owner that goes away empties it only while it still holds it. Owners may come and go in any
// order (a window opened before another closes), and none is left calling one that is gone.
template <class Function> class ownedHook {
public:
  void set(const void* owner, Function function) {
    owner_ = owner;
    function_ = std::move(function);
  }
  void release(const void* owner) {
    if (owner_ == owner)
      set(nullptr, {});
  }
  const Function& function() const { return function_; }

private:
  const void* owner_ = nullptr;
  Function function_;
};
