// The memory a drawing of plain chained wires takes: korvel_wire_memory [count [path]].
// Writes the native file of count wires (10^6 unless given) to path (kept, for measuring
// dravik-cli on it) or to a temporary file, opens it as the program does, and reports the resident
// bytes per primitive of the opened drawing, with the peaks of the open and of a connectivity pass
// over the drawing. Resident sizes come from /proc/self/statm, peaks from VmHWM after resetting it
// through /proc/self/clear_refs, all less what the program held before the open; the freed memory
// the allocator keeps for reuse comes from mallinfo2.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "files/nativeFile.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/pathText.h"
#include "model/schematic.h"

namespace {

// Rows of wires 16 units long, each wire beginning where the one before it ends.
std::string chainedWires(std::int64_t count) {
  constexpr std::int64_t perRow = 1000;
  std::string bytes = "KV5F v1.1.0\nChained wires\n";
  char record[64];
  for (std::int64_t i = 0; i < count; ++i) {
    const auto x = static_cast<int>(i % perRow * 16), y = static_cast<int>(i / perRow % 1000 * 16);
    const int length =
        std::snprintf(record, sizeof record, "w;0;0;%d;%d;%d;%d;1:\n", x, y, x + 16, y);
    bytes.append(record, static_cast<std::size_t>(length));
  }
  return bytes;
}

std::int64_t residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return std::int64_t{resident} * sysconf(_SC_PAGESIZE);
}

// The peak resident size since the last resetPeak.
std::int64_t peakBytes() {
  std::int64_t peak = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:"))
      peak = std::atoll(line.c_str() + 6) * 1024;
  return peak;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void report(const char* what, std::int64_t bytes, std::int64_t count) {
  std::printf("%-44s %10.1f MB %8.1f B/primitive\n", what, static_cast<double>(bytes) / 1e6,
              static_cast<double>(bytes) / static_cast<double>(count));
}

} // namespace

int main(int argc, char** argv) {
  const std::int64_t count = argc > 1 ? std::atoll(argv[1]) : 1000000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: %s [count [path]]\n", argv[0]);
    return 2;
  }
  std::printf("sizeof: line %zu, wire %zu, pin %zu, text %zu, circle %zu, area %zu\n",
              sizeof(gpLine), sizeof(gpWire), sizeof(gpPin), sizeof(gpText), sizeof(gpCircle),
              sizeof(gpArea));

  const bool keep = argc > 2;
  const std::filesystem::path path =
      keep ? std::filesystem::path(argv[2])
           : std::filesystem::temp_directory_path() / "korvel_wire_memory.sch";
  std::int64_t fileBytes = 0;
  {
    const std::string bytes = chainedWires(count);
    fileBytes = static_cast<std::int64_t>(bytes.size());
    if (!(std::ofstream(path, std::ios::binary) << bytes)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }

  // Opened as the program opens a file: read whole, parsed, and let go before the connectivity
  // pass.
  auto document = std::make_unique<schematic>();
  const std::int64_t before = residentBytes();
  resetPeak();
  const bool opened = openDocument(*document, pathText(path.string())).opened();
  const std::int64_t openPeak = peakBytes(), drawing = residentBytes();
  const auto keptFree = static_cast<std::int64_t>(mallinfo2().fordblks);
  if (!keep)
    std::filesystem::remove(path);
  if (!opened)
    return 1;
  resetPeak();
  document->updateConnectivity();
  const std::int64_t passPeak = peakBytes();

  std::printf("%" PRId64 " chained wires\n", count);
  report("the file", fileBytes, count);
  report("drawing after the open", drawing - before, count);
  report("  of which the list of entries",
         static_cast<std::int64_t>(document->primitives.capacity() * sizeof(void*)), count);
  report("  of which freed memory the allocator keeps", keptFree, count);
  report("peak of the open", openPeak - before, count);
  report("  over the drawing", openPeak - drawing, count);
  report("peak of a connectivity pass over the drawing", passPeak - before, count);
  report("  over the drawing (the pass's scratch)", passPeak - drawing, count);
  return 0;
}
