/*
 * Builds a repeatable drawing in a document. A primitive's index alone picks its kind, in a cycle
 * of ten, and its cell in a square grid. Connections are found and labels laid out once, after the
 * document has adopted everything.
 */
#include "sampleDocuments.h"

#include <cmath>
#include <memory>

#include "files/labelLayout.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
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
    // Twenty units is also the grid's pitch, so a wire ends where the neighbouring cell starts:
    // odd indices run right, even ones down.
    wire->endX = x + (i % 2 ? 20 : 0);
    wire->endY = y + (i % 2 ? 0 : 20);
    return wire;
  }
  }
}

} // namespace

void fillDocument(schematic& doc, std::int64_t count) {
  const auto side = static_cast<std::int32_t>(20 * std::sqrt(static_cast<double>(count)));
  const std::int32_t cellsPerRow = side / 20;
  for (std::int64_t i = 0; i < count; ++i) {
    // The row length is rounded down, so leftover indices wrap onto the first cells: 1000
    // primitives give 31 a row, and 961 to 999 share cells 0 to 38.
    const auto cell = static_cast<std::int32_t>(i % (cellsPerRow * cellsPerRow));
    auto p = makePrimitive(i, 100 + cell % cellsPerRow * 20, 100 + cell / cellsPerRow * 20);
    p->updateBounds();
    doc.adopt(std::move(p));
  }
  doc.updateConnectivity();
  qtRasterSurface scratch;
  // If no device is given, the labels are left without a layout.
  if (drawingDevice* device = scratch.beginBand(1, 1, {0, 0}, 0, 1))
    layOutLabels(doc, *device);
  scratch.endBand();
}
