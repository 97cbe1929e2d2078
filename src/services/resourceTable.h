#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One entry of a menu: a command carrying its id, a separator, or a popup with entries of its own.
struct menuItem {
  enum class kind { command, separator, popup };

  kind type = kind::separator;
  std::u16string text;
  std::uint16_t command = 0;
  std::vector<menuItem> items;

  friend bool operator==(const menuItem&, const menuItem&) = default;
};

using menuResource = std::vector<menuItem>;

// What the program or a language pack carries: its string table and its menus, each by id.
// Nothing in it runs.
struct resourceTable {
  std::map<std::uint32_t, std::u16string> strings;
  std::map<std::uint32_t, menuResource> menus;
};
