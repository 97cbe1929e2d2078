#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "model/schematic.h"
#include "model/visitPrimitive.h"

namespace snapshotDetail {

inline std::string numbers(std::initializer_list<std::int64_t> values) {
  std::string text;
  for (std::int64_t v : values)
    text += ' ' + std::to_string(v);
  return text;
}

inline std::string fieldsOf(const gpLineAbs& s) {
  return numbers({s.endX, s.endY, s.width, s.reserved});
}
inline std::string fieldsOf(const gpCircle& c) {
  return numbers({c.radius, c.width, c.clipX, c.clipY});
}
inline std::string fieldsOf(const gpText& t) {
  return numbers({t.textSize, t.textAngle, t.textAlign, t.autoNumber});
}
inline std::string fieldsOf(const gpArea& a) {
  std::string text;
  for (const docPoint& v : a.vertices)
    text += numbers({v.x, v.y});
  return text;
}

} // namespace snapshotDetail

// What a document holds, primitive by primitive in drawing order: id, kind, group, colour, anchor
// and the fields of the primitive's own class, label included. Two documents with equal snapshots
// draw, save and undo the same.
inline std::vector<std::u16string> documentSnapshot(const schematic& document) {
  std::vector<std::u16string> snapshot;
  for (const auto& p : document.primitives) {
    const std::string head = std::to_string(p->id()) + ' ' + p->kind +
                             snapshotDetail::numbers({p->group, p->color, p->anchorX, p->anchorY});
    std::u16string line(head.begin(), head.end());
    visitPrimitive(*p, [&line](const auto& concrete) {
      const std::string fields = snapshotDetail::fieldsOf(concrete);
      line.append(fields.begin(), fields.end());
      if constexpr (std::is_base_of_v<gpHaveText, std::decay_t<decltype(concrete)>>)
        line += concrete.text ? u" :" + *concrete.text : u" -";
    });
    snapshot.push_back(std::move(line));
  }
  return snapshot;
}
