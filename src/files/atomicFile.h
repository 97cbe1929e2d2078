#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "byteSink.h"

// A file written in pieces that replaces its target only when complete. The bytes go to a
// temporary file in the target's folder; commit flushes it to the disk, renames it over the target
// in one step and syncs the folder, so that the new name survives a crash too. Until then, and
// whenever something fails, the target is untouched; an uncommitted writer removes its temporary
// file when destroyed. A new file gets the permissions the user's umask gives an ordinary file; a
// replaced file keeps its own.
class atomicFileWriter : public byteSink {
public:
  explicit atomicFileWriter(const std::filesystem::path& path);
  ~atomicFileWriter() override;
  atomicFileWriter(const atomicFileWriter&) = delete;
  atomicFileWriter& operator=(const atomicFileWriter&) = delete;

  // Whether the temporary file could be created; writing and committing fail when not.
  bool isOpen() const { return fd_ >= 0; }
  bool write(std::string_view bytes) override;
  // True when the target now holds every byte written; the writer is finished either way.
  bool commit();

private:
  void discard();

  std::filesystem::path path_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

// The whole file at once through an atomicFileWriter; false, the target untouched, on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Why a file could not be read whole: the system's error number, or that the path names something
// other than a file (a device, a pipe, a socket), or that the file is beyond the size asked for.
// A folder gives the system's EISDIR.
struct readFailure {
  enum class kind { system, notRegularFile, tooLarge };
  kind what = kind::system;
  int error = 0; // for kind::system
};

// Reads a whole regular file of at most `largest` bytes. The file is opened without waiting, so
// that a pipe with no writer is refused at once instead of blocking; memory running out reads as
// the system's ENOMEM. Nothing, or why not.
std::optional<readFailure> readFileBytes(const std::filesystem::path& path, std::string& bytes,
                                         std::uintmax_t largest);

// Reads a whole regular file of any size; false when it is not one or cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes);
