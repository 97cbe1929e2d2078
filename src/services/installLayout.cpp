/*
 * Derives the data folder from the program's: /opt/x/bin gives /opt/x/share/korvel if that
 * directory exists, else /opt/x/bin.
 */
#include "installLayout.h"

#include <system_error>

std::filesystem::path programDataFolder(const std::filesystem::path& programFolder) {
  const std::filesystem::path installed = programFolder.parent_path() / "share" / "korvel";
  // Makes a failed check count as no directory instead of throwing.
  std::error_code error;
  return std::filesystem::is_directory(installed, error) ? installed : programFolder;
}
