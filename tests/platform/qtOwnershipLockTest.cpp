#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/qtOwnershipLock.h"

namespace fs = std::filesystem;

namespace {

// Another program takes the lock and holds it until told to end, then ends without releasing it,
// as a crashed one does.
class otherProgram {
public:
  explicit otherProgram(const fs::path& lockFile) {
    int locked[2], end[2];
    if (::pipe(locked) != 0 || ::pipe(end) != 0)
      std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(end[1]);
      const bool held = makeQtOwnershipLock(lockFile).release()->tryLock();
      char byte = held ? 1 : 0;
      [[maybe_unused]] const auto written = ::write(locked[1], &byte, 1);
      [[maybe_unused]] const auto read = ::read(end[0], &byte, 1); // until the pipe closes
      ::_exit(0);
    }
    ::close(locked[1]);
    ::close(end[0]);
    char byte = 0;
    held_ = ::read(locked[0], &byte, 1) == 1 && byte == 1;
    ::close(locked[0]);
    end_ = end[1];
  }
  bool held() const { return held_; }
  void end() {
    ::close(end_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

private:
  pid_t pid_ = -1;
  int end_ = -1;
  bool held_ = false;
};

TEST(qtOwnershipLock, IsTakenOverOnlyFromAProgramThatHasEnded) {
  const fs::path lockFile = fs::path(std::getenv("HOME")) / "folder.lock";
  otherProgram other(lockFile);
  ASSERT_TRUE(other.held());
  EXPECT_FALSE(makeQtOwnershipLock(lockFile)->tryLock());
  other.end();
  {
    const auto lock = makeQtOwnershipLock(lockFile);
    EXPECT_TRUE(lock->tryLock());
    // Held by this program, it is not taken again, not even from within.
    EXPECT_FALSE(makeQtOwnershipLock(lockFile)->tryLock());
  }
  EXPECT_FALSE(fs::exists(lockFile));
}

} // namespace
