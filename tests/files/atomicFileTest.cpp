#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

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

namespace {

struct stat statusOf(const fs::path& path) {
  struct stat s {};
  EXPECT_EQ(::lstat(path.c_str(), &s), 0) << path;
  return s;
}

// Hostile places to save to, each set up in the scratch folder: what the writer must write
// through, or refuse and leave as it was.
struct hostileTarget {
  const char* name;
  // Makes the target at path; returns the file that should end up holding the bytes, or an empty
  // path when the save must be refused.
  fs::path (*make)(const fs::path& folder, const fs::path& path);
};

const hostileTarget hostileTargets[] = {
    {"read-only file",
     [](const fs::path&, const fs::path& path) {
       EXPECT_TRUE(writeFileAtomically(path, "old"));
       EXPECT_EQ(::chmod(path.c_str(), 0444), 0);
       return path;
     }},
    {"symbolic link",
     [](const fs::path& folder, const fs::path& path) {
       fs::create_directories(folder / "real");
       EXPECT_TRUE(writeFileAtomically(folder / "real" / "drawing.sch", "old"));
       fs::create_symlink("real/drawing.sch", path);
       return folder / "real" / "drawing.sch";
     }},
    {"link to a link to a file not made yet",
     [](const fs::path& folder, const fs::path& path) {
       fs::create_directories(folder / "real");
       fs::create_symlink(folder / "middle", path);
       fs::create_symlink("real/new.sch", folder / "middle");
       return folder / "real" / "new.sch";
     }},
    {"hard link",
     [](const fs::path& folder, const fs::path& path) {
       EXPECT_TRUE(writeFileAtomically(folder / "other name.sch", "old, longer than the new"));
       fs::create_hard_link(folder / "other name.sch", path);
       return folder / "other name.sch";
     }},
    {"pipe",
     [](const fs::path&, const fs::path& path) {
       EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
       return fs::path();
     }},
    {"folder",
     [](const fs::path&, const fs::path& path) {
       fs::create_directory(path);
       return fs::path();
     }},
    {"link to a device",
     [](const fs::path& folder, const fs::path& path) {
       // Root makes a device node of its own (/dev/full's numbers) rather than risk the real one;
       // anyone else links to /dev/null, whose folder they may not write.
       const fs::path device = folder / "full";
       if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
         fs::create_symlink(device, path);
       else
         fs::create_symlink("/dev/null", path);
       return fs::path();
     }},
};

TEST_F(scratchFolder, HostileTargetsAreWrittenThroughOrRefusedAndKept) {
  for (const hostileTarget& target : hostileTargets) {
    SCOPED_TRACE(target.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "drawing.sch";
    const fs::path holder = target.make(folder, path);
    const struct stat before = statusOf(path);
    struct stat namedBefore {};
    ::stat(path.c_str(), &namedBefore);
    const bool written = writeFileAtomically(path, "new");
    EXPECT_EQ(written, !holder.empty());
    // The name given stays what it was: a link stays a link, a pipe a pipe, a folder a folder.
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    if (holder.empty()) {
      EXPECT_TRUE(lastWriteFailure().notRegularFile);
      EXPECT_EQ(after.st_ino, before.st_ino);
      // What a link names is left alone too: the device is still the device.
      struct stat namedAfter {};
      EXPECT_EQ(::stat(path.c_str(), &namedAfter), 0);
      EXPECT_EQ(namedAfter.st_ino, namedBefore.st_ino);
      EXPECT_EQ(namedAfter.st_mode, namedBefore.st_mode);
      EXPECT_EQ(namedAfter.st_rdev, namedBefore.st_rdev);
    } else {
      EXPECT_EQ(contents(holder), "new");
      EXPECT_EQ(contents(path), "new");
    }
    if (before.st_nlink > 1 && !S_ISLNK(before.st_mode)) {
      EXPECT_EQ(after.st_ino, before.st_ino); // one file under both names
      EXPECT_EQ(after.st_nlink, before.st_nlink);
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".korvel-")) << entry.path();
  }
}

// Every failure names the path and carries the system's reason, for the message the user sees.
TEST_F(scratchFolder, AFailedWriteSaysWhereAndWhy) {
  const fs::path missing = folder / "missing";
  atomicFileWriter file(missing / "a.sch");
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.failure().path, missing);
  EXPECT_EQ(file.failure().systemError, ENOENT);
  EXPECT_EQ(lastWriteFailure().systemError, ENOENT);

  ASSERT_TRUE(writeFileAtomically(folder / "a.sch", "x"));
  EXPECT_FALSE(lastWriteFailure().happened()); // a new writer forgets the old failure

  fs::create_symlink("loop", folder / "loop");
  EXPECT_FALSE(writeFileAtomically(folder / "loop", "x"));
  EXPECT_EQ(lastWriteFailure().systemError, ELOOP);
}

// Temporary files left by a save that was killed go at the next save in their folder, when the
// program that named them has ended; those of running programs and of other owners stay.
TEST_F(scratchFolder, StaleTemporaryFilesGoAtTheNextSave) {
  const pid_t child = ::fork();
  if (child == 0)
    std::_Exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string ended = "p" + std::to_string(child);
  const std::string running = "p" + std::to_string(::getppid());
  const temporaryOwnership ownership(
      "0123456789abcdef", [](std::string_view owner) { return owner != "fedcba9876543210"; });
  struct leftover {
    std::string name;
    bool old;
    bool stays;
  };
  const leftover leftovers[] = {
      {".korvel-" + ended + "-abcdefghij", false, false},
      {".korvel-fedcba9876543210-abcdefghij", false, false},
      {".korvel-" + running + "-abcdefghij", false, true},
      {".korvel-0123456789abcdef-abcdefghij", false, true}, // this program's own
      {".korvel-1111111111111111-abcdefghij", false, true}, // a program that runs
      {".korvel-abcdefghij", true, false},                  // older form, untouched for days
      {".korvel-klmnopqrst", false, true},                  // older form, recent
      {".korvel-notes.txt", true, true},                    // not of the naming at all
      {"drawing.sch", true, true},
  };
  for (const leftover& file : leftovers) {
    ASSERT_TRUE(writeFileAtomically(folder / file.name, "x"));
    if (file.old)
      fs::last_write_time(folder / file.name,
                          fs::file_time_type::clock::now() - std::chrono::hours(50));
  }
  ASSERT_TRUE(writeFileAtomically(folder / "saved.sch", "new"));
  for (const leftover& file : leftovers)
    EXPECT_EQ(fs::exists(folder / file.name), file.stays) << file.name;
}

TEST_F(scratchFolder, TemporaryFilesCarryTheirOwnersName) {
  const temporaryOwnership ownership("0123456789abcdef", {});
  atomicFileWriter file(folder / "a.sch");
  ASSERT_TRUE(file.isOpen());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].starts_with(".korvel-0123456789abcdef-")) << names[0];
}

} // namespace
