// How the SVG, BMP, PNG and PDF exports scale with the size of a drawing: documents of 10^3 to 10^5
// primitives, wires with junctions, labelled pins, lines, arcs, areas and texts, spread over a
// square that grows with the count (about 20 × 20 units per primitive). Each export includes
// writing and syncing the file, as a user's export does. Labels are laid out before timing, as
// they are in an editor that has painted the document. Beside them, the label layout itself on a
// freshly read drawing.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "files/bmpExport.h"
#include "files/labelLayout.h"
#include "files/pngExport.h"
#include "files/svgExport.h"
#include "model/gpArea.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/pdfExport.h"
#include "platform/qtPlatform.h"
#include "services/programSession.h"
#include "platform/qtRasterSurface.h"
#include "sampleDocuments.h"

namespace {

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

// The same picture as the BMP, compressed row by row.
void BM_exportPng(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  const auto path = outputFolder() / "bench.png";
  qtRasterSurface surface;
  for (auto _ : state)
    if (!exportPng(doc, path, {0, 12, 96, false}, surface))
      state.SkipWithError("export failed");
  reportSize(state, path);
}
BENCHMARK(BM_exportPng)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void BM_exportPdf(benchmark::State& state) {
  schematic doc;
  fillDocument(doc, state.range(0));
  const auto path = outputFolder() / "bench.pdf";
  for (auto _ : state)
    if (!exportPdf(doc, path, {12, false}))
      state.SkipWithError("export failed");
  reportSize(state, path);
}
BENCHMARK(BM_exportPdf)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// A drawing across the whole sheet at 100%: a picture of about 18000 pixels square, some 970 MB
// in the file. The counter is the process's peak resident memory, which must stay far below the
// picture's size: run this benchmark on its own (--benchmark_filter=Sheet) to read it.
void BM_exportBmpSheet(benchmark::State& state) {
  schematic doc;
  constexpr std::int32_t edge = 18000;
  for (const auto& [x1, y1, x2, y2] : {std::array{0, 0, edge, 0},
                                       {edge, 0, edge, edge},
                                       {edge, edge, 0, edge},
                                       {0, edge, 0, 0},
                                       {0, 0, edge, edge},
                                       {0, edge, edge, 0}}) {
    auto line = std::make_unique<gpLine>(x1, y1);
    line->endX = x2;
    line->endY = y2;
    line->updateBounds();
    doc.adopt(std::move(line));
  }
  const auto path = outputFolder() / "sheet.bmp";
  qtRasterSurface surface;
  for (auto _ : state)
    if (!exportBmp(doc, path, {1, 12, 96, false}, surface))
      state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_exportBmpSheet)->Unit(benchmark::kMillisecond);

// An area of 500,000 corners, as a damaged or generated file can hold, exported as PNG at 50% (a
// picture of some 8500 pixels square, drawn in four bands). Shape 0 is a wavy ring across the whole
// sheet, its corners a fraction of a pixel apart: each band draws only the corners near it, and the
// corners on one pixel once. Shape 1 is a zigzag from the top of the sheet to the bottom and back,
// a fraction of a pixel further right each time: the corners on one pixel column become four, and
// the rest are thinned out to what a picture can show.
void BM_exportPngManyCorners(benchmark::State& state) {
  schematic doc;
  auto area = std::make_unique<gpArea>();
  constexpr int corners = 500000;
  for (int k = 0; k < corners; ++k) {
    if (state.range(0) == 0) {
      const double angle = 2 * 3.141592653589793 * k / corners;
      const double radius = 8400 + 80 * std::sin(400 * angle) + (k % 2) * 3;
      area->vertices.push_back({static_cast<std::int32_t>(9000 + radius * std::cos(angle)),
                                static_cast<std::int32_t>(9000 + radius * std::sin(angle))});
    } else {
      area->vertices.push_back({1000 + k / 32, k % 2 == 0 ? 1000 : 17000});
    }
  }
  area->updateBounds();
  doc.adopt(std::move(area));
  const auto path = outputFolder() / "corners.png";
  qtRasterSurface surface;
  for (auto _ : state)
    if (!exportPng(doc, path, {0, 12, 96, false}, surface))
      state.SkipWithError("export failed");
  state.SetItemsProcessed(state.iterations() * corners);
}
BENCHMARK(BM_exportPngManyCorners)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A one-letter text of size 2^31 - 1, as in a 70-byte damaged file, exported as PNG at 50%: it is
// drawn no taller than the sheet, so the picture stays some 9000 pixels high.
void BM_exportPngHugeText(benchmark::State& state) {
  schematic doc;
  auto text = std::make_unique<gpText>();
  text->text = u"W";
  text->textSize = INT32_MAX;
  doc.adopt(std::move(text));
  const auto path = outputFolder() / "text.png";
  qtRasterSurface surface;
  for (auto _ : state)
    if (!exportPng(doc, path, {0, 12, 96, false}, surface))
      state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_exportPngHugeText)->Unit(benchmark::kMillisecond);

// Laying out a label of 16 million characters, as a 16 MB file gives it: only its first page is
// measured, so the memory it takes stays near the label's own two bytes a character. The counter
// is the process's peak resident memory: run it on its own (--benchmark_filter=LongLabel).
void BM_layOutLongLabel(benchmark::State& state) {
  schematic doc;
  auto text = std::make_unique<gpText>();
  text->text = std::u16string(16 * 1024 * 1024, u'x');
  doc.adopt(std::move(text));
  qtRasterSurface scratch;
  drawingDevice* device = scratch.beginBand(1, 1, {0, 0}, 0, 1);
  if (!device)
    state.SkipWithError("no scratch picture");
  for (auto _ : state) {
    static_cast<gpText&>(*doc.primitives.front()).textDirty = true;
    layOutLabels(doc, *device);
  }
  scratch.endBand();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_layOutLongLabel)->Unit(benchmark::kMillisecond);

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
    doc.adopt(std::move(wire));
  }
  doc.updateConnectivity();
  qtRasterSurface scratch;
  drawingDevice* device = scratch.beginBand(1, 1, {0, 0}, 0, 1);
  if (!device)
    state.SkipWithError("no scratch picture");
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& p : doc.primitives)
      static_cast<gpWire&>(*p).textDirty = true;
    state.ResumeTiming();
    layOutLabels(doc, *device);
  }
  scratch.endBand();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_layOutLabels)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qtPlatform platform;
  programSession session;
  platform.serve(session);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(outputFolder());
  return 0;
}
