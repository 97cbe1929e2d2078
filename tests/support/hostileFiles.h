#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/pathText.h"

// Files that bad luck or a careless user hands the program to open, made in a folder. None of
// them may open, and each failure names a reason: part of the message is given for each.
struct hostileFile {
  std::string what;
  std::filesystem::path path;
  std::u16string reason;
  bool unreadable = false; // to be opened asOrdinaryUser
};

// The texts of string ids in the language under test.
using stringLookup = std::function<std::u16string(std::uint32_t)>;

inline std::u16string systemReason(int error) {
  return pathText(std::generic_category().message(error));
}

inline std::vector<hostileFile> makeHostileFiles(const std::filesystem::path& folder,
                                                 const stringLookup& text) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  std::vector<hostileFile> files;
  const auto add = [&](std::string what, const fs::path& path, std::u16string reason) {
    files.push_back({std::move(what), path, std::move(reason)});
  };
  add("missing", folder / "missing.sch", systemReason(ENOENT));

  const fs::path unreadable = folder / "unreadable.sch";
  writeFileAtomically(unreadable, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n");
  fs::permissions(unreadable, fs::perms::none);
  add("unreadable", unreadable, systemReason(EACCES));
  files.back().unreadable = true;
  // An ordinary user may pass through the folders to the file, so that only the file refuses.
  for (fs::path up = folder; up.has_relative_path(); up = up.parent_path())
    fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);

  const fs::path fifo = folder / "fifo.sch";
  ::mkfifo(fifo.c_str(), 0644);
  add("fifo", fifo, text(stringNotRegularFile));

  fs::create_directories(folder / "folder.sch");
  add("folder", folder / "folder.sch", systemReason(EISDIR));

  const fs::path notes = folder / "notes.sch";
  writeFileAtomically(notes, "Shopping list\nmilk\n");
  add("not a schematic", notes, text(stringNotSchematic));

  // Sparse: it takes no room on the disk, and reading it whole would take all the memory.
  const fs::path huge = folder / "huge.sch";
  writeFileAtomically(huge, "KV5F v1.1.0\n\n");
  fs::resize_file(huge, largestDrawingFile + 1);
  add("too large", huge, u"256");
  return files;
}

// Runs act as an ordinary user where the test runs as root, who may read any file: the unreadable
// file is then unreadable to the program too. The root user comes back afterwards.
template <typename Act> void asOrdinaryUser(Act act) {
  constexpr uid_t nobody = 65534;
  const bool root = ::geteuid() == 0;
  if (root && ::seteuid(nobody) != 0)
    std::abort();
  act();
  if (root && ::seteuid(0) != 0)
    std::abort();
}
