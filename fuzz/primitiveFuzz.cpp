// Primitives with any field values a damaged file can give them (coordinates, widths and label
// angles anywhere in the 32-bit range, any label bytes) go through every operation: bounds,
// drawing at any scale, hit tests, every apply letter, the record and the SVG element. Nothing may
// crash or trip the sanitizers.

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "model/canvas.h"
#include "model/gpLineAbs.h"
#include "model/labelEncoding.h"

namespace {

// Measures text as the real devices roughly do and draws nothing.
class nullDevice : public drawingDevice {
public:
  const penObject* selectPen(const penObject* p) override { return std::exchange(pen_, p); }
  const fontObject* selectFont(const fontObject* f) override { return std::exchange(font_, f); }
  const brushObject* selectBrush(const brushObject* b) override { return std::exchange(brush_, b); }
  void moveTo(devicePoint) override {}
  void lineTo(devicePoint) override {}
  void setPixel(devicePoint, colorRef) override {}
  void rectangle(const deviceRect&) override {}
  void ellipse(const deviceRect&) override {}
  void polygon(std::span<const devicePoint>) override {}
  void textOut(devicePoint, std::u16string_view) override {}
  textExtent measureText(std::u16string_view text) override {
    const int height = font_ ? font_->height : 1;
    return {static_cast<int>(text.size()) * (height / 2 + 1), height};
  }
  void setClip(const std::optional<deviceRect>&) override {}
  void setTextColor(colorRef) override {}

private:
  const penObject* pen_ = nullptr;
  const fontObject* font_ = nullptr;
  const brushObject* brush_ = nullptr;
};

std::unique_ptr<gpLineAbs> makeSegment(FuzzedDataProvider& data) {
  const auto x = data.ConsumeIntegral<std::int32_t>();
  const auto y = data.ConsumeIntegral<std::int32_t>();
  std::unique_ptr<gpLineAbs> s;
  switch (data.ConsumeIntegralInRange(0, 2)) {
  case 0:
    s = std::make_unique<gpLine>(x, y);
    break;
  case 1:
    s = std::make_unique<gpWire>(x, y);
    break;
  default:
    s = std::make_unique<gpPin>(x, y);
    break;
  }
  s->endX = data.ConsumeIntegral<std::int32_t>();
  s->endY = data.ConsumeIntegral<std::int32_t>();
  s->width = data.ConsumeIntegral<std::int32_t>();
  s->textSize = data.ConsumeIntegral<std::int32_t>();
  s->textAngle = data.ConsumeIntegral<std::int32_t>();
  s->textAlign = data.ConsumeIntegral<std::uint8_t>();
  if (data.ConsumeBool())
    s->text = decodeLabel(data.ConsumeRandomLengthString(300));
  s->updateBounds();
  return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  auto segment = makeSegment(data);
  nullDevice device;
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 4)) {
    case 0: {
      canvas c(device, data.ConsumeIntegral<int>(), data.ConsumeIntegral<std::int32_t>(),
               data.ConsumeIntegral<std::int32_t>());
      segment->draw(c);
      break;
    }
    case 1:
      segment->hitTest(data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>(),
                       data.ConsumeIntegralInRange(0, 1000));
      break;
    case 2:
      segment->apply(data.PickValueInArray({'M', 'H', 'V', 'L', 'R', 'B', 'S', 'C', 'x'}),
                     data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>());
      break;
    case 3:
      segment->dragTo(data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>());
      break;
    default: {
      std::string record;
      segment->save(record);
      std::u16string svg;
      segment->writeSvg(svg, data.ConsumeIntegral<std::int32_t>(),
                        data.ConsumeIntegral<std::int32_t>());
      segment = std::unique_ptr<gpLineAbs>(static_cast<gpLineAbs*>(segment->clone().release()));
      break;
    }
    }
  }
  return 0;
}
