#pragma once

#include <charconv>
#include <cstdint>
#include <string>

// The leading part of a native record, built on the stack and appended to the file's bytes in one
// piece: an optional kind letter, then up to eight numbers, each after a ';' and printed as the
// format's "%u" (unsigned) or "%i" (signed) prints it.
class recordNumbers {
public:
  recordNumbers() = default;
  explicit recordNumbers(char kind) { *end_++ = kind; }

  recordNumbers& addUnsigned(std::uint32_t value) { return add(value); }
  recordNumbers& addSigned(std::int32_t value) { return add(value); }

  void appendTo(std::string& out) const {
    out.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
  }

private:
  template <typename Number> recordNumbers& add(Number value) {
    *end_++ = ';';
    end_ = std::to_chars(end_, buffer_ + sizeof buffer_, value).ptr;
    return *this;
  }

  static constexpr int maxNumbers = 8;
  static constexpr int maxNumberLength = 11; // a '-' and ten digits at most
  char buffer_[1 + maxNumbers * (1 + maxNumberLength)];
  char* end_ = buffer_;
};
