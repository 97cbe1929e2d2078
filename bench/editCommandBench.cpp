// How every editing command scales with the drawing: each command on a realistic drawing of 10^4
// to 10^6 primitives, with everything selected (the second argument 1) or one primitive in the
// middle selected (0), followed by its Undo and its Redo. The time is the command, its Undo and
// its Redo together, connectivity included; the counters edit_ms, undo_ms and redo_ms give each
// one's CPU time alone. The drawing is put back untimed between iterations, and the index of
// connections that a small edit makes first is made before the timing.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/clipboard.h"
#include "model/schematic.h"
#include "platform/qtPlatform.h"
#include "sampleDocuments.h"
#include "services/programSession.h"

namespace {

struct editCase {
  std::string_view name;
  std::function<void(schematic&)> run;
  bool pastes = false; // copies the selection to the clipboard first, untimed
};

// What Copy put on the clipboard: Paste merges it in, and Copy is timed on its own (BM_copy).
std::unique_ptr<schematic> clipboard;

const std::array<editCase, 12> edits = {{
    {"delete", [](schematic& d) { d.deleteSelection(); }},
    {"cut", [](schematic& d) { d.deleteSelection(editKind::cut); }},
    {"paste",
     [](schematic& d) {
       mergeFrom(d, *clipboard, {480, 720, 256, 0, 0}, editKind::paste);
     },
     true},
    {"move", [](schematic& d) { d.applyToSelection('M', 16, 0); }},
    {"rotate", [](schematic& d) { d.applyToSelection('R', 9000, 9000); }},
    {"recolor", [](schematic& d) { d.applyToSelection('C', 0x0000FF, 0); }},
    {"group", [](schematic& d) { d.groupSelection(); }},
    {"ungroup", [](schematic& d) { d.ungroupSelection(); }},
    {"bringToFront", [](schematic& d) { d.reorderSelection(true); }},
    {"sendToBack", [](schematic& d) { d.reorderSelection(false); }},
    {"bigger", [](schematic& d) { d.applyToSelection('B', 0, 0); }},
    {"describe", [](schematic& d) { d.describe("a description"); }},
}};

void select(schematic& doc, bool everything) {
  doc.selectNone();
  if (everything)
    doc.invertSelection();
  else
    doc.primitives[doc.primitives.size() / 2]->selection = selectedWhole;
}

// The CPU time of this thread, in milliseconds.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_editUndoRedo(benchmark::State& state, const editCase& edit) {
  schematic doc;
  fillDocument(doc, state.range(0));
  // The index of connections that small edits keep is made untimed (BM_firstSmallEdit times it).
  select(doc, false);
  doc.applyToSelection('M', 0, 0);
  doc.undo();
  std::array<double, 3> phases{}; // the edit, its Undo, its Redo
  const auto timed = [&phases](std::size_t phase, const std::function<void()>& run) {
    const double start = threadMilliseconds();
    run();
    phases[phase] += threadMilliseconds() - start;
  };
  for (auto _ : state) {
    state.PauseTiming();
    select(doc, state.range(1) == 1);
    if (edit.pastes)
      clipboard = copySelection(doc);
    state.ResumeTiming();
    timed(0, [&] { edit.run(doc); });
    timed(1, [&] { doc.undo(); });
    timed(2, [&] { doc.redo(); });
    state.PauseTiming();
    doc.undo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  const auto perIteration = static_cast<double>(state.iterations());
  state.counters["edit_ms"] = phases[0] / perIteration;
  state.counters["undo_ms"] = phases[1] / perIteration;
  state.counters["redo_ms"] = phases[2] / perIteration;
}

// The first small edit after opening: the document makes its index of where wires and pins lie
// (with a pass over the whole drawing), which the edits after it use to update connections
// locally.
void BM_firstSmallEdit(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<schematic>();
    fillDocument(*doc, state.range(0));
    select(*doc, false);
    state.ResumeTiming();
    doc->applyToSelection('M', 16, 0);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}

// Select All, Copy: no command, but they pass over the drawing too.
void BM_selectAll(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  for (auto _ : state) {
    doc.selectNone();
    doc.invertSelection();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_copy(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  select(doc, state.range(1) == 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(copySelection(doc));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t count : {10000, 100000, 1000000})
    for (const std::int64_t everything : {1, 0})
      b->Args({count, everything});
  b->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  for (const editCase& edit : edits)
    benchmark::RegisterBenchmark(("BM_editUndoRedo/" + std::string(edit.name)).c_str(),
                                 [&edit](benchmark::State& state) { BM_editUndoRedo(state, edit); })
        ->Apply(sizes);
  benchmark::RegisterBenchmark("BM_firstSmallEdit", BM_firstSmallEdit)
      ->RangeMultiplier(10)
      ->Range(10000, 1000000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_selectAll", BM_selectAll)
      ->RangeMultiplier(10)
      ->Range(10000, 1000000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_copy", BM_copy)->Apply(sizes);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
