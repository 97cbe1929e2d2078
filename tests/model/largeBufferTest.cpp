#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "model/largeBuffer.h"

// Buffers below, at and above the size mapped for itself, each written throughout while another
// of the same size is held, so that a buffer cut short or two buffers that overlap show.
TEST(largeBuffer, BuffersHoldTheirWholeLengthApart) {
  constexpr std::size_t megabyte = std::size_t{1} << 20;
  for (const std::size_t bytes : {std::size_t{1}, 4 * megabyte - 1, 4 * megabyte,
                                  4 * megabyte + 1, 9 * megabyte + 4095}) {
    SCOPED_TRACE(bytes);
    auto* first = static_cast<unsigned char*>(allocateLargeBuffer(bytes));
    auto* second = static_cast<unsigned char*>(allocateLargeBuffer(bytes));
    std::memset(first, 0x11, bytes);
    std::memset(second, 0x22, bytes);
    EXPECT_EQ(first[0], 0x11);
    EXPECT_EQ(first[bytes - 1], 0x11);
    EXPECT_EQ(second[0], 0x22);
    EXPECT_EQ(second[bytes - 1], 0x22);
    if (bytes >= 4 * megabyte) { // made of whole huge pages
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % (2 * megabyte), 0u);
    }
    releaseLargeBuffer(second, bytes);
    releaseLargeBuffer(first, bytes);
  }
}
