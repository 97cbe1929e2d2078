/*
 * Gives access to the current session's record and resolves data file names against the folder
 * kept in it. The window title is formatted when a record is built; the folder is found by the
 * first programFilePath call that succeeds.
 */
#include "application.h"

#include <cstdio>
#include <system_error>

#include "installLayout.h"
#include "programSession.h"
#include "model/version.h"

namespace {

std::u16string formatWindowTitle() {
  char title[32];
  std::snprintf(title, sizeof title, "Korvel v%u.%u.%u", versionMajor, versionMinor, versionBuild);
  return std::u16string(title, title + std::char_traits<char>::length(title));
}

} // namespace

applicationRecord::applicationRecord() : windowTitle(formatWindowTitle()) {}

applicationRecord& application() { return programSession::current().record; }

std::optional<std::filesystem::path> programFilePath(std::string_view name) {
  // A reference, so the folder found below stays in the record. A failure leaves it empty, and the
  // next call tries again.
  std::filesystem::path& folder = application().programFolderPath;
  if (folder.empty()) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
      return std::nullopt;
    folder = programDataFolder(program.parent_path());
  }
  return folder / std::filesystem::path(name);
}
