#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "resourceTable.h"

// The text of string id from the loaded language pack, or from the program's own table when no
// pack is loaded; "???" when that table lacks the id. A pack's missing text is not taken from the
// program's table: a pack must carry every id the program shows. The text stays valid while the
// table is loaded.
const std::u16string& loadString(std::uint32_t id);

// The text of string id with its placeholder, "%s" or "%u", replaced by argument.
std::u16string formatString(std::uint32_t id, std::u16string_view argument);

// The text of string id with its "%u" placeholders replaced by numbers, in order.
std::u16string formatNumbers(std::uint32_t id, std::span<const unsigned> numbers);

// Menu id from the same table; nullptr when the table lacks it.
const menuResource* loadMenu(std::uint32_t id);
