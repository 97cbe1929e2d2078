#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/fileStamp.h"

class schematic;
class workspace;

// Copies of modified documents that a crash would otherwise lose, kept apart from the user's files
// under one recovery folder. Each running program writes into a folder of its own, "<id>/", beside
// a lock file "<id>.lock" that it holds while it runs; a folder whose lock nobody holds was left by
// a program that ended without closing. In a folder, document n has two files: "n.path", the bytes
// of the original's path, written first, and "n.sch", the document in the native format, so every
// copy has its path beside it, and "n.stamp", the stamp (modification time and size) the original
// had when the document last read or wrote it, or "none" when it was not on disk. All are written
// atomically and the .SCH format is unchanged.

// A lock file that marks a folder as owned while its program runs. The platform implements it so
// that a lock left by a program that has ended can be taken over.
class ownershipLock {
public:
  virtual ~ownershipLock() = default;
  // True when this program now holds the lock: it was free, or its holder has ended. Destroying a
  // held lock releases it and removes the file.
  virtual bool tryLock() = 0;
};
using ownershipLockMaker =
    std::function<std::unique_ptr<ownershipLock>(const std::filesystem::path& lockFile)>;

// A copy left behind by a program that ended without closing.
struct recoveryCopy {
  std::filesystem::path file;  // n.sch
  std::u16string originalPath; // the document's file name; empty when its record was lost
  std::optional<fileStamp> originalStamp; // the original's stamp as the document knew it
  bool stampKnown = false;                // false for a copy without its stamp record
};

using documentList = std::vector<std::unique_ptr<schematic>>;

class recoveryFiles {
public:
  // Claims the folders under root that programs which have ended left behind, then makes a
  // folder of its own, locked. Without a usable root nothing is written and nothing is found.
  recoveryFiles(std::filesystem::path root, ownershipLockMaker makeLock);
  // Releases the locks. Folders with no copies left go; copies stay for a later start.
  ~recoveryFiles();
  recoveryFiles(const recoveryFiles&) = delete;
  recoveryFiles& operator=(const recoveryFiles&) = delete;

  // Copies each modified document that changed since its last copy, and removes the copies of
  // documents that are unmodified or no longer open. False when a copy could not be written.
  bool autosave(const documentList& documents);
  // Removes the copies of documents that are unmodified or no longer open.
  void forgetSavedAndClosed(const documentList& documents);
  // The program ends cleanly: every document was saved or its changes discarded.
  void removeOwnCopies();

  // The copies that programs which have ended left behind, the oldest first.
  const std::vector<recoveryCopy>& leftBehind() const { return leftBehind_; }
  // The copy as a modified document named after its original (a copy of a document never saved
  // takes the workspace's next new name); nullptr, with the loader's message, when it cannot be
  // read. The copy stays until it is discarded.
  static std::unique_ptr<schematic> recover(const recoveryCopy& copy, workspace& work);
  // Removes the copy's files; leftBehind still lists it.
  static void discard(const recoveryCopy& copy);
  // Whether the copy's original was changed on disk after the document the copy holds last read
  // or wrote it, so that saving the recovered document would replace a newer file.
  static bool originalChanged(const recoveryCopy& copy);

  // The name of this program's own folder, which tells a running program from one that ended;
  // empty when it has none.
  std::string instanceName() const;
  // Whether the program whose folder has that name still runs: it holds its lock.
  bool instanceRuns(std::string_view name) const;

private:
  struct ownCopy {
    int number = 0;
    std::string path;               // the path record last written
    std::size_t contents = 0;       // hash of the document's bytes last written
    std::optional<fileStamp> stamp; // the stamp record last written
  };
  void claimLeftBehind(const ownershipLockMaker& makeLock);
  void makeOwnFolder(const ownershipLockMaker& makeLock);
  void removeCopy(const ownCopy& copy) const;

  ownershipLockMaker makeLock_;
  std::filesystem::path root_;
  std::filesystem::path folder_; // empty until a folder of its own is made and locked
  std::unique_ptr<ownershipLock> lock_;
  std::map<const schematic*, ownCopy> copies_;
  int nextNumber_ = 1;
  std::vector<std::filesystem::path> claimedFolders_;
  std::vector<std::unique_ptr<ownershipLock>> claimedLocks_;
  std::vector<recoveryCopy> leftBehind_;
};
