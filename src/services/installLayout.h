#pragma once

#include <filesystem>

// Where the program's data (language packs, the library, the samples, the user guide, the
// pictures) lies, given the folder the program itself runs from. An installed program lives in
// <prefix>/bin with its data in <prefix>/share/korvel; a program in a build tree has its data
// beside it. The installed layout is taken when that data folder exists, so a package unpacked
// anywhere (or a prefix moved as a whole) still finds its own data and never another prefix's.
std::filesystem::path programDataFolder(const std::filesystem::path& programFolder);
