// How the SVG and BMP exports scale with the size of a drawing: documents of 10^3 to 10^5
// primitives, wires with junctions, labelled pins, lines, arcs, areas and texts, spread over a
// square that grows with the count (about 20 × 20 units per primitive). Each export includes
// writing and syncing the file, as a user's export does. Labels are laid out before timing, as
// they are in an editor that has painted the document. Beside them, the label layout itself on a
// freshly read drawing.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "files/bmpExport.h"
#include "files/labelLayout.h"
#include "files/svgExport.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/qtPlatform.h"
#include "platform/qtRasterSurface.h"

namespace {

std::unique_ptr<graphPrimitive> makePrimitive(std::int64_t i, std::int32_t x, std::int32_t y) {
  switch (i % 10) {
  case 0:
  case 1: { // a labelled pin, then a wire meeting a third one in a T
    auto pin = std::make_unique<gpPin>(x, y);
    pin->endX = x + 20;
    pin->endY = y;
    pin->text = u"R" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    return pin;
  }
  case 6: {
    auto circle = std::make_unique<gpCircle>(x, y);
    circle->radius = 8;
    circle->clipX = static_cast<std::int8_t>(i % 3 == 0 ? 50 : 0);
    return circle;
  }
  case 7: {
    auto area = std::make_unique<gpArea>();
    area->vertices = {{x, y}, {x + 12, y}, {x + 6, y + 10}};
    return area;
  }
  case 8: {
    auto text = std::make_unique<gpText>();
    text->anchorX = x;
    text->anchorY = y;
    text->text = u"C?";
    text->autoNumber = static_cast<std::uint32_t>(i);
    return text;
  }
  default: {
    auto wire = std::make_unique<gpWire>(x, y);
    wire->endX = x + (i % 2 ? 20 : 0);
    wire->endY = y + (i % 2 ? 0 : 20);
    return wire;
  }
  }
}

void fillDocument(schematic& doc, std::int64_t count) {
  const auto side = static_cast<std::int32_t>(20 * std::sqrt(static_cast<double>(count)));
  const std::int32_t cellsPerRow = side / 20;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto cell = static_cast<std::int32_t>(i % (cellsPerRow * cellsPerRow));
    auto p = makePrimitive(i, 100 + cell % cellsPerRow * 20, 100 + cell / cellsPerRow * 20);
    p->updateBounds();
    doc.primitives.push_back(std::move(p));
  }
  doc.updateConnectivity();
  qtRasterSurface scratch;
  if (drawingDevice* device = scratch.beginPicture(1, 1, {0, 0}))
    layOutLabels(doc, *device);
  scratch.endPicture();
}

std::filesystem::path outputFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "korvel-export-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void reportSize(benchmark::State& state, const std::filesystem::path& path) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_exportSvg(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  const auto path = outputFolder() / "bench.svg";
  qtRasterSurface surface;
  for (auto _ : state)
    if (!exportSvg(doc, path, {12}, surface))
      state.SkipWithError("export failed");
  reportSize(state, path);
}
BENCHMARK(BM_exportSvg)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// At 50%, so that the largest picture (about 3200 pixels square) stays within a modest memory.
void BM_exportBmp(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  const auto path = outputFolder() / "bench.bmp";
  qtRasterSurface surface;
  for (auto _ : state)
    if (!exportBmp(doc, path, {0, 12, 96, false}, surface))
      state.SkipWithError("export failed");
  reportSize(state, path);
}
BENCHMARK(BM_exportBmp)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Laying out the labels of a freshly read drawing of short wires, as dravik-cli and the exports
// do before they take bounds: one wire in ten carries a label, the others an empty one as the
// file gives it, and most ends are open.
void BM_layOutLabels(benchmark::State& state) {
  schematic doc;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    const auto x = static_cast<std::int32_t>((i * 40) % 17960);
    const auto y = static_cast<std::int32_t>((i * 40) / 17960 * 24 % 17960);
    auto wire = std::make_unique<gpWire>(x, y);
    wire->endX = x + 16;
    wire->endY = y;
    wire->text = i % 10 == 0 ? u"N" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) : u"";
    wire->updateBounds();
    doc.primitives.push_back(std::move(wire));
  }
  doc.updateConnectivity();
  qtRasterSurface scratch;
  drawingDevice* device = scratch.beginPicture(1, 1, {0, 0});
  if (!device)
    state.SkipWithError("no scratch picture");
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& p : doc.primitives)
      static_cast<gpWire&>(*p).textDirty = true;
    state.ResumeTiming();
    layOutLabels(doc, *device);
  }
  scratch.endPicture();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_layOutLabels)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  installQtPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(outputFolder());
  return 0;
}
