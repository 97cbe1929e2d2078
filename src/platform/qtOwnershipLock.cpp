/*
 * Wraps a QLockFile as an ownershipLock; destroying the object releases a lock it holds.
 */
#include "qtOwnershipLock.h"

#include <QFile>
#include <QLockFile>

namespace {

class qtOwnershipLock : public ownershipLock {
public:
  explicit qtOwnershipLock(const std::filesystem::path& lockFile)
      : lock_(QFile::decodeName(lockFile.c_str())) {
    lock_.setStaleLockTime(0);
  }
  // With a wait of zero, a lock held elsewhere gives false at once.
  bool tryLock() override { return lock_.tryLock(0); }

private:
  QLockFile lock_;
};

} // namespace

std::unique_ptr<ownershipLock> makeQtOwnershipLock(const std::filesystem::path& lockFile) {
  return std::make_unique<qtOwnershipLock>(lockFile);
}
