#pragma once

#include <cstdint>
#include <memory>

#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "model/undo.h"

// A segment from (x1, y1) to (x2, y2) with its pen width and its bounds computed, as the tests
// build drawings.
template <typename Segment>
std::unique_ptr<Segment> makeSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2, std::int32_t width = 1) {
  auto s = std::make_unique<Segment>(x1, y1);
  s->endX = x2;
  s->endY = y2;
  s->width = width;
  s->updateBounds();
  return s;
}

// The same segment appended to a list of primitives.
template <typename Segment>
Segment& addSegment(primitiveList& list, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2, std::int32_t width = 1) {
  auto s = makeSegment<Segment>(x1, y1, x2, y2, width);
  Segment& added = *s;
  list.push_back(std::move(s));
  return added;
}

// The same segment adopted by a document, which gives it an id.
template <typename Segment>
Segment& addSegment(schematic& document, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2, std::int32_t width = 1) {
  auto s = makeSegment<Segment>(x1, y1, x2, y2, width);
  Segment& added = *s;
  document.adopt(std::move(s));
  return added;
}
