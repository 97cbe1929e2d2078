// How the segment kinds scale with the size of a drawing: painting through the QPainter device
// (labels measured on the first paint, then cached), hit testing every segment, and writing the
// native records.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "model/canvas.h"
#include "model/gpLineAbs.h"
#include "platform/qtPainterDevice.h"
#include "platform/qtPlatform.h"

namespace {

// A grid of short wires and pins with labels, spread over the drawing space.
std::vector<std::unique_ptr<gpLineAbs>> makeSegments(std::int64_t count) {
  std::vector<std::unique_ptr<gpLineAbs>> segments;
  segments.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int32_t x = static_cast<std::int32_t>((i * 37) % 17000);
    const std::int32_t y = static_cast<std::int32_t>((i * 53) % 17000);
    std::unique_ptr<gpLineAbs> s;
    if (i % 4 == 0) {
      s = std::make_unique<gpPin>(x, y);
      s->text = u"R" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    } else {
      s = std::make_unique<gpWire>(x, y);
    }
    s->endX = x + (i % 2 ? 64 : 0);
    s->endY = y + (i % 2 ? 0 : 48);
    s->beginLinks = static_cast<std::int32_t>(i % 3);
    s->updateBounds();
    segments.push_back(std::move(s));
  }
  return segments;
}

void paint(std::vector<std::unique_ptr<gpLineAbs>>& segments, QImage& image) {
  QPainter painter(&image);
  qtPainterDevice device(painter);
  canvas c(device, 32, 0, 0); // the whole drawing space on a 2250-pixel picture
  for (auto& s : segments)
    s->draw(c);
}

void BM_paintSegments(benchmark::State& state) {
  auto segments = makeSegments(state.range(0));
  QImage image(2250, 2250, QImage::Format_RGB32);
  paint(segments, image); // first paint lays the labels out
  for (auto _ : state) {
    image.fill(Qt::white);
    paint(segments, image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_paintSegments)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

void BM_hitTestSegments(benchmark::State& state) {
  auto segments = makeSegments(state.range(0));
  for (auto _ : state) {
    int hits = 0;
    for (auto& s : segments)
      hits += s->hitTest(9000, 9000, 11);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_hitTestSegments)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_saveSegments(benchmark::State& state) {
  auto segments = makeSegments(state.range(0));
  for (auto _ : state) {
    std::string out;
    for (auto& s : segments)
      s->save(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_saveSegments)->RangeMultiplier(10)->Range(1000, 1000000);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  installQtPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
