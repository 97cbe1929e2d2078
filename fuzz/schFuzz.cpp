// Any bytes read as a native schematic file: the reader must not crash, hang or allocate without
// bound, and whatever it reads must save and read back to the same file.

#include <cstdint>
#include <string>
#include <string_view>

#include "files/nativeFile.h"
#include "model/schematic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  schematic document;
  if (!loadDocument(document, {reinterpret_cast<const char*>(bytes), size}))
    return 0;
  const std::string saved = saveRecords(document);
  schematic reread;
  if (!loadDocument(reread, saved) || saveRecords(reread) != saved)
    __builtin_trap();
  return 0;
}
