#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>

#include "files/atomicFile.h"

namespace fs = std::filesystem;

namespace {

// This program's own umask and fsync stand in front of the C library's, which they call: they
// count the calls that read or change the umask and note every folder synced, so that the tests
// can see what a save did without racing another thread.
std::atomic<int> umaskCalls{0};
std::mutex syncedMutex;
std::set<std::pair<dev_t, ino_t>> syncedFolders;

template <typename function> function realFunction(const char* name) {
  return reinterpret_cast<function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" mode_t umask(mode_t mask) noexcept {
  static const auto real = realFunction<mode_t (*)(mode_t)>("umask");
  ++umaskCalls;
  return real(mask);
}

extern "C" int fsync(int fd) {
  static const auto real = realFunction<int (*)(int)>("fsync");
  struct stat s {};
  if (::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode)) {
    const std::lock_guard lock(syncedMutex);
    syncedFolders.insert({s.st_dev, s.st_ino});
  }
  return real(fd);
}

namespace {

class scratchFolder : public testing::Test {
protected:
  void SetUp() override {
    folder = fs::path(std::getenv("HOME")) /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string contents(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, bytes));
    return bytes;
  }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  }
  static mode_t modeOf(const fs::path& path) {
    struct stat s {};
    EXPECT_EQ(::stat(path.c_str(), &s), 0);
    return s.st_mode & 07777;
  }

  fs::path folder;
};

// Sets the umask for one test and puts the previous one back.
class umaskScope {
public:
  explicit umaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~umaskScope() { ::umask(previous_); }
  umaskScope(const umaskScope&) = delete;
  umaskScope& operator=(const umaskScope&) = delete;

private:
  mode_t previous_;
};

TEST_F(scratchFolder, ReplacesTheFileWhole) {
  const fs::path path = folder / "a.sch";
  ASSERT_TRUE(writeFileAtomically(path, "first version\n"));
  ASSERT_TRUE(writeFileAtomically(path, "second\n"));
  EXPECT_EQ(contents(path), "second\n");
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(scratchFolder, NamesUpToTheFileSystemsLimitSave) {
  // 255 bytes is the longest name the common Linux file systems take.
  for (std::size_t length : {249u, 250u, 255u}) {
    const fs::path path = folder / (std::string(length - 4, 'n') + ".sch");
    EXPECT_TRUE(writeFileAtomically(path, "drawing\n")) << length;
    EXPECT_EQ(contents(path), "drawing\n") << length;
    fs::remove(path);
  }
  EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(scratchFolder, AStreamReplacesTheTargetOnlyWhenCommitted) {
  const fs::path path = folder / "a.bmp";
  ASSERT_TRUE(writeFileAtomically(path, "old"));
  {
    atomicFileWriter abandoned(path);
    ASSERT_TRUE(abandoned.isOpen());
    EXPECT_TRUE(abandoned.write("never committed"));
  }
  EXPECT_EQ(contents(path), "old");
  EXPECT_EQ(filesInFolder(), 1u);

  atomicFileWriter file(path);
  for (std::string_view piece : {"new ", "", "picture"})
    ASSERT_TRUE(file.write(piece));
  EXPECT_EQ(contents(path), "old");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(contents(path), "new picture");
  EXPECT_EQ(filesInFolder(), 1u);
  EXPECT_FALSE(file.write("after the commit"));
}

TEST_F(scratchFolder, NewFilesTakeTheUmaskWithoutItBeingTouched) {
  for (mode_t mask : {022, 027, 077, 002}) {
    const umaskScope scope(mask);
    const fs::path path = folder / "new.sch";
    const int callsBefore = umaskCalls;
    ASSERT_TRUE(writeFileAtomically(path, "x"));
    EXPECT_EQ(umaskCalls, callsBefore) << std::oct << mask;
    EXPECT_EQ(modeOf(path), 0666 & ~mask) << std::oct << mask;
    fs::remove(path);
  }
}

TEST_F(scratchFolder, AReplacedFileKeepsItsOwnPermissions) {
  const umaskScope scope(022);
  const fs::path path = folder / "kept.sch";
  for (mode_t mode : {0600, 0640, 0604, 0755}) {
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
  }
}

TEST_F(scratchFolder, SavingSyncsTheFolderThatHoldsTheNewName) {
  struct stat s {};
  ASSERT_EQ(::stat(folder.c_str(), &s), 0);
  ASSERT_TRUE(writeFileAtomically(folder / "a.sch", "x"));
  const std::lock_guard lock(syncedMutex);
  EXPECT_TRUE(syncedFolders.contains({s.st_dev, s.st_ino}));
}

TEST_F(scratchFolder, AFolderThatCannotBeWrittenLeavesNothingBehind) {
  EXPECT_FALSE(writeFileAtomically(folder / "missing" / "a.sch", "x"));
  atomicFileWriter file(folder / "missing" / "a.bmp");
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(filesInFolder(), 0u);
  std::string bytes;
  EXPECT_FALSE(readWholeFile(folder / "missing.sch", bytes));
}

// A disk that fills up halfway through the write: the file size limit stops the write part of
// the way, as a full disk would.
TEST_F(scratchFolder, AWriteThatFailsHalfwayLeavesTheOldFileIntact) {
  const fs::path path = folder / "a.sch";
  ASSERT_TRUE(writeFileAtomically(path, "the old drawing\n"));
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = writeFileAtomically(path, std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(contents(path), "the old drawing\n");
  EXPECT_EQ(filesInFolder(), 1u);
}

} // namespace
