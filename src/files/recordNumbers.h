#pragma once

#include <charconv>
#include <cstdint>
#include <string>

// A run of a native record, built on the stack and appended to the file's bytes in one piece: an
// optional kind letter, then up to eight numbers, each after a ';' and printed as the format's
// "%u" (unsigned) or "%i" (signed) prints it, then an optional ending character.
class recordNumbers {
public:
  recordNumbers() = default;
  explicit recordNumbers(char kind) { *end_++ = kind; }
  recordNumbers(const recordNumbers&) = delete; // end_ points into the object's own buffer
  recordNumbers& operator=(const recordNumbers&) = delete;

  recordNumbers& addUnsigned(std::uint32_t value) { return add(value); }
  recordNumbers& addSigned(std::int32_t value) { return add(value); }
  // How many more numbers fit.
  int room() const { return maxNumbers - count_; }

  void appendTo(std::string& out) const {
    out.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
  }
  // The same with the character that follows the numbers (':' before a label, or a line feed).
  void appendTo(std::string& out, char ending) {
    *end_++ = ending;
    appendTo(out);
  }
  // Starts an empty run, for the numbers that did not fit in this one.
  void clear() {
    end_ = buffer_;
    count_ = 0;
  }

private:
  template <typename Number> recordNumbers& add(Number value) {
    *end_++ = ';';
    end_ = std::to_chars(end_, buffer_ + sizeof buffer_, value).ptr;
    ++count_;
    return *this;
  }

  static constexpr int maxNumbers = 8;
  static constexpr int maxNumberLength = 11; // a '-' and ten digits at most
  char buffer_[1 + maxNumbers * (1 + maxNumberLength) + 1];
  char* end_ = buffer_;
  int count_ = 0;
};
