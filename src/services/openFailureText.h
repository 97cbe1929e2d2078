#pragma once

#include <string>

struct openResult;
struct readFailure;

// The message of a file that could not be opened: its path, and on the next line the reason.
std::u16string openFailureText(const std::u16string& path, const std::u16string& reason);
// The same with the reason a file could not be read whole: not a regular file, beyond the largest
// drawing file, or the system's reason.
std::u16string openFailureText(const std::u16string& path, const readFailure& failure);
// The same for a schematic that could not be opened: unreadable, or not a schematic.
std::u16string openFailureText(const std::u16string& path, const openResult& result);
