// Any bytes imported as a DXF drawing: the import must not crash, hang or allocate without bound,
// it must either finish or stop with one of its codes, and it must read the same drawing whether
// its lines end in LF or in CR LF. Two imports of the same bytes give the same document, so no
// state survives from one import to the next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/dxfImport.h"
#include "files/nativeFile.h"
#include "model/schematic.h"

namespace {

// The document's native records, or the code the import stopped with.
struct outcome {
  std::optional<std::string> records;
  int failure = -1;
  bool operator==(const outcome&) const = default;
};

outcome importOnce(std::string_view bytes) {
  schematic document;
  try {
    importDxfBytes(document, bytes);
  } catch (const importFailure& failure) {
    if (failure.code != dxfCannotRead && failure.code != dxfCodeLineTooLong &&
        failure.code != dxfValueLineTooLong)
      __builtin_trap();
    return {std::nullopt, failure.code};
  }
  if (!document.clean)
    __builtin_trap();
  for (const auto& primitive : document.primitives)
    if (primitive->kind != 'l' && primitive->kind != 't')
      __builtin_trap();
  document.documentBounds(false);
  return {saveRecords(document)};
}

std::string withCrLf(std::string_view bytes) {
  std::string converted;
  for (const char c : bytes) {
    if (c == '\n')
      converted.push_back('\r');
    converted.push_back(c);
  }
  return converted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const outcome first = importOnce(bytes);
  if (importOnce(bytes) != first)
    __builtin_trap();
  // A carriage return already in the bytes would stand before another one; only plain LF files
  // are compared with their CR LF form.
  if (bytes.find('\r') == std::string_view::npos && importOnce(withCrLf(bytes)) != first)
    __builtin_trap();
  return 0;
}
