#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "byteSink.h"

// Why a file could not be written: the path concerned (the target, or the folder the temporary
// file goes in) and the system's error number, or that the target is not a regular file.
struct writeFailure {
  std::filesystem::path path;
  int systemError = 0;         // errno; 0 when the target is not a regular file
  bool notRegularFile = false; // a folder, a device or a pipe, which is never replaced
  bool happened() const { return notRegularFile || systemError != 0; }
};

// A file written in pieces that replaces its target only when complete. A target that is a
// symbolic link is followed to the file it names, which is written instead (the link stays); the
// bytes go to a temporary file beside that file; commit flushes it to the disk, renames it over
// the target in one step and syncs the folder, so that the new name survives a crash too. Until
// then, and whenever something fails, the target is untouched; an uncommitted writer removes its
// temporary file when destroyed. A new file gets the permissions the user's umask gives an
// ordinary file; a replaced file keeps its own, and one with several names (hard links) keeps its
// inode, so every name shows the new contents. Anything but a regular file (a folder, a device, a
// pipe) is refused and left alone.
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
  // Why the writer failed, once isOpen, write or commit has said it did.
  const writeFailure& failure() const { return failure_; }

private:
  bool fail(const std::filesystem::path& path, int systemError);
  bool failNotRegular();
  bool copyIntoTarget(std::uint64_t targetSize);
  bool renameOverTarget();
  void discard();

  std::filesystem::path target_; // the path with its symbolic links followed
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool failed_ = false;
  writeFailure failure_;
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

// Why the last writer of this thread that failed did so, as errno tells of the system's calls:
// every writer clears it when it starts, so after a save or an export that returned false it
// says why, or happened() is false when no file write was the cause.
const writeFailure& lastWriteFailure();
// Clears it, for a caller about to try something that may fail before any writer starts.
void forgetWriteFailure();

// Temporary files are named ".korvel-<owner>-<random>" after the program that writes them, so
// that those a killed save or export left behind can be told from those of a save still running
// elsewhere: each writer first removes the stale ones in its folder. A program names itself
// "p<process id>" unless a temporaryOwnership (made before anything is written) gives it a name
// of its own, made of digits and lower-case letters, with the way to tell whether the owner of
// such a name still runs. Names of the "p<process id>" form are checked against the running
// processes; a name the test does not know is taken as running, and its files are left alone.
class temporaryOwnership {
public:
  temporaryOwnership(std::string name, std::function<bool(std::string_view owner)> stillRuns);
  // Back to "p<process id>", unless another ownership has named the program since.
  ~temporaryOwnership();
  temporaryOwnership(const temporaryOwnership&) = delete;
  temporaryOwnership& operator=(const temporaryOwnership&) = delete;
};

// Reads a whole regular file of any size; false when it is not one or cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes);
