/*
 * Asks the file system about a path through stat on every call, keeping nothing in between; the
 * change check takes a fresh stamp and compares it with the caller's.
 */
#include "fileStatus.h"

#include <sys/stat.h>
#include <unistd.h>

std::optional<fileStamp> readFileStamp(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return std::nullopt;
  constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
  return fileStamp{std::int64_t{status.st_mtim.tv_sec} * nanosecondsPerSecond +
                       status.st_mtim.tv_nsec,
                   static_cast<std::uint64_t>(status.st_size)};
}

bool fileChangedSince(const std::filesystem::path& path, const std::optional<fileStamp>& expected) {
  const auto current = readFileStamp(path);
  // A failed stat gives false; a file that is present when expected is empty compares unequal, so
  // it counts as changed.
  return current && current != expected;
}

bool isReadOnlyFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 &&
         (::access(path.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0);
}
