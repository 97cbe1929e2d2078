#include "largeBuffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t hugePageBytes = std::size_t{1} << 21;
// Below this a buffer is not worth a huge page of its own.
constexpr std::size_t smallestLargeBuffer = 2 * hugePageBytes;

} // namespace

void* allocateLargeBuffer(std::size_t bytes) {
  if (bytes < smallestLargeBuffer)
    return ::operator new(bytes);
  void* buffer = ::operator new(bytes, std::align_val_t{hugePageBytes});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(buffer, bytes, MADV_HUGEPAGE); // a hint: without huge pages the buffer works as well
#endif
  return buffer;
}

void releaseLargeBuffer(void* buffer, std::size_t bytes) noexcept {
  if (bytes < smallestLargeBuffer)
    ::operator delete(buffer);
  else
    ::operator delete(buffer, std::align_val_t{hugePageBytes});
}
