#pragma once

#include <filesystem>
#include <optional>

#include "model/fileStamp.h"

// The stamp of the file at path, through symbolic links; none when there is no file there.
std::optional<fileStamp> readFileStamp(const std::filesystem::path& path);

// Whether a file at path differs from the stamp it had when last read or written (none: there was
// no file). A file that has gone since is no change a save could overwrite.
bool fileChangedSince(const std::filesystem::path& path, const std::optional<fileStamp>& expected);

// Whether a file exists at path (through symbolic links) that the user may not write: its
// permissions deny it, or it has no write permission at all (which even root should respect).
bool isReadOnlyFile(const std::filesystem::path& path);
