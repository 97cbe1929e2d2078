// The memory a drawing of plain chained wires takes: korvel_wire_memory [count [path]].
// Builds the native file of count wires (10^6 unless given; written to path when one is given,
// for measuring dravik-cli on it), loads it, and reports the resident bytes per primitive once the
// file's bytes are gone, with the peaks of the load and of a connectivity pass over the drawing.
// Resident sizes come from /proc/self/statm, peaks from VmHWM after resetting it through
// /proc/self/clear_refs, all less what the program held before the file was made; the memory the
// allocator keeps for reuse after the load's buffers are freed comes from mallinfo2.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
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
#include "model/schematic.h"

namespace {

// Rows of wires 16 units long, each wire beginning where the one before it ends.
std::string chainedWires(std::int64_t count) {
  constexpr std::int64_t perRow = 1000;
  std::string bytes = "KV5F v1.1.0\nChained wires\n";
  // Made at its final size, as a file is read, so that no freed copy skews the allocator.
  bytes.reserve(bytes.size() + static_cast<std::size_t>(count) * 32);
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

  auto document = std::make_unique<schematic>();
  const std::int64_t before = residentBytes();
  auto bytes = std::make_unique<std::string>(chainedWires(count));
  if (argc > 2 && !(std::ofstream(argv[2], std::ios::binary) << *bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  const std::int64_t withFile = residentBytes();
  resetPeak();
  if (!loadDocument(*document, *bytes))
    return 1;
  const std::int64_t loadPeak = peakBytes(), loaded = residentBytes();
  bytes.reset();
  const std::int64_t drawing = residentBytes();
  const auto keptFree = static_cast<std::int64_t>(mallinfo2().fordblks);
  resetPeak();
  document->updateConnectivity();
  const std::int64_t passPeak = peakBytes();

  std::printf("%" PRId64 " chained wires\n", count);
  report("file bytes", withFile - before, count);
  report("drawing after the load, file freed", drawing - before, count);
  report("  of which the list of entries",
         static_cast<std::int64_t>(document->primitives.capacity() * sizeof(void*)), count);
  report("  of which freed memory the allocator keeps", keptFree, count);
  report("peak of the load, file included", loadPeak - before, count);
  report("  over file and drawing (the load's scratch)", loadPeak - loaded, count);
  report("peak of a connectivity pass over the drawing", passPeak - before, count);
  report("  over the drawing (the pass's scratch)", passPeak - drawing, count);
  return 0;
}
