// How the document's operations scale: the connectivity pass over grid-like and random wiring,
// tap and rectangle selection, an edit of a large selection with its undo records, the undo of
// a large group, and drawing a drawing of as many colours as primitives.

#include <benchmark/benchmark.h>

#include <random>
#include <utility>

#include "model/canvas.h"
#include "model/drawingCaches.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "support/nullDevice.h"

namespace {

std::unique_ptr<gpLineAbs> segment(bool pin, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2) {
  std::unique_ptr<gpLineAbs> s;
  if (pin)
    s = std::make_unique<gpPin>(x1, y1);
  else
    s = std::make_unique<gpWire>(x1, y1);
  s->endX = x2;
  s->endY = y2;
  s->updateBounds();
  return s;
}

// A mesh of short horizontal and vertical wires on a 16-unit pitch, as a large board's wiring
// looks: ends meet in pairs and in T-joints, with a pin at every tenth place.
void gridWiring(schematic& doc, std::int64_t count) {
  const auto side = static_cast<std::int32_t>(std::sqrt(static_cast<double>(count) / 2)) + 1;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto cell = static_cast<std::int32_t>(i / 2);
    const std::int32_t x = (cell % side) * 16, y = (cell / side) * 16;
    const bool horizontal = i % 2 == 0;
    doc.adopt(
        segment(i % 10 == 0, x, y, horizontal ? x + 16 : x, horizontal ? y : y + 16));
  }
}

// Short wires at random places in the drawing space: half horizontal, three in ten vertical and
// one in five slanted, with a pin in every ten.
void randomWiring(schematic& doc, std::int64_t count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> place(0, 18000), length(-200, 200), kind(0, 9);
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int32_t x = place(random) / 4 * 4, y = place(random) / 4 * 4;
    const std::int32_t dx = length(random) / 4 * 4, dy = length(random) / 4 * 4;
    const int k = kind(random);
    const bool horizontal = k < 5, vertical = k >= 5 && k < 8;
    doc.adopt(segment(k == 0, x, y, vertical ? x : x + dx, horizontal ? y : y + dy));
  }
}

template <void (*wiring)(schematic&, std::int64_t)> void BM_connectivity(benchmark::State& state) {
  schematic doc;
  wiring(doc, state.range(0));
  for (auto _ : state)
    doc.updateConnectivity();
  state.counters["junctions"] = static_cast<double>(doc.junctions.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_connectivity, gridWiring)
    ->Name("BM_connectivityGrid")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_connectivity, randomWiring)
    ->Name("BM_connectivityRandom")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

void BM_selectAt(benchmark::State& state) {
  schematic doc;
  doc.gridSize = 16;
  randomWiring(doc, state.range(0));
  std::int32_t x = 0;
  for (auto _ : state) {
    doc.selectAt(x, 9000);
    x = (x + 4) % 18000;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_selectAt)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_selectInRect(benchmark::State& state) {
  schematic doc;
  doc.gridSize = 16;
  randomWiring(doc, state.range(0));
  for (auto _ : state)
    doc.selectInRect(4000, 4000, 14000, 14000);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_selectInRect)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// Moving everything, with one undo record per primitive, then undoing it as one group.
void BM_moveAllAndUndo(benchmark::State& state) {
  schematic doc;
  gridWiring(doc, state.range(0));
  for (auto _ : state) {
    doc.selectNone();
    doc.invertSelection();
    doc.applyToSelection('M', 16, 0);
    doc.undo();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_moveAllAndUndo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

// Lines of random colours and widths: every line needs a pen of its own from the cache, which
// grows to as many pens as lines on the first pass; later passes find them all.
void BM_drawManyColours(benchmark::State& state) {
  releasePenAndFontCaches();
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFF);
  std::uniform_int_distribution<std::int32_t> place(0, 18000), width(1, 3);
  schematic doc;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto line = std::make_unique<gpLine>(place(random), place(random));
    line->endX = place(random);
    line->endY = place(random);
    line->width = width(random);
    line->color = colour(random);
    doc.adopt(std::move(line));
  }
  nullDevice device;
  for (auto _ : state) {
    canvas c(device, 256, 0, 0);
    for (auto& p : doc.primitives)
      p->draw(c);
  }
  state.counters["pens"] = static_cast<double>(programDrawingCaches().pens.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  releasePenAndFontCaches();
}
BENCHMARK(BM_drawManyColours)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
