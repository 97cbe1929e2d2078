#include "application.h"

#include <cstdio>
#include <system_error>

#include "base/stringIds.h"
#include "model/programServices.h"
#include "model/version.h"
#include "resources.h"
#include "settingsStore.h"

namespace {

std::u16string formatWindowTitle() {
  char title[32];
  std::snprintf(title, sizeof title, "Korvel v%u.%u.%u", versionMajor, versionMinor, versionBuild);
  return std::u16string(title, title + std::char_traits<char>::length(title));
}

} // namespace

applicationRecord::applicationRecord() : windowTitle(formatWindowTitle()) {}

void applicationRecord::nameNewDocument(schematic& document) {
  document.nameAsNewDocument(currentProgramServices().documentsFolder,
                             loadString(stringNewDocumentName), ++newDocuments_);
}

applicationRecord& application() {
  static applicationRecord record;
  return record;
}

std::unique_ptr<schematic> makeDocument() {
  return std::make_unique<schematic>(gridSizeSetting(programSettings()));
}

std::optional<std::filesystem::path> programFilePath(std::string_view name) {
  std::filesystem::path& folder = application().programFolderPath;
  if (folder.empty()) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
      return std::nullopt;
    folder = program.parent_path();
  }
  return folder / std::filesystem::path(name);
}
