// What reading one setting costs: by opening the settings file for the read (a QSettings built
// and the file parsed each time), and from the settings store, which read the file once when it
// was opened. Also the store's opening, and a change written through to the file.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "base/settingsTable.h"
#include "platform/qtSettingsBackend.h"
#include "services/settingsStore.h"

namespace {

// A settings file as a first run writes it, in a folder of its own.
class firstRunFile {
public:
  firstRunFile() {
    settingsStore store;
    store.open(backend(), [] { return true; });
  }
  std::unique_ptr<settingsBackend> backend() const {
    return std::make_unique<qtSettingsBackend>(folder_.filePath(QStringLiteral("Dravik.ini")));
  }

private:
  QTemporaryDir folder_;
};

void BM_readByOpeningTheFile(benchmark::State& state) {
  const firstRunFile file;
  const auto backend = file.backend();
  for (auto _ : state) {
    const auto key = backend->openKey();
    benchmark::DoNotOptimize(key->value("0eff"));
  }
}
BENCHMARK(BM_readByOpeningTheFile);

void BM_readFromTheStore(benchmark::State& state) {
  const firstRunFile file;
  settingsStore store;
  store.open(file.backend(), [] { return true; });
  for (auto _ : state)
    benchmark::DoNotOptimize(store.number(settingGridSize));
}
BENCHMARK(BM_readFromTheStore);

void BM_openTheStore(benchmark::State& state) {
  const firstRunFile file;
  for (auto _ : state) {
    settingsStore store;
    store.open(file.backend(), [] { return true; });
    benchmark::DoNotOptimize(store.number(settingGridSize));
  }
}
BENCHMARK(BM_openTheStore);

void BM_changeWrittenThrough(benchmark::State& state) {
  const firstRunFile file;
  settingsStore store;
  store.open(file.backend(), [] { return true; });
  std::int32_t choice = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(store.setNumber(settingGridSize, choice ^= 1));
}
BENCHMARK(BM_changeWrittenThrough)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
