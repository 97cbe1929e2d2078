#include "coreDemo.h"

#include <QPainter>

#include "model/canvas.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/primitiveDefaults.h"
#include "platform/qtPainterDevice.h"

namespace {

template <typename Segment>
std::unique_ptr<gpLineAbs> segment(int x1, int y1, int x2, int y2,
                                   const char16_t* label = nullptr) {
  auto s = std::make_unique<Segment>(x1, y1);
  if (label)
    s->text = label;
  s->endX = x2;
  s->endY = y2;
  return s;
}

} // namespace

std::vector<std::unique_ptr<graphPrimitive>> sampleSchematic() {
  std::vector<std::unique_ptr<gpLineAbs>> parts;
  // Resistor R1: a body of four lines and two pins.
  parts.push_back(segment<gpLine>(160, 90, 220, 90));
  parts.push_back(segment<gpLine>(220, 90, 220, 110));
  parts.push_back(segment<gpLine>(220, 110, 160, 110));
  parts.push_back(segment<gpLine>(160, 110, 160, 90));
  parts.push_back(segment<gpPin>(160, 100, 130, 100, u"1"));
  parts.push_back(segment<gpPin>(220, 100, 250, 100, u"R1"));
  // Capacitor C1: two thick plates and two pins.
  auto plate = segment<gpLine>(280, 170, 320, 170);
  plate->width = 4;
  parts.push_back(std::move(plate));
  plate = segment<gpLine>(280, 182, 320, 182);
  plate->width = 4;
  parts.push_back(std::move(plate));
  parts.push_back(segment<gpPin>(300, 170, 300, 140, u"C1"));
  parts.push_back(segment<gpPin>(300, 182, 300, 212, u"2"));
  // Wires: input, R1 to C1, and an output left open.
  parts.push_back(segment<gpWire>(70, 100, 130, 100, u"IN"));
  parts.push_back(segment<gpWire>(250, 100, 300, 100));
  parts.push_back(segment<gpWire>(300, 100, 300, 140));
  parts.push_back(segment<gpWire>(300, 100, 400, 100, u"OUT"));

  // How many other ends meet each end, as the connectivity pass will count them. The input's
  // begin, C1's lower pin and the output's far end stay open and show their crosses.
  const auto links = [&](std::size_t i, int begin, int end) {
    parts[i]->beginLinks = begin;
    parts[i]->endLinks = end;
  };
  links(4, 0, 1);
  links(5, 0, 1);
  links(8, 0, 1);
  links(10, 0, 1);
  links(11, 1, 2);
  links(12, 2, 1);
  links(13, 2, 0);
  parts[13]->selection = selectedWhole;

  std::vector<std::unique_ptr<graphPrimitive>> primitives;
  for (auto& p : parts)
    primitives.push_back(std::move(p));

  // A ground under C1, an output terminal, and a title.
  auto ground = std::make_unique<gpArea>();
  ground->vertices = {{288, 216}, {312, 216}, {300, 228}};
  primitives.push_back(std::move(ground));
  auto terminal = std::make_unique<gpCircle>(406, 100);
  terminal->radius = 6;
  primitives.push_back(std::move(terminal));
  auto title = std::make_unique<gpText>();
  title->anchorX = 70;
  title->anchorY = 170;
  title->textSize = 20;
  title->text = u"RC low-pass stage";
  primitives.push_back(std::move(title));
  for (auto& p : primitives)
    p->updateBounds();
  return primitives;
}

std::string sampleRecords(const std::vector<std::unique_ptr<graphPrimitive>>& primitives) {
  std::string records;
  for (const auto& p : primitives)
    p->save(records);
  return records;
}

void paintSample(QPainter& painter, std::vector<std::unique_ptr<graphPrimitive>>& primitives,
                 int scale, int originX, int originY) {
  painter.fillRect(painter.viewport(), Qt::white);
  painter.setBrush(Qt::NoBrush); // circles are outlines
  qtPainterDevice device(painter);
  canvas c(device, scale, originX, originY);
  // Selected primitives go on top, their labels in the selection colour like their lines.
  for (auto& p : primitives)
    if (p->selection == 0)
      p->draw(c);
  device.setTextColor(currentPrimitiveDefaults().selectionColor);
  for (auto& p : primitives)
    if (p->selection != 0)
      p->draw(c);
}
