#include "atomicFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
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

bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
  // Only regular files: a device or a pipe could go on giving bytes for ever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return false;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
    return false;
  const std::streamoff size = file.tellg();
  if (size < 0)
    return false;
  bytes.resize(static_cast<std::size_t>(size));
  file.seekg(0);
  // In one read; a file that changed size meanwhile gives what was there.
  file.read(bytes.data(), size);
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return !file.bad();
}
