#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "files/atomicFile.h"

namespace fs = std::filesystem;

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

  fs::path folder;
};

TEST_F(scratchFolder, ReplacesTheFileWhole) {
  const fs::path path = folder / "a.sch";
  ASSERT_TRUE(writeFileAtomically(path, "first version\n"));
  ASSERT_TRUE(writeFileAtomically(path, "second\n"));
  EXPECT_EQ(contents(path), "second\n");
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(scratchFolder, AFolderThatCannotBeWrittenLeavesNothingBehind) {
  EXPECT_FALSE(writeFileAtomically(folder / "missing" / "a.sch", "x"));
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
