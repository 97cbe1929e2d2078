// Reading and writing the native file at 10^4 to 10^6 primitives: the bytes of a drawing of every
// kind, parsed into a document (with the connectivity pass and text numbering that follow a
// load), and written back. The figures are bytes per second of CPU time; the load also reports
// the shares of its time that the connectivity pass and the text numbering take.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "files/nativeFile.h"
#include "model/schematic.h"

namespace {

// A drawing's file: wires and pins on a grid with labels, lines, circles, texts and areas.
std::string drawingFile(std::int64_t count) {
  std::string bytes = "KV5F v1.1.0\nBenchmark drawing\n";
  char record[128];
  for (std::int64_t i = 0; i < count; ++i) {
    const auto x = static_cast<int>((i * 16) % 17984),
               y = static_cast<int>((i / 1124) * 16 % 17984);
    int length = 0;
    switch (i % 8) {
    case 0:
      length = std::snprintf(record, sizeof record, "p;0;3;%d;%d;%d;%d;1:R%d\n", x, y, x + 16, y,
                             static_cast<int>(i % 100));
      break;
    case 1:
      length = std::snprintf(record, sizeof record, "l;0;3;%d;%d;%d;%d;2;0:\n", x, y, x, y + 16);
      break;
    case 2:
      length = std::snprintf(record, sizeof record, "c;0;3;%d;%d;1;6;50;0\n", x, y);
      break;
    case 3:
      length = std::snprintf(record, sizeof record, "t;0;3;%d;%d;16;0;9:R?\n", x, y);
      break;
    case 4:
      length = std::snprintf(record, sizeof record, "a;65280;3;%d;%d;%d;%d;%d;%d\n", x, y, x + 8, y,
                             x + 4, y + 8);
      break;
    default:
      length = std::snprintf(record, sizeof record, "w;0;0;%d;%d;%d;%d;1:\n", x, y, x + 16, y);
      break;
    }
    bytes.append(record, static_cast<std::size_t>(length));
  }
  return bytes;
}

// The CPU time this process has used, in seconds.
double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Each load reads the records, then settles the document (the connectivity pass and the text
// numbering) as loadDocument does. The counters are shares of the load's CPU time: the settling's,
// the numbering's (timed again on the loaded document, outside the load) and what is left of the
// settling for the connectivity pass.
void BM_loadNativeFile(benchmark::State& state) {
  const std::string bytes = drawingFile(state.range(0));
  double loading = 0, settling = 0, numbering = 0;
  for (auto _ : state) {
    const double start = processSeconds();
    auto document = std::make_unique<schematic>();
    readRecords(*document, bytes);
    const double read = processSeconds();
    settleReadDocument(*document);
    const double settled = processSeconds();
    benchmark::DoNotOptimize(document->primitives.data());
    state.PauseTiming();
    document->numberTexts();
    numbering += processSeconds() - settled;
    loading += settled - start;
    settling += settled - read;
    document.reset(); // closing the document is not part of reading it
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  if (loading > 0) {
    state.counters["settleShare"] = settling / loading;
    state.counters["numberingShare"] = numbering / loading;
    state.counters["connectivityShare"] = (settling - numbering) / loading;
  }
}
BENCHMARK(BM_loadNativeFile)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

void BM_saveNativeFile(benchmark::State& state) {
  schematic document;
  loadDocument(document, drawingFile(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string saved = saveRecords(document);
    size = saved.size();
    benchmark::DoNotOptimize(saved.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_saveNativeFile)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
