// What an autosave costs the user-interface thread, at 10^3 to 10^5 primitives: a document that
// changed since its last copy is turned into its .SCH bytes and written (its path record and its
// copy, each flushed to the disk and renamed into place); one that did not change is only turned
// into bytes and compared with the last copy.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/schematic.h"
#include "platform/qtPlatform.h"
#include "services/programSession.h"
#include "sampleDocuments.h"
#include "services/recoveryFiles.h"

namespace fs = std::filesystem;

namespace {

// No other program runs: every lock is free.
class freeLock : public ownershipLock {
public:
  bool tryLock() override { return true; }
};

class scratchFolder {
public:
  scratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "korvel-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      std::abort();
    path_ = pattern;
  }
  ~scratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

void autosaveEvery(benchmark::State& state, bool changes) {
  scratchFolder scratch;
  documentList documents;
  documents.push_back(std::make_unique<schematic>());
  schematic& document = *documents.back();
  fillDocument(document, state.range(0));
  document.clean = false;
  recoveryFiles files(scratch.path(), [](const fs::path&) { return std::make_unique<freeLock>(); });
  files.autosave(documents);
  int edit = 0;
  for (auto _ : state) {
    if (changes)
      document.description = std::to_string(++edit);
    benchmark::DoNotOptimize(files.autosave(documents));
  }
}

void BM_autosaveChanged(benchmark::State& state) { autosaveEvery(state, true); }
void BM_autosaveUnchanged(benchmark::State& state) { autosaveEvery(state, false); }

BENCHMARK(BM_autosaveChanged)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_autosaveUnchanged)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

// The drawing's labels are measured with the program's fonts.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
