#pragma once

#include <cstdint>

// What a file on disk looked like when it was last read or written: its modification time and
// size. A document keeps the stamp of its file, so that a save can tell when something else has
// written the file since.
struct fileStamp {
  std::int64_t modifiedNanoseconds = 0; // since the epoch
  std::uint64_t size = 0;
  bool operator==(const fileStamp&) const = default;
};
