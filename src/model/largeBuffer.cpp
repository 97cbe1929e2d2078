#include "largeBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t hugePageBytes = std::size_t{1} << 21;
// Below this a buffer is not worth a huge page of its own.
constexpr std::size_t smallestLargeBuffer = 2 * hugePageBytes;

#if defined(__linux__)
// The length mapped for a buffer: whole huge pages.
constexpr std::size_t mappedLength(std::size_t bytes) {
  return (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1);
}
#endif

} // namespace

// Where the system maps memory, a large buffer is mapped for itself and unmapped when released, so
// that its memory goes back to the system at once: the general allocator would keep the freed
// megabytes of a pass over a large drawing resident for the rest of the run.
void* allocateLargeBuffer(std::size_t bytes) {
  if (bytes < smallestLargeBuffer)
    return ::operator new(bytes);
#if defined(__linux__)
  if (bytes > SIZE_MAX - 2 * hugePageBytes)
    throw std::bad_alloc();
  // One huge page more than needed, so that an aligned start lies within; the rest is unmapped.
  const std::size_t length = mappedLength(bytes);
  void* region = mmap(nullptr, length + hugePageBytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED)
    throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(region);
  const std::uintptr_t aligned = (start + hugePageBytes - 1) & ~std::uintptr_t{hugePageBytes - 1};
  const std::size_t head = aligned - start;
  if (head > 0)
    munmap(region, head);
  if (head < hugePageBytes)
    munmap(reinterpret_cast<void*>(aligned + length), hugePageBytes - head);
  void* buffer = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
  madvise(buffer, length, MADV_HUGEPAGE); // a hint: without huge pages the buffer works as well
#endif
  return buffer;
#else
  return ::operator new(bytes, std::align_val_t{hugePageBytes});
#endif
}

void releaseLargeBuffer(void* buffer, std::size_t bytes) noexcept {
  if (bytes < smallestLargeBuffer)
    ::operator delete(buffer);
  else
#if defined(__linux__)
    munmap(buffer, mappedLength(bytes));
#else
    ::operator delete(buffer, std::align_val_t{hugePageBytes});
#endif
}
