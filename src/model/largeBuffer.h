#pragma once

#include <cstddef>
#include <new>

// Memory for the large buffers a pass over a whole drawing fills and drops (the connectivity
// pass's sorted ends and points). Buffers of several megabytes are aligned to and made of huge
// pages where the system offers them, so that filling one costs a few page faults instead of one
// for every 4 KB; smaller ones come from operator new as usual.
void* allocateLargeBuffer(std::size_t bytes);
// Takes back a buffer that allocateLargeBuffer gave for this many bytes.
void releaseLargeBuffer(void* buffer, std::size_t bytes) noexcept;

// An allocator for standard containers over those buffers.
template <typename T> struct largeBufferAllocator {
  using value_type = T;
  largeBufferAllocator() = default;
  template <typename U> largeBufferAllocator(const largeBufferAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T))
      throw std::bad_array_new_length();
    return static_cast<T*>(allocateLargeBuffer(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { releaseLargeBuffer(p, n * sizeof(T)); }
  template <typename U> bool operator==(const largeBufferAllocator<U>&) const { return true; }
};
