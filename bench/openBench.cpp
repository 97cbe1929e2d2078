// How long the window takes to show a drawing opened from the command line: the start-up flow of
// the program (mainWindow::showAtStart) on a window of 480 × 720 pixels, from the file's name to
// the settled picture, for the generated drawings of 10^4 to 10^6 primitives. The counters give
// the CPU time of reading the file into a document alone (load_ms) and of the rest, until nothing
// more is painted (shown_ms): the window's part, which follows the reading.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <ctime>
#include <fstream>
#include <memory>

#include "app/mainWindow.h"
#include "files/nativeFile.h"
#include "model/schematic.h"
#include "platform/programStartup.h"
#include "platform/qtPlatform.h"
#include "sampleDocuments.h"
#include "services/documentServices.h"
#include "services/programSession.h"
#include "services/workspace.h"

namespace {

constexpr QSize windowSize(480, 720);

// The CPU time of this thread, in milliseconds.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Lets the window do what it has queued (a repaint asked for during the start goes through a
// zero-time timer) until a round finds nothing more.
void settle() {
  for (int round = 0; round < 8; ++round)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void BM_openToSettledPaint(benchmark::State& state) {
  const QTemporaryDir folder;
  const std::string path =
      QDir(folder.path()).filePath(QStringLiteral("drawing.sch")).toStdString();
  {
    schematic generated;
    fillDocument(generated, state.range(0));
    const std::string bytes = saveRecords(generated);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  double loading = 0, showing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The reading alone, into a document thrown away.
      schematic read;
      const double start = threadMilliseconds();
      openDocument(read, std::u16string(path.begin(), path.end()));
      loading += threadMilliseconds() - start;
    }
    workspace work;
    auto window = std::make_unique<mainWindow>(work);
    window->resize(windowSize);
    work.documents.push_back(makeDocument());
    work.document = work.documents.back().get();
    state.ResumeTiming();
    const double start = threadMilliseconds();
    window->showAtStart(path);
    settle();
    showing += threadMilliseconds() - start;
    state.PauseTiming();
    window.reset();
    work.document = nullptr;
    work.documents.clear();
    state.ResumeTiming();
  }
  const auto perIteration = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loading / perIteration;
  state.counters["shown_ms"] = (showing - loading) / perIteration;
}
BENCHMARK(BM_openToSettledPaint)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // The program's settings, language and documents folder, in a scratch home of their own.
  const QTemporaryDir home;
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    qputenv(variable, home.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  startProgram(programRole::editor, session);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
