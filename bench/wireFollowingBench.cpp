// Dragging parts with their wires following, at 10^5 primitives: what the drag's start costs
// (finding the wire ends that follow) and what each step of the drag costs (placing the followed
// wires where the drop would leave them, which the overlay draws). Also the routing of a flip
// end for end, whose wires must find ways round the parts without joining nets.

#include <benchmark/benchmark.h>

#include <memory>

#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "model/wireFollowing.h"

namespace {

template <typename Segment>
void addSegment(schematic& document, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                std::int32_t y2, std::uint32_t group) {
  auto s = std::make_unique<Segment>(x1, y1);
  s->endX = x2;
  s->endY = y2;
  s->group = group;
  s->updateBounds();
  document.adopt(std::move(s));
}

// Rows of two-pin parts (pin, body, pin) joined by wires: four primitives a part. The first
// `selected` parts are selected.
void partsInRows(schematic& document, std::int64_t primitives, std::int64_t selected) {
  const std::int64_t parts = primitives / 4;
  for (std::int64_t k = 0; k < parts; ++k) {
    const auto x = static_cast<std::int32_t>(k % 500) * 96;
    const auto y = static_cast<std::int32_t>(k / 500) * 64;
    const auto group = static_cast<std::uint32_t>(k + 1);
    addSegment<gpWire>(document, x, y, x + 32, y, 0);
    addSegment<gpPin>(document, x + 48, y, x + 32, y, group);
    addSegment<gpLine>(document, x + 48, y, x + 80, y, group);
    addSegment<gpPin>(document, x + 80, y, x + 96, y, group);
  }
  for (auto& p : document.primitives)
    p->selection = p->group != 0 && p->group <= selected ? selectedWhole : 0;
}

void BM_dragStart(benchmark::State& state) {
  schematic document;
  partsInRows(document, state.range(0), state.range(1));
  for (auto _ : state)
    benchmark::DoNotOptimize(findFollowingEnds(document.primitives, 'M'));
}

void BM_dragStep(benchmark::State& state) {
  schematic document;
  partsInRows(document, state.range(0), state.range(1));
  const auto ends = findFollowingEnds(document.primitives, 'M');
  std::int32_t step = 0;
  for (auto _ : state) {
    step = (step + 16) % 256;
    benchmark::DoNotOptimize(
        followLines(document.primitives, ends, 'M', step, step / 2, document.gridSize));
  }
  state.counters["followed"] = static_cast<double>(ends.size());
}

// Flips the selected parts end for end about the middle of the first: with one part selected each
// wire goes round it; with more, the whole row of parts turns about and the wires find their way.
void BM_flipRouting(benchmark::State& state) {
  schematic document;
  partsInRows(document, state.range(0), state.range(1));
  const auto ends = findFollowingEnds(document.primitives, 'H');
  for (auto _ : state)
    benchmark::DoNotOptimize(followLines(document.primitives, ends, 'H', 64, 0, document.gridSize));
  state.counters["followed"] = static_cast<double>(ends.size());
}

} // namespace

BENCHMARK(BM_flipRouting)->Args({100000, 1})->Args({100000, 100})->Args({100000, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dragStart)->Args({100000, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dragStep)->Args({100000, 1000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
