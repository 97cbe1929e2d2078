#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "services/installLayout.h"

namespace fs = std::filesystem;

namespace {

// The data folder of a program in each layout it may run from: installed under a prefix (any
// prefix, so a package unpacked into a scratch root works), and in a build tree, where a folder
// named bin holds both the program and its data.
TEST(programDataFolder, isShareKorvelOfAnInstalledPrefixElseBesideTheProgram) {
  const fs::path root = fs::path(std::getenv("HOME")) / "layouts";
  struct layoutCase {
    const char* made;    // the folder made under root, besides the program's own
    const char* program; // the program's folder
    const char* data;    // the data folder expected
  };
  for (const layoutCase& c : {
           layoutCase{"usr/share/korvel", "usr/bin", "usr/share/korvel"},
           {"scratch/opt/k/share/korvel", "scratch/opt/k/bin", "scratch/opt/k/share/korvel"},
           {"build/bin/lib", "build/bin", "build/bin"},
           {"other/share/mime", "other/bin", "other/bin"},
       }) {
    fs::create_directories(root / c.made);
    fs::create_directories(root / c.program);
    EXPECT_EQ(programDataFolder(root / c.program), root / c.data) << c.program;
  }
  // A file named share/korvel is no data folder.
  fs::create_directories(root / "odd/bin");
  fs::create_directories(root / "odd/share");
  {
    std::FILE* f = std::fopen((root / "odd/share/korvel").c_str(), "w");
    std::fclose(f);
  }
  EXPECT_EQ(programDataFolder(root / "odd/bin"), root / "odd/bin");
  fs::remove_all(root);
}

} // namespace
