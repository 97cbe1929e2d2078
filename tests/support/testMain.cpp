// The main of every test binary. It sets QT_QPA_PLATFORM=offscreen when unset (test discovery
// runs the binaries at build time, without a display) and points HOME and the XDG folders at a
// fresh temporary folder so that no test touches the user's own files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path makeScratchHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  const std::filesystem::path home(pattern);
  const auto folder = [&](const char* variable, const char* name) {
    const std::filesystem::path path = home / name;
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    setenv(variable, path.c_str(), 1);
  };
  setenv("HOME", home.c_str(), 1);
  folder("XDG_CONFIG_HOME", "config");
  folder("XDG_DATA_HOME", "data");
  folder("XDG_RUNTIME_DIR", "runtime");
  return home;
}

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path home = makeScratchHome();
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
