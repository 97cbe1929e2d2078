#pragma once

#include <string>
#include <vector>

#include "model/schematic.h"

// What a document holds, primitive by primitive in drawing order: id, kind, group and the
// primitive's own SVG element, which carries its geometry and colour. Two documents with equal
// snapshots draw and undo the same.
inline std::vector<std::u16string> documentSnapshot(const schematic& document) {
  std::vector<std::u16string> snapshot;
  for (const auto& p : document.primitives) {
    const std::string head =
        std::to_string(p->id) + ' ' + p->kind + ' ' + std::to_string(p->group) + ' ';
    std::u16string line(head.begin(), head.end());
    p->writeSvg(line, 0, 0);
    snapshot.push_back(std::move(line));
  }
  return snapshot;
}
