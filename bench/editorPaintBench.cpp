// How long the editor takes to paint a whole window of 480 × 720 pixels (the first window's
// size) for documents of 10^3 to 10^6 primitives: at Show All, where every primitive is in view,
// and at one unit per pixel, where the first pass culls all but a few hundred.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "base/settingsTable.h"
#include "editor/scrSchematic.h"
#include "files/labelLayout.h"
#include "model/gpHaveText.h"
#include "model/schematic.h"
#include "platform/qtPainterDevice.h"
#include "platform/qtPlatform.h"
#include "sampleDocuments.h"
#include "services/application.h"
#include "services/programSession.h"
#include "services/settingsStore.h"
#include "services/workspace.h"
#include "support/memorySettings.h"

namespace {

constexpr int windowWidth = 480;
constexpr int windowHeight = 720;

void paintRepeatedly(benchmark::State& state, bool showAll) {
  schematic doc;
  fillDocument(doc, state.range(0));
  QImage picture(windowWidth, windowHeight, QImage::Format_RGB32);
  QWidget client;
  workspace work;
  scrSchematic editor(work, doc, client, [](commandId) {});
  {
    QPainter painter(&picture);
    editor.paint(painter, windowWidth, windowHeight); // the view learns its size
  }
  if (showAll)
    editor.view().showAll();
  else
    editor.view().setView({100, 100, 256});
  for (auto _ : state) {
    QPainter painter(&picture);
    editor.paint(painter, windowWidth, windowHeight);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["zoom"] = editor.view().zoom();
}

void BM_paintShowAll(benchmark::State& state) { paintRepeatedly(state, true); }
BENCHMARK(BM_paintShowAll)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

void BM_paintAt100Percent(benchmark::State& state) { paintRepeatedly(state, false); }
BENCHMARK(BM_paintAt100Percent)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// A frame of a rectangle drag at Show All: the picture cached when the drag began, and the band
// following the pointer.
void BM_paintDragFrame(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  QImage picture(windowWidth, windowHeight, QImage::Format_RGB32);
  QWidget client;
  workspace work;
  scrSchematic editor(work, doc, client, [](commandId) {});
  const auto paint = [&] {
    QPainter painter(&picture);
    editor.paint(painter, windowWidth, windowHeight);
  };
  paint();
  editor.view().showAll();
  work.currentTool = toolId::select;
  editor.onPointer(100, 100, 'd');
  editor.onPointer(150, 150, 'm');
  paint(); // caches the picture
  int x = 150;
  for (auto _ : state) {
    editor.onPointer(x = x == 150 ? 160 : 150, 200, 'm');
    paint();
  }
  editor.onPointer(x, 200, 'u');
}
BENCHMARK(BM_paintDragFrame)->Arg(100000)->Unit(benchmark::kMillisecond);

// A step of the view at 10^6 primitives as the window takes it, the command and the paint that
// shows its result: an arrow key scrolling the view at Show All (alternately left and right), and
// Show All from one unit per pixel.
void viewStep(benchmark::State& state, bool arrowKeys) {
  schematic doc;
  fillDocument(doc, state.range(0));
  QImage picture(windowWidth, windowHeight, QImage::Format_RGB32);
  QWidget client;
  workspace work;
  scrSchematic editor(work, doc, client, [](commandId) {});
  const auto paint = [&] {
    QPainter painter(&picture);
    editor.paint(painter, windowWidth, windowHeight);
  };
  paint();
  editor.view().showAll();
  paint();
  bool left = true;
  for (auto _ : state) {
    if (arrowKeys) {
      editor.onKeyDown(left ? Qt::Key_Left : Qt::Key_Right);
      left = !left;
    } else {
      state.PauseTiming();
      editor.view().setView({100, 100, 256});
      state.ResumeTiming();
      editor.view().showAll();
    }
    paint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_arrowKeyAtShowAll(benchmark::State& state) { viewStep(state, true); }
BENCHMARK(BM_arrowKeyAtShowAll)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

void BM_showAllFrom100Percent(benchmark::State& state) { viewStep(state, false); }
BENCHMARK(BM_showAllFrom100Percent)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

// Laying out every label of a drawing as a new editor does, on labels not measured yet: a freshly
// read drawing.
void BM_layOutLabels(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  qtPainterDevice device(painter);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& primitive : doc.primitives)
      if (auto* label = dynamic_cast<gpHaveText*>(primitive.get()))
        label->textDirty = true;
    state.ResumeTiming();
    layOutLabels(doc, device);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_layOutLabels)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  // The settings of a first run: grid 16, the grid and background colours.
  programSettings().open(std::make_unique<memorySettingsBackend>(), [] { return true; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
