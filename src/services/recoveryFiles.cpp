#include "recoveryFiles.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <random>

#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "messages.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "model/stringIds.h"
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

std::string randomFolderName() {
  std::random_device device;
  const std::uint64_t bits = std::uint64_t{device()} << 32 | device();
  char name[17];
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
}

fs::file_time_type writtenAt(const fs::path& file) {
  std::error_code error;
  return fs::last_write_time(file, error);
}

} // namespace

recoveryFiles::recoveryFiles(fs::path root, ownershipLockMaker makeLock) : root_(std::move(root)) {
  claimLeftBehind(makeLock);
  makeOwnFolder(makeLock);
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
      if (entry.path().extension() == ".sch")
        leftBehind_.push_back({entry.path(), readPathRecord(entry.path())});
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
    auto [entry, added] = copies_.try_emplace(document.get(), ownCopy{nextNumber_, {}, 0});
    ownCopy& copy = entry->second;
    if (added)
      ++nextNumber_;
    else if (copy.path == path && copy.contents == contents)
      continue;
    const fs::path file = folder_ / (std::to_string(copy.number) + ".sch");
    // Each file costs a flush to the disk, and the path seldom changes.
    const bool pathRecorded = copy.path == path && !added;
    if ((pathRecorded || writeFileAtomically(pathRecordOf(file), path)) &&
        writeFileAtomically(file, bytes)) {
      copy.path = std::move(path);
      copy.contents = contents;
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

std::unique_ptr<schematic> recoveryFiles::recover(const recoveryCopy& copy) {
  std::string bytes;
  if (!readWholeFile(copy.file, bytes)) {
    showMessage(formatString(stringErrorOpening, pathText(copy.file.string())), messageError);
    return nullptr;
  }
  auto document = std::make_unique<schematic>();
  if (!loadDocument(*document, bytes))
    return nullptr;
  if (!copy.originalPath.empty())
    document->fileName = copy.originalPath;
  else
    document->takeNewDocumentName();
  document->clean = false;
  return document;
}

void recoveryFiles::discard(const recoveryCopy& copy) { removeCopyFiles(copy.file); }
