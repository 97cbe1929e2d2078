// How the primitives scale with the size of a drawing: painting a mixed drawing through the
// QPainter device (labels measured on the first paint, then cached), hit testing every primitive,
// and writing the native records.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "files/schRecords.h"
#include "model/canvas.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "platform/qtPainterDevice.h"
#include "platform/qtPlatform.h"
#include "services/programSession.h"

namespace {

std::unique_ptr<graphPrimitive> makeSegment(std::int64_t i, std::int32_t x, std::int32_t y) {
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
  return s;
}

// A drawing as symbols make them: mostly wires and pins with labels, then lines, circles and
// arcs, filled areas and texts, spread over the drawing space.
std::vector<std::unique_ptr<graphPrimitive>> makeDrawing(std::int64_t count) {
  std::vector<std::unique_ptr<graphPrimitive>> drawing;
  drawing.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const auto x = static_cast<std::int32_t>((i * 37) % 17000);
    const auto y = static_cast<std::int32_t>((i * 53) % 17000);
    std::unique_ptr<graphPrimitive> p;
    switch (i % 10) {
    case 6: {
      auto c = std::make_unique<gpCircle>(x, y);
      c->radius = 12;
      c->clipX = static_cast<std::int8_t>(i % 3 == 0 ? 50 : 0);
      p = std::move(c);
      break;
    }
    case 7: {
      auto a = std::make_unique<gpArea>(x, y);
      a->dragTo(x + 16, y + 16);
      p = std::move(a);
      break;
    }
    case 8: {
      auto t = std::make_unique<gpText>();
      t->anchorX = x;
      t->anchorY = y;
      t->text = u"C?";
      t->autoNumber = static_cast<std::uint32_t>(i);
      p = std::move(t);
      break;
    }
    default:
      p = makeSegment(i, x, y);
      break;
    }
    p->updateBounds();
    drawing.push_back(std::move(p));
  }
  return drawing;
}

void paint(std::vector<std::unique_ptr<graphPrimitive>>& drawing, QImage& image) {
  QPainter painter(&image);
  qtPainterDevice device(painter);
  canvas c(device, 32, 0, 0);    // the whole drawing space on a 2250-pixel picture
  painter.setBrush(Qt::NoBrush); // circles are outlines
  for (auto& p : drawing)
    p->draw(c);
}

void BM_paintDrawing(benchmark::State& state) {
  auto drawing = makeDrawing(state.range(0));
  QImage image(2250, 2250, QImage::Format_RGB32);
  paint(drawing, image); // first paint lays the labels out
  for (auto _ : state) {
    image.fill(Qt::white);
    paint(drawing, image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_paintDrawing)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void BM_hitTestPrimitives(benchmark::State& state) {
  auto drawing = makeDrawing(state.range(0));
  for (auto _ : state) {
    int hits = 0;
    for (auto& p : drawing)
      hits += p->hitTest(9000, 9000, 11);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_hitTestPrimitives)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_savePrimitives(benchmark::State& state) {
  auto drawing = makeDrawing(state.range(0));
  for (auto _ : state) {
    std::string out;
    for (auto& p : drawing)
      appendSchRecord(out, *p);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_savePrimitives)->RangeMultiplier(10)->Range(1000, 1000000);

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
  return 0;
}
