#pragma once

#include <string>
#include <string_view>

// Documents keep their file names as UTF-16 text, but the system hands out paths as bytes that
// need not be UTF-8 (names from older disks are often Latin-1). These turn a path's bytes into
// text and back without loss: valid UTF-8 decodes as usual, and each byte of an invalid sequence
// becomes one of the lone surrogates U+DC80 to U+DCFF, which no valid text holds.
std::u16string pathText(std::string_view bytes);
std::string pathBytes(std::u16string_view text);

// The text as a person may be shown it: each byte that was not UTF-8 becomes U+FFFD.
std::u16string displayedPathText(std::u16string_view text);
