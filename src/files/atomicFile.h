#pragma once

#include <filesystem>
#include <string_view>

// Writes a whole file so that the previous file of that name survives until the new one is
// complete: the bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file then replaces the target in one step. On failure the target is untouched, the
// temporary file is removed, and the result is false.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole regular file; false when it is not one or cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes);
