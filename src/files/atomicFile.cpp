#include "atomicFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A short random hidden name: the target's own name may already use up the file system's limit
// on the length of a name, so the temporary name does not repeat it.
std::string temporaryName() {
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz012345";
  std::random_device device;
  std::uint64_t bits = std::uint64_t{device()} << 32 | device();
  std::string name = ".korvel-";
  for (int k = 0; k < 10; ++k, bits >>= 5)
    name += letters[bits & 31];
  return name;
}

// Creates a new temporary file in folder. The kernel applies the umask to mode 0666 itself, as
// for any new file of the user, so the umask is never read or changed here: changing it, even
// briefly, would affect files other threads create meanwhile.
int createTemporary(const std::filesystem::path& folder, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / temporaryName();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

// A replaced file keeps its own permissions.
bool keepPermissionsOf(const std::filesystem::path& path, int fd) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0)
    return errno == ENOENT;
  return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// The rename lives in the folder: until the folder reaches the disk, a crash could bring the old
// file back. A folder that may be written but not read cannot be opened to sync; a file system
// that cannot sync folders says EINVAL. Neither undoes the save.
bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return true;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

} // namespace

atomicFileWriter::atomicFileWriter(const std::filesystem::path& path) : path_(path) {
  fd_ = createTemporary(folderOf(path), temporary_);
  if (fd_ >= 0 && !keepPermissionsOf(path, fd_))
    discard();
}

atomicFileWriter::~atomicFileWriter() { discard(); }

bool atomicFileWriter::write(std::string_view bytes) {
  if (!isOpen() || failed_)
    return false;
  failed_ = !writeAll(fd_, bytes);
  return !failed_;
}

bool atomicFileWriter::commit() {
  if (!isOpen() || failed_) {
    discard();
    return false;
  }
  const bool synced = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    discard();
    return false;
  }
  temporary_.clear();
  return syncFolder(folderOf(path_));
}

void atomicFileWriter::discard() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty())
    ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  atomicFileWriter file(path);
  return file.write(bytes) && file.commit();
}

namespace {

// Reads until the end of the file or `size` bytes, whichever comes first: a file that changed size
// meanwhile gives what was there.
std::optional<readFailure> readOpenFile(int fd, std::size_t size, std::string& bytes) {
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes.data() + done, size - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return readFailure{readFailure::kind::system, errno};
    if (got == 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return std::nullopt;
}

std::optional<readFailure> readFile(int fd, std::string& bytes, std::uintmax_t largest) {
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    return readFailure{readFailure::kind::system, errno};
  if (S_ISDIR(status.st_mode))
    return readFailure{readFailure::kind::system, EISDIR};
  // Only regular files: a device or a pipe could go on giving bytes for ever.
  if (!S_ISREG(status.st_mode))
    return readFailure{readFailure::kind::notRegularFile};
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > largest || size > bytes.max_size())
    return readFailure{readFailure::kind::tooLarge};
  return readOpenFile(fd, static_cast<std::size_t>(size), bytes);
}

} // namespace

std::optional<readFailure> readFileBytes(const std::filesystem::path& path, std::string& bytes,
                                         std::uintmax_t largest) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return readFailure{readFailure::kind::system, errno};
  std::optional<readFailure> failure;
  try {
    failure = readFile(fd, bytes, largest);
  } catch (const std::bad_alloc&) {
    failure = readFailure{readFailure::kind::system, ENOMEM};
  }
  ::close(fd);
  if (failure)
    std::string().swap(bytes); // gives back what a partial read took
  return failure;
}

bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
  return !readFileBytes(path, bytes, std::numeric_limits<std::uintmax_t>::max());
}
