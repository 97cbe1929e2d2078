#pragma once

#include <string>

// Texts of the drawing as the circuit's files write them.

// UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(const std::u16string& text);

// A drawing's text for a comment of a netlist: line breaks and other control characters become
// blanks, so no text of the drawing can start a line of its own, and a text longer than limit
// characters is cut with "...".
std::string commentText(const std::u16string& text, std::size_t limit = 80);

// One field of a CSV row (RFC 4180): quoted when it holds a comma, a quote or a line break, with
// its quotes doubled.
std::string csvField(const std::string& text);
