#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "resourceTable.h"

// What the program loads once as it starts and only reads afterwards: its texts in English and in
// the user's language, its title and its folder. The state of the editing lives in the workspace.
struct applicationRecord {
  std::optional<resourceTable> languagePack; // none: the program's own resources are used
  std::u16string windowTitle;                // caption of the program's window and message boxes
  resourceTable instance;                    // the program's own resources, in English
  std::filesystem::path programFolderPath;   // the program's data folder, found on first use
  std::u16string documentsFolder; // where new documents are named and exports go; none: no folder

  applicationRecord();
};

// The record of the current program session (programSession.h).
applicationRecord& application();

// The full path of the file name (which may name a subfolder, "help/help.htm") in the program's
// data folder (beside the program, or <prefix>/share/korvel when installed; see installLayout.h);
// none when the platform cannot tell where the program is.
std::optional<std::filesystem::path> programFilePath(std::string_view name);
