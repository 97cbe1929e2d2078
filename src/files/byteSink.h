#pragma once

#include <string>
#include <string_view>

// Where a writer's bytes go: a file being written, or memory.
class byteSink {
public:
  virtual ~byteSink() = default;
  // Appends the bytes; false when they could not all be taken, after which the sink is spoilt.
  virtual bool write(std::string_view bytes) = 0;
};

// Keeps the bytes in memory.
class stringSink : public byteSink {
public:
  bool write(std::string_view more) override {
    bytes.append(more);
    return true;
  }

  std::string bytes;
};
