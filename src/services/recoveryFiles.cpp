#include "recoveryFiles.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <random>

#include "workspace.h"
#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "files/fileStatus.h"
#include "files/nativeFile.h"
#include "messages.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "resources.h"

namespace fs = std::filesystem;

namespace {

// A path record longer than any path the system allows is no record.
constexpr std::uintmax_t longestPathRecord = 4096;

fs::path lockFileOf(fs::path folder) {
  folder += ".lock";
  return folder;
}

fs::path pathRecordOf(fs::path copy) { return copy.replace_extension(".path"); }
fs::path stampRecordOf(fs::path copy) { return copy.replace_extension(".stamp"); }

constexpr std::string_view noStamp = "none";
constexpr std::size_t folderNameLength = 16;

std::string stampRecord(const std::optional<fileStamp>& stamp) {
  if (!stamp)
    return std::string(noStamp) + '\n';
  return std::to_string(stamp->modifiedNanoseconds) + ' ' + std::to_string(stamp->size) + '\n';
}

// Reads a copy's stamp record into it; a copy without a readable one keeps stampKnown false.
void readStampRecord(recoveryCopy& copy) {
  std::error_code error;
  const fs::path record = stampRecordOf(copy.file);
  std::string bytes;
  if (fs::file_size(record, error) > longestPathRecord || error || !readWholeFile(record, bytes))
    return;
  std::string_view text(bytes);
  if (text.ends_with('\n'))
    text.remove_suffix(1);
  if (text == noStamp) {
    copy.stampKnown = true;
    return;
  }
  fileStamp stamp;
  const char* end = text.data() + text.size();
  const auto time = std::from_chars(text.data(), end, stamp.modifiedNanoseconds);
  if (time.ec != std::errc{} || time.ptr == end || *time.ptr != ' ')
    return;
  const auto size = std::from_chars(time.ptr + 1, end, stamp.size);
  if (size.ec != std::errc{} || size.ptr != end)
    return;
  copy.originalStamp = stamp;
  copy.stampKnown = true;
}

std::string randomFolderName() {
  std::random_device device;
  const std::uint64_t bits = std::uint64_t{device()} << 32 | device();
  char name[folderNameLength + 1];
  std::snprintf(name, sizeof name, "%016" PRIx64, bits);
  return name;
}

std::u16string readPathRecord(const fs::path& copy) {
  std::error_code error;
  const fs::path record = pathRecordOf(copy);
  std::string bytes;
  if (fs::file_size(record, error) > longestPathRecord || error || !readWholeFile(record, bytes))
    return {};
  return pathText(bytes);
}

bool hasCopies(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".sch")
      return true;
  return false;
}

// A folder without copies goes before its lock is released, so that no other program claims it
// meanwhile; one with copies stays for a later start.
void release(const fs::path& folder, std::unique_ptr<ownershipLock> lock) {
  std::error_code error;
  if (!hasCopies(folder))
    fs::remove_all(folder, error);
  lock.reset();
}

void removeCopyFiles(const fs::path& copy) {
  std::error_code error;
  // The copy before its path record, so that a copy is never found without one.
  fs::remove(copy, error);
  fs::remove(pathRecordOf(copy), error);
  fs::remove(stampRecordOf(copy), error);
}

fs::file_time_type writtenAt(const fs::path& file) {
  std::error_code error;
  return fs::last_write_time(file, error);
}

} // namespace

recoveryFiles::recoveryFiles(fs::path root, ownershipLockMaker makeLock)
    : makeLock_(std::move(makeLock)), root_(std::move(root)) {
  claimLeftBehind(makeLock_);
  makeOwnFolder(makeLock_);
}

recoveryFiles::~recoveryFiles() {
  for (std::size_t k = 0; k < claimedFolders_.size(); ++k)
    release(claimedFolders_[k], std::move(claimedLocks_[k]));
  if (!folder_.empty())
    release(folder_, std::move(lock_));
}

void recoveryFiles::claimLeftBehind(const ownershipLockMaker& makeLock) {
  std::error_code error;
  std::vector<fs::path> folders, lockFiles;
  for (const auto& entry : fs::directory_iterator(root_, error))
    (entry.is_directory(error) ? folders : lockFiles).push_back(entry.path());
  for (const fs::path& folder : folders) {
    auto lock = makeLock(lockFileOf(folder));
    if (!lock->tryLock())
      continue; // its program is running
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (entry.path().extension() == ".sch") {
        leftBehind_.push_back({entry.path(), readPathRecord(entry.path()), std::nullopt, false});
        readStampRecord(leftBehind_.back());
      }
    claimedFolders_.push_back(folder);
    claimedLocks_.push_back(std::move(lock));
  }
  // A program that ended between locking and making its folder left a lock alone; taking it over
  // removes it. A running program's lock is not taken.
  for (const fs::path& lockFile : lockFiles)
    if (lockFile.extension() == ".lock" &&
        std::find(folders.begin(), folders.end(), fs::path(lockFile).replace_extension()) ==
            folders.end())
      makeLock(lockFile)->tryLock();
  std::stable_sort(leftBehind_.begin(), leftBehind_.end(),
                   [](const recoveryCopy& a, const recoveryCopy& b) {
                     return writtenAt(a.file) < writtenAt(b.file);
                   });
}

// The lock comes first: a folder is never seen without its lock while its program runs.
void recoveryFiles::makeOwnFolder(const ownershipLockMaker& makeLock) {
  std::error_code error;
  fs::create_directories(root_, error);
  for (int attempt = 0; attempt < 100 && !error; ++attempt) {
    const fs::path folder = root_ / randomFolderName();
    auto lock = makeLock(lockFileOf(folder));
    if (!lock->tryLock() || !fs::create_directory(folder, error))
      continue;
    folder_ = folder;
    lock_ = std::move(lock);
    return;
  }
}

bool recoveryFiles::autosave(const documentList& documents) {
  forgetSavedAndClosed(documents);
  if (folder_.empty())
    return false;
  bool written = true;
  for (const auto& document : documents) {
    if (document->clean)
      continue;
    std::string path = pathBytes(document->fileName);
    const std::string bytes = saveRecords(*document);
    const std::size_t contents = std::hash<std::string>{}(bytes);
    auto [entry, added] =
        copies_.try_emplace(document.get(), ownCopy{nextNumber_, {}, 0, std::nullopt});
    ownCopy& copy = entry->second;
    if (added)
      ++nextNumber_;
    else if (copy.path == path && copy.contents == contents && copy.stamp == document->diskStamp)
      continue;
    const fs::path file = folder_ / (std::to_string(copy.number) + ".sch");
    // Each file costs a flush to the disk, and the path and the stamp seldom change.
    const bool stampRecorded = copy.stamp == document->diskStamp && !added;
    const bool pathRecorded = copy.path == path && !added;
    if ((stampRecorded ||
         writeFileAtomically(stampRecordOf(file), stampRecord(document->diskStamp))) &&
        (pathRecorded || writeFileAtomically(pathRecordOf(file), path)) &&
        writeFileAtomically(file, bytes)) {
      copy.path = std::move(path);
      copy.contents = contents;
      copy.stamp = document->diskStamp;
    } else {
      written = false;
    }
  }
  return written;
}

void recoveryFiles::forgetSavedAndClosed(const documentList& documents) {
  for (auto entry = copies_.begin(); entry != copies_.end();) {
    const auto open = std::find_if(documents.begin(), documents.end(),
                                   [&](const auto& d) { return d.get() == entry->first; });
    if (open != documents.end() && !(*open)->clean) {
      ++entry;
      continue;
    }
    removeCopy(entry->second);
    entry = copies_.erase(entry);
  }
}

void recoveryFiles::removeOwnCopies() {
  for (const auto& [document, copy] : copies_)
    removeCopy(copy);
  copies_.clear();
}

void recoveryFiles::removeCopy(const ownCopy& copy) const {
  removeCopyFiles(folder_ / (std::to_string(copy.number) + ".sch"));
}

std::unique_ptr<schematic> recoveryFiles::recover(const recoveryCopy& copy, workspace& work) {
  std::string bytes;
  if (!readWholeFile(copy.file, bytes)) {
    showMessage(formatString(stringErrorOpening, pathText(copy.file.string())), messageError);
    return nullptr;
  }
  auto document = makeDocument();
  if (!loadDocument(*document, bytes)) {
    showMessage(loadString(stringNotSchematic), messageError);
    return nullptr;
  }
  if (!copy.originalPath.empty())
    document->fileName = copy.originalPath;
  else
    work.nameNewDocument(*document);
  // The stamp the document knew, so that a first save asks before it replaces a newer original;
  // a copy without one asks whenever a file is there.
  document->diskStamp = copy.originalStamp;
  document->clean = false;
  return document;
}

void recoveryFiles::discard(const recoveryCopy& copy) { removeCopyFiles(copy.file); }

bool recoveryFiles::originalChanged(const recoveryCopy& copy) {
  return copy.stampKnown && !copy.originalPath.empty() &&
         fileChangedSince(pathBytes(copy.originalPath), copy.originalStamp);
}

std::string recoveryFiles::instanceName() const { return folder_.filename().string(); }

// A name is only looked up when it has the form of the folders made here, so no name read from a
// folder of the user's can point a lock elsewhere. A folder this program claimed is one whose
// program has ended.
bool recoveryFiles::instanceRuns(std::string_view name) const {
  if (name.size() != folderNameLength ||
      name.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return true;
  if (name == instanceName())
    return true;
  for (const fs::path& claimed : claimedFolders_)
    if (claimed.filename() == name)
      return false;
  return !makeLock_(lockFileOf(root_ / name))->tryLock();
}
