// Primitives of every kind with any field values a damaged file can give them (coordinates,
// widths, radii, cuts, sizes and angles anywhere in their range, any label bytes, any selection
// byte, up to 200 vertices) go through every operation: bounds,
// drawing at any scale, hit tests, every apply letter, the record and the SVG element. Nothing may
// crash or trip the sanitizers.

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "files/labelEncoding.h"
#include "files/schRecords.h"
#include "files/svgElements.h"
#include "model/canvas.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "support/nullDevice.h"

namespace {

// The text goes through decodeLabel, so it is drawn as the bytes a file would hold, at most 300 of
// them. When the bool is false, the text stays as the constructor left it, which keeps primitives
// without a drawn label in the mix.
void fillLabel(FuzzedDataProvider& data, gpHaveText& label) {
  label.textSize = data.ConsumeIntegral<std::int32_t>();
  label.textAngle = data.ConsumeIntegral<std::int32_t>();
  label.textAlign = data.ConsumeIntegral<std::uint8_t>();
  if (data.ConsumeBool())
    label.text = decodeLabel(data.ConsumeRandomLengthString(300));
}

std::unique_ptr<graphPrimitive> makeSegment(FuzzedDataProvider& data, std::int32_t x,
                                            std::int32_t y) {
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
  // The end is drawn independently of the start, so zero lengths and spans wider than 32 bits both
  // occur: from -2147483648 to 2147483647 is 4294967295 units, more than a std::int32_t can hold.
  s->endX = data.ConsumeIntegral<std::int32_t>();
  s->endY = data.ConsumeIntegral<std::int32_t>();
  s->width = data.ConsumeIntegral<std::int32_t>();
  fillLabel(data, *s);
  return s;
}

std::unique_ptr<graphPrimitive> makeCircle(FuzzedDataProvider& data, std::int32_t x,
                                           std::int32_t y) {
  auto c = std::make_unique<gpCircle>(x, y);
  c->radius = data.ConsumeIntegral<std::int32_t>();
  c->width = data.ConsumeIntegral<std::int32_t>();
  c->clipX = data.ConsumeIntegral<std::int8_t>();
  c->clipY = data.ConsumeIntegral<std::int8_t>();
  return c;
}

std::unique_ptr<graphPrimitive> makeText(FuzzedDataProvider& data, std::int32_t x, std::int32_t y) {
  auto t = std::make_unique<gpText>();
  t->anchorX = x;
  t->anchorY = y;
  t->autoNumber = data.ConsumeIntegral<std::uint32_t>();
  fillLabel(data, *t);
  return t;
}

std::unique_ptr<graphPrimitive> makeArea(FuzzedDataProvider& data, std::int32_t x, std::int32_t y) {
  auto a = std::make_unique<gpArea>(x, y);
  // There is at least one vertex, so an area with none is not tried here. The loop then overwrites
  // each vertex, including whatever the constructor stored, and the braces fix the order: x is
  // taken from the input before y.
  a->vertices.resize(data.ConsumeIntegralInRange<std::size_t>(1, 200));
  for (docPoint& v : a->vertices)
    v = {data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>()};
  return a;
}

std::unique_ptr<graphPrimitive> makePrimitive(FuzzedDataProvider& data) {
  const auto x = data.ConsumeIntegral<std::int32_t>();
  const auto y = data.ConsumeIntegral<std::int32_t>();
  std::unique_ptr<graphPrimitive> p;
  switch (data.ConsumeIntegralInRange(0, 3)) {
  case 0:
    p = makeSegment(data, x, y);
    break;
  case 1:
    p = makeCircle(data, x, y);
    break;
  case 2:
    p = makeText(data, x, y);
    break;
  default:
    p = makeArea(data, x, y);
    break;
  }
  p->selection = data.ConsumeIntegral<std::uint8_t>();
  p->group = data.ConsumeIntegral<std::uint32_t>();
  // The fields were written directly, so the bounds are computed last, once position, sizes and
  // label have their final values.
  p->updateBounds();
  return p;
}

} // namespace

// One primitive lives through the run, so each operation meets the state the earlier ones left.
// Empty input works too: an exhausted provider returns the lowest value of each range, which gives
// a gpLine with both ends at -2147483648 and no label drawn, and the loop is not entered.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  auto primitive = makePrimitive(data);
  nullDevice device;
  // Choosing the operation takes a byte of input, so the loop ends whatever the cases consume.
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 4)) {
    case 0: {
      canvas c(device, data.ConsumeIntegral<int>(), data.ConsumeIntegral<std::int32_t>(),
               data.ConsumeIntegral<std::int32_t>());
      primitive->draw(c);
      break;
    }
    case 1:
      primitive->hitTest(data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>(),
                         data.ConsumeIntegralInRange(0, 1000));
      break;
    case 2:
      primitive->apply(data.PickValueInArray({'M', 'H', 'V', 'L', 'R', 'B', 'S', 'C', 'x'}),
                       data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>());
      break;
    case 3:
      primitive->dragTo(data.ConsumeIntegral<std::int32_t>(), data.ConsumeIntegral<std::int32_t>());
      break;
    default: {
      std::string record;
      appendSchRecord(record, *primitive);
      std::u16string svg;
      const auto dx = data.ConsumeIntegral<std::int32_t>();
      const auto dy = data.ConsumeIntegral<std::int32_t>();
      appendSvgElement(svg, *primitive, dx, dy);
      // Only segments have these marks; for circles, texts and areas the cast gives null and the
      // step is skipped.
      if (auto* segment = dynamic_cast<gpLineAbs*>(primitive.get()))
        appendSegmentMarks(svg, *segment, 0x005858FF, 0, dx, dy);
      // clone runs before the old primitive is destroyed, and later passes work on the copy, so a
      // copy that still pointed into its original could be caught by the sanitizers.
      primitive = primitive->clone();
      break;
    }
    }
  }
  return 0;
}
