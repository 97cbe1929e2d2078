// Feeds arbitrary bytes to the reader of language packs and of the program's own resources. The
// reader must never crash, hang or allocate without bound, and whatever it accepts must be a table
// the program can use: ids of 16 bits and menus no deeper than the reader allows.

#include <cstddef>
#include <cstdint>

#include "platform/resourceTableReader.h"

namespace {

bool menuIsUsable(const menuResource& items, int depth) {
  if (depth > 9)
    return false;
  for (const menuItem& item : items)
    if (item.type != menuItem::kind::popup ? !item.items.empty()
                                           : !menuIsUsable(item.items, depth + 1))
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = parseResourceTable(
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (!table)
    return 0;
  for (const auto& [id, text] : table->strings)
    if (id > 0xFFFF)
      __builtin_trap();
  for (const auto& [id, items] : table->menus)
    if (id > 0xFFFF || !menuIsUsable(items, 1))
      __builtin_trap();
  return 0;
}
