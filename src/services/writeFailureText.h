#pragma once

#include <string>

struct writeFailure;

// Why a file could not be written, as the user is told: the path and the system's reason on the
// line below, or that the path is not a regular file. A failure that did not happen (no file write
// was the cause) gives an empty text.
std::u16string writeFailureText(const writeFailure& failure);

// The message followed, on the next line, by why the last failed write of this thread failed,
// when a write was the cause.
std::u16string withLastWriteFailure(std::u16string message);
