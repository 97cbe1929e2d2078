#include "primitivePool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(KORVEL_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define KORVEL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define KORVEL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define KORVEL_POISON(block, size) ((void)(block), (void)(size))
#define KORVEL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

constexpr std::size_t granule = alignof(std::max_align_t); // every block keeps this alignment
constexpr std::size_t largestPooled = 512;                 // larger sizes go to operator new
constexpr std::size_t classCount = largestPooled / granule;
// Chunks double from the first size to the largest, so that a small drawing takes little memory
// and a large one few chunks. Chunks are aligned to and made of huge pages where the system offers
// them: a million primitives then take a few hundred page faults instead of tens of thousands,
// which on some machines cost more than filling the memory.
constexpr std::size_t firstChunkBytes = std::size_t{1} << 20;
constexpr std::size_t largestChunkBytes = std::size_t{1} << 26;
constexpr std::size_t hugePageBytes = std::size_t{1} << 21;

char* newChunk(std::size_t bytes) {
  if (bytes < hugePageBytes)
    return static_cast<char*>(::operator new(bytes));
  auto* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t{hugePageBytes}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(chunk, bytes, MADV_HUGEPAGE); // a hint: without huge pages the chunk works as well
#endif
  return chunk;
}

constexpr std::size_t classOf(std::size_t size) { return (size + granule - 1) / granule - 1; }
constexpr std::size_t blockSize(std::size_t sizeClass) { return (sizeClass + 1) * granule; }

struct freeBlock {
  freeBlock* next;
};

// Blocks not handed out are poisoned under the address sanitizer, so that a use after release
// is caught as it would be with operator delete.
class primitivePool {
public:
  void* allocate(std::size_t size) {
    const std::size_t sizeClass = classOf(size);
    freeBlock* block = free_[sizeClass];
    if (!block)
      return carve(blockSize(sizeClass));
    KORVEL_UNPOISON(block, blockSize(sizeClass));
    free_[sizeClass] = block->next;
    return block;
  }

  void release(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = classOf(size);
    auto* released = static_cast<freeBlock*>(block);
    released->next = free_[sizeClass];
    free_[sizeClass] = released;
    KORVEL_POISON(block, blockSize(sizeClass));
  }

private:
  // A fresh block from the current chunk; the rest of a chunk too small for it is given up.
  void* carve(std::size_t size) {
    if (left_ < size) {
      chunks_.reserve(chunks_.size() + 1);
      const std::size_t bytes =
          std::min(largestChunkBytes, firstChunkBytes << std::min<std::size_t>(chunks_.size(), 26));
      cursor_ = newChunk(bytes);
      chunks_.push_back(cursor_);
      left_ = bytes;
      KORVEL_POISON(cursor_, bytes);
    }
    void* block = cursor_;
    cursor_ += size;
    left_ -= size;
    KORVEL_UNPOISON(block, size);
    return block;
  }

  std::array<freeBlock*, classCount> free_{};
  std::vector<void*> chunks_; // every chunk, so that the memory stays reachable
  char* cursor_ = nullptr;
  std::size_t left_ = 0;
};

// Never destroyed: primitives owned by other program-wide objects may outlive any static.
primitivePool& pool() {
  static primitivePool* const instance = new primitivePool;
  return *instance;
}

} // namespace

void* allocatePrimitive(std::size_t size) {
  if (size > largestPooled)
    return ::operator new(size);
  return pool().allocate(size);
}

void releasePrimitive(void* block, std::size_t size) noexcept {
  if (!block)
    return;
  if (size > largestPooled)
    ::operator delete(block);
  else
    pool().release(block, size);
}
