#include "atomicFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <new>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporaryPrefix = ".korvel-";
constexpr std::string_view temporaryLetters = "abcdefghijklmnopqrstuvwxyz012345";
constexpr std::size_t randomLength = 10;
// Temporary files of an older form carry no owner; one untouched this long is no running save's.
constexpr auto ownerlessTemporaryAge = std::chrono::hours(24);
// Links within links: as many as the system itself follows before it gives up.
constexpr int mostLinksFollowed = 40;

std::string processOwnerName() { return "p" + std::to_string(::getpid()); }

struct temporaryOwnerRecord {
  std::string name = processOwnerName();
  std::function<bool(std::string_view)> stillRuns;
  const temporaryOwnership* ownership = nullptr; // none: the process's own name
};

temporaryOwnerRecord& temporaryOwner() {
  static temporaryOwnerRecord owner;
  return owner;
}

writeFailure& lastFailureSlot() {
  thread_local writeFailure failure;
  return failure;
}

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

// A short hidden name after the owner: the target's own name may already use up the file
// system's limit on the length of a name, so the temporary name does not repeat it.
std::string temporaryName() {
  std::random_device device;
  std::uint64_t bits = std::uint64_t{device()} << 32 | device();
  std::string name = std::string(temporaryPrefix) + temporaryOwner().name + '-';
  for (std::size_t k = 0; k < randomLength; ++k, bits >>= 5)
    name += temporaryLetters[bits & 31];
  return name;
}

// Creates a new temporary file in folder, open for reading too (a hard-linked target is filled
// from it). The kernel applies the umask to mode 0666 itself, as for any new file of the user, so
// the umask is never read or changed here: changing it, even briefly, would affect files other
// threads create meanwhile.
int createTemporary(const fs::path& folder, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / temporaryName();
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

// The rename lives in the folder: until the folder reaches the disk, a crash could bring the old
// file back. A folder that may be written but not read cannot be opened to sync; a file system
// that cannot sync folders says EINVAL. Neither undoes the save.
bool syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return true;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

fs::path folderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The file a path names once the symbolic links of its last part are followed; it need not exist
// (a link to a file not yet made creates that file). The folders on the way are the system's to
// follow. Sets error (ELOOP, or why a link could not be read) when there is no such file.
fs::path followLinks(fs::path path, int& error) {
  for (int followed = 0; followed <= mostLinksFollowed; ++followed) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return path;
    std::error_code readError;
    const fs::path target = fs::read_symlink(path, readError);
    if (readError) {
      error = readError.value();
      return path;
    }
    path = target.is_absolute() ? target : folderOf(path) / target;
  }
  error = ELOOP;
  return path;
}

bool isOwnerName(std::string_view name) {
  return !name.empty() &&
         name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

bool processRuns(std::string_view digits) {
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc{} || end != digits.data() + digits.size() || pid <= 0)
    return true;
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool ownerRuns(std::string_view owner) {
  const temporaryOwnerRecord& self = temporaryOwner();
  if (owner == self.name)
    return true;
  if (owner.size() > 1 && owner.front() == 'p' &&
      owner.find_first_not_of("0123456789", 1) == std::string_view::npos)
    return processRuns(owner.substr(1));
  return !self.stillRuns || self.stillRuns(owner);
}

bool isOldFile(const fs::directory_entry& entry) {
  std::error_code error;
  const auto written = entry.last_write_time(error);
  return !error && fs::file_time_type::clock::now() - written > ownerlessTemporaryAge;
}

// Whether a file of the folder is a temporary file that no running save or export will finish:
// one of this program's naming whose owner has ended, or of the older form without an owner that
// nothing has touched for a day.
bool isStaleTemporary(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  if (!name.starts_with(temporaryPrefix) || name.size() < temporaryPrefix.size() + randomLength)
    return false;
  const std::string_view rest = std::string_view(name).substr(temporaryPrefix.size());
  const std::string_view random = rest.substr(rest.size() - randomLength);
  if (random.find_first_not_of(temporaryLetters) != std::string_view::npos)
    return false;
  std::error_code error;
  if (!entry.is_regular_file(error) || entry.is_symlink(error))
    return false;
  if (rest.size() == randomLength)
    return isOldFile(entry);
  const std::string_view owner = rest.substr(0, rest.size() - randomLength);
  if (!owner.ends_with('-') || !isOwnerName(owner.substr(0, owner.size() - 1)))
    return false;
  return !ownerRuns(owner.substr(0, owner.size() - 1));
}

// Stepped with error codes: a folder that cannot be listed leaves its leftovers, never the save.
void removeStaleTemporaries(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    if (isStaleTemporary(*entry)) {
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
}

// Writes bytes at offset, whole, as writeAll does at the file's position.
bool writeAllAt(int fd, const char* bytes, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, bytes, size, offset);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

// Copies the whole of from into to, from the start; the size copied, or -1 with errno.
off_t copyContents(int from, int to) {
  std::array<char, 1 << 16> buffer{};
  off_t offset = 0;
  for (;;) {
    const ssize_t read = ::pread(from, buffer.data(), buffer.size(), offset);
    if (read < 0 && errno == EINTR)
      continue;
    if (read <= 0)
      return read < 0 ? -1 : offset;
    if (!writeAllAt(to, buffer.data(), static_cast<std::size_t>(read), offset))
      return -1;
    offset += read;
  }
}

} // namespace

atomicFileWriter::atomicFileWriter(const fs::path& path) {
  lastFailureSlot() = {};
  int linkError = 0;
  target_ = followLinks(path, linkError);
  if (linkError != 0) {
    fail(path, linkError);
    return;
  }
  struct stat existing {};
  const bool exists = ::lstat(target_.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) {
    fail(target_, errno);
    return;
  }
  if (exists && !S_ISREG(existing.st_mode)) {
    failNotRegular();
    return;
  }
  const fs::path folder = folderOf(target_);
  removeStaleTemporaries(folder);
  fd_ = createTemporary(folder, temporary_);
  if (fd_ < 0) {
    temporary_.clear();
    fail(folder, errno);
    return;
  }
  // A replaced file keeps its own permissions.
  if (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0)
    fail(target_, errno);
}

atomicFileWriter::~atomicFileWriter() { discard(); }

bool atomicFileWriter::write(std::string_view bytes) {
  if (!isOpen() || failed_)
    return false;
  return writeAll(fd_, bytes) || fail(target_, errno);
}

bool atomicFileWriter::commit() {
  if (!isOpen() || failed_) {
    discard();
    return false;
  }
  if (::fsync(fd_) != 0)
    return fail(target_, errno);
  // Looked at again: something else may have taken the target's place while the bytes were
  // written.
  struct stat existing {};
  if (::lstat(target_.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode))
      return failNotRegular();
    if (existing.st_nlink > 1)
      return copyIntoTarget(static_cast<std::uint64_t>(existing.st_size));
  }
  return renameOverTarget();
}

bool atomicFileWriter::renameOverTarget() {
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!closed)
    return fail(target_, errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    return fail(target_, errno);
  temporary_.clear();
  return syncFolder(folderOf(target_)) || fail(folderOf(target_), errno);
}

// A file with more than one name (hard links) keeps its inode, so that every name shows the new
// contents: a rename would give this name a new file and leave the others the old one. The
// complete, synced temporary is copied into the target in place and then removed. This is not
// atomic as a rename is: space for the new size is taken first, so a full disk fails before
// anything is overwritten, and should the system fail midway the complete temporary stays beside
// the target.
bool atomicFileWriter::copyIntoTarget(std::uint64_t targetSize) {
  const int target = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (target < 0)
    return fail(target_, errno);
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  bool copied = size >= 0;
  if (copied && static_cast<std::uint64_t>(size) > targetSize)
    copied = ::fallocate(target, 0, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
  copied = copied && copyContents(fd_, target) == size && ::ftruncate(target, size) == 0 &&
           ::fsync(target) == 0;
  const int error = errno;
  const bool closed = ::close(target) == 0;
  if (!copied || !closed)
    return fail(target_, copied ? errno : error);
  discard();
  return true;
}

bool atomicFileWriter::fail(const fs::path& path, int systemError) {
  failure_ = {path, systemError, false};
  lastFailureSlot() = failure_;
  failed_ = true;
  discard();
  return false;
}

bool atomicFileWriter::failNotRegular() {
  failure_ = {target_, 0, true};
  lastFailureSlot() = failure_;
  failed_ = true;
  discard();
  return false;
}

void atomicFileWriter::discard() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty())
    ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
  atomicFileWriter file(path);
  return file.write(bytes) && file.commit();
}

const writeFailure& lastWriteFailure() { return lastFailureSlot(); }

void forgetWriteFailure() { lastFailureSlot() = {}; }

temporaryOwnership::temporaryOwnership(std::string name,
                                       std::function<bool(std::string_view owner)> stillRuns) {
  temporaryOwner() = {std::move(name), std::move(stillRuns), this};
}

temporaryOwnership::~temporaryOwnership() {
  if (temporaryOwner().ownership == this)
    temporaryOwner() = {};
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
