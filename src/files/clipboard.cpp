/*
 * Copies the selected primitives into a new document, and merges one document's primitives into
 * another. Both work on clones, so the source stays as it was. A merge first works out one offset
 * and one group shift, then applies them to each clone before appending it under a single command.
 */
#include "clipboard.h"

#include <algorithm>

#include "model/graphPrimitive.h"
#include "model/schematic.h"

namespace {

constexpr std::int32_t noSourceGroup = 999999999;

// How far the source's groups move so that they follow the document's without mixing.
std::int32_t groupShift(const schematic& document, const schematic& source) {
  std::int32_t largest = 0;
  for (const auto& p : document.primitives)
    largest = std::max(largest, static_cast<std::int32_t>(p->group));
  std::int32_t smallest = noSourceGroup;
  for (const auto& p : source.primitives)
    if (p->group != 0)
      smallest = std::min(smallest, static_cast<std::int32_t>(p->group));
  // With 7 the document's largest group and 3 the source's smallest, the shift is 5: source groups
  // 3 and 4 become 8 and 9. A source without groups gives a meaningless shift that mergeFrom
  // applies to no clone.
  return largest - smallest + 1;
}

} // namespace

std::unique_ptr<schematic> copySelection(const schematic& document) {
  auto copy = std::make_unique<schematic>();
  copy->fileName = u"clipboard";
  for (const auto& p : document.primitives)
    if (p->selection != 0)
      copy->adopt(p->clone());
  return copy;
}

void mergeFrom(schematic& document, const schematic& source, const mergeView& view,
               editKind kind) {
  document.selectNone();
  const auto b = source.documentBounds(false);
  if (!b || view.zoom <= 0)
    return;
  const std::int64_t g = document.gridSize;
  // Half the view in document units: 800 pixels at zoom 512 give 800 × 128 / 512 = 200.
  const std::int64_t halfWidth = std::int64_t{view.viewWidth} * 128 / view.zoom;
  const std::int64_t halfHeight = std::int64_t{view.viewHeight} * 128 / view.zoom;
  // Whole grid steps keep points that were on the grid on it. With halfWidth 200, bounds 40 to
  // 100, origin 0 and grid 8: 200 - 30 - 40 = 130, cut to 128.
  const auto dx = static_cast<std::int32_t>(
      (halfWidth - (std::int64_t{b->right} - b->left) / 2 - b->left + view.originX) / g * g);
  const auto dy = static_cast<std::int32_t>(
      (halfHeight - (std::int64_t{b->bottom} - b->top) / 2 - b->top + view.originY) / g * g);
  const std::int32_t shift = groupShift(document, source);
  editCommand command(kind);
  // With room made first, only a clone can run out of memory, and what was merged before it is
  // still one undoable step.
  command.records.reserve(source.primitives.size());
  document.primitives.reserve(document.primitives.size() + source.primitives.size());
  try {
    for (const auto& p : source.primitives) {
      auto clone = p->clone();
      if (clone->group != 0)
        clone->group = static_cast<std::uint32_t>(static_cast<std::int32_t>(clone->group) + shift);
      clone->selection = selectedWhole;
      clone->apply('M', dx, dy);
      document.appendRecorded(command, std::move(clone));
    }
  } catch (...) {
    document.commit(std::move(command));
    throw;
  }
  document.numberTexts();
  document.commit(std::move(command));
}
