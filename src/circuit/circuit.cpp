/*
 * Turns a drawing's flat list of primitives into parts, nets and power symbols. readCircuit first
 * joins wires and pins by position, using disjointSets over record indices, then sorts the groups
 * into parts, power symbols and strays, then joins sets again by name. Nets are numbered, and the
 * pins given their net index, after the last join, because a join can turn a root into an ordinary
 * member. partGroupAt runs the same reading to tell whether a tapped group is a part.
 */
#include "circuit.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "model/textNumbering.h"

namespace {

// Union-find over record indices. The lower root always wins a join, so the root of a set is its
// earliest record.
class disjointSets {
public:
  explicit disjointSets(std::size_t size) : parent_(size) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }
  std::size_t root(std::size_t i) {
    // Each step hangs i on its grandparent, which shortens later walks without changing any root.
    while (parent_[i] != i)
      i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void join(std::size_t a, std::size_t b) {
    a = root(a);
    b = root(b);
    if (a != b)
      parent_[std::max(a, b)] = std::min(a, b);
  }

private:
  std::vector<std::size_t> parent_;
};

using pointKey = std::pair<std::int32_t, std::int32_t>;

// Null for anything but a wire ('w') or a pin ('p'). The kind is all that is checked before the
// cast.
const gpLineAbs* segmentAt(const schematic& document, std::size_t i) {
  const auto& p = *document.primitives[i];
  return p.kind == 'w' || p.kind == 'p' ? static_cast<const gpLineAbs*>(&p) : nullptr;
}

// Whether (x, y) lies inside the wire: within its extent, not one of its ends, and for a slanted
// wire on its line as the connectivity pass computes it (with truncation).
bool insideWire(const gpLineAbs& w, std::int32_t x, std::int32_t y) {
  // Widened to 64 bits because the product of two 32-bit differences below could overflow.
  const std::int64_t x1 = w.anchorX, y1 = w.anchorY, x2 = w.endX, y2 = w.endY;
  if (x < std::min(x1, x2) || x > std::max(x1, x2) || y < std::min(y1, y2) || y > std::max(y1, y2))
    return false;
  if ((x == x1 && y == y1) || (x == x2 && y == y2))
    return false;
  // The test for a vertical wire comes first and keeps x2 - x1 from being a zero divisor; the
  // extent check has already placed y. On a wire from (0, 0) to (10, 3), x = 5 gives 15 / 10 = 1,
  // so (5, 1) counts as on the wire.
  return x1 == x2 || y == y1 + ((y2 - y1) * (x - x1)) / (x2 - x1);
}

std::u16string upper(const std::u16string& text) {
  std::u16string result = text;
  for (char16_t& c : result)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  return result;
}

std::u16string decimal(std::uint32_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

struct groupMembers {
  std::vector<std::size_t> pins;
  std::vector<std::size_t> texts;
};

} // namespace

std::optional<std::uint32_t> partGroupAt(schematic& document, docPoint p) {
  // The groups hit, topmost first; the circuit is read only when a group was hit.
  std::vector<std::uint32_t> hitGroups;
  const std::int64_t t = document.tolerance();
  for (auto it = document.primitives.rbegin(); it != document.primitives.rend(); ++it) {
    graphPrimitive& primitive = **it;
    // Group 0 means no group, and a group already hit needs no second test.
    if (primitive.group == 0 || std::ranges::find(hitGroups, primitive.group) != hitGroups.end())
      continue;
    // The bounds, widened by the tolerance, spare distant primitives the full hit test.
    const docRect r = *primitive.getBounds(false);
    if (p.x < r.left - t || p.x > r.right + t || p.y < r.top - t || p.y > r.bottom + t)
      continue;
    // The hit test marks what it picks as selected: the mark is put back as it was.
    const std::uint8_t selection = primitive.selection;
    const bool hit = primitive.hitTest(p.x, p.y, static_cast<int>(t));
    primitive.selection = selection;
    if (hit)
      hitGroups.push_back(primitive.group);
  }
  if (hitGroups.empty())
    return std::nullopt;
  std::set<std::uint32_t> partGroups;
  for (const circuitPart& part : readCircuit(document).parts)
    partGroups.insert(part.group);
  // A hit group that is no part, such as a power symbol, is passed over, so a part beneath it can
  // still be picked.
  for (std::uint32_t group : hitGroups)
    if (partGroups.contains(group))
      return group;
  return std::nullopt;
}

// Compares the whole name, so AGND is an ordinary net.
bool isGroundName(const std::u16string& name) {
  const std::u16string key = upper(name);
  return key == u"GND" || key == u"0" || key == u"CHASSIS";
}

// Power symbols and stray groups come out in ascending group number, since the group map is walked
// in that order; parts are sorted into record order.
circuit readCircuit(const schematic& document) {
  const auto& list = document.primitives;
  disjointSets sets(list.size());

  // Ends at one point join; so does an end resting inside a wire.
  std::map<pointKey, std::size_t> endsAt;
  // The first item to end at a point stands for that point, and later arrivals join it.
  const auto joinEnd = [&](std::size_t i, std::int32_t x, std::int32_t y) {
    const auto [at, added] = endsAt.try_emplace({x, y}, i);
    if (!added)
      sets.join(i, at->second);
  };
  // Wires are filed by their row or column, so an end is tested against the few that could hold
  // it; slanted wires are tested against every end.
  std::map<std::int32_t, std::vector<std::size_t>> rows, columns;
  std::vector<std::size_t> slanted;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const gpLineAbs* s = segmentAt(document, i);
    if (!s)
      continue;
    // A wire connects at both ends, a pin at its outer end alone: its anchor is never entered as a
    // connection point.
    if (s->kind == 'w') {
      joinEnd(i, s->anchorX, s->anchorY);
      sets.join(i, i);
      if (s->anchorY == s->endY)
        rows[s->anchorY].push_back(i);
      else if (s->anchorX == s->endX)
        columns[s->anchorX].push_back(i);
      else
        slanted.push_back(i);
    }
    joinEnd(i, s->endX, s->endY);
  }
  // Ends alone are tested against wires, so two wires that merely cross stay separate. One item
  // per point is enough, as the others ending there have already joined it.
  for (const auto& entry : endsAt) {
    const std::int32_t x = entry.first.first, y = entry.first.second;
    const std::size_t item = entry.second;
    const auto tryWires = [&](const std::vector<std::size_t>& wires) {
      for (std::size_t w : wires)
        if (insideWire(*segmentAt(document, w), x, y))
          sets.join(item, w);
    };
    if (const auto row = rows.find(y); row != rows.end())
      tryWires(row->second);
    if (const auto column = columns.find(x); column != columns.end())
      tryWires(column->second);
    tryWires(slanted);
  }

  // Groups: parts, power symbols and the rest.
  std::map<std::uint32_t, groupMembers> groups;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& p = *list[i];
    if (p.group == 0)
      continue;
    if (p.kind == 'p')
      groups[p.group].pins.push_back(i);
    else if (p.kind == 't')
      groups[p.group].texts.push_back(i);
  }

  circuit result;
  // A part held back until nets exist. pinItems[k] is the record index of part.pins[k], and the
  // two must stay in step for the last loops.
  struct pendingPart {
    std::size_t designatorIndex;
    circuitPart part;
    std::vector<std::size_t> pinItems;
  };
  std::vector<pendingPart> pending;
  struct pendingPower {
    powerSymbol symbol;
    std::size_t pinItem;
    std::size_t nameIndex;
  };
  std::vector<pendingPower> powers;
  for (const auto& [group, members] : groups) {
    if (members.pins.empty())
      continue;
    const auto textOf = [&](std::size_t i) -> const gpText& {
      return static_cast<const gpText&>(*list[i]);
    };
    std::optional<std::size_t> designatorAt;
    std::optional<designatorText> designator;
    for (std::size_t k = 0; k < members.texts.size() && !designator; ++k)
      if (const auto& t = textOf(members.texts[k]); t.text)
        if ((designator = readDesignator(*t.text)))
          designatorAt = k;
    if (designator) {
      pendingPart entry{members.texts[*designatorAt], {}, members.pins};
      circuitPart& part = entry.part;
      const gpText& d = textOf(members.texts[*designatorAt]);
      part.group = group;
      part.designatorId = d.id();
      part.prefix = designator->prefix;
      // A number of 0 does not settle it, so the last character decides whether the text still
      // awaits a number.
      part.numbered = designator->number != 0 || d.text->back() != u'?';
      // R12 keeps its own digits, R? with automatic number 3 reads R3, and R? without one stays
      // R?.
      part.designator = part.prefix + (part.numbered ? d.text->substr(part.prefix.size())
                                       : d.autoNumber != 0 ? decimal(d.autoNumber)
                                                           : std::u16string(u"?"));
      part.place = {d.anchorX, d.anchorY};
      for (std::size_t k = 0; k < members.texts.size(); ++k) {
        if (k == *designatorAt)
          continue;
        const gpText& t = textOf(members.texts[k]);
        // Texts recorded before the designator become notes even when no value follows.
        if (k > *designatorAt && !part.valueId) {
          part.valueId = t.id();
          part.value = t.text.value_or(std::u16string{});
        } else {
          part.noteIds.push_back(t.id());
        }
      }
      for (std::size_t k = 0; k < members.pins.size(); ++k) {
        const auto& pin = static_cast<const gpLineAbs&>(*list[members.pins[k]]);
        const std::u16string label = pin.text.value_or(std::u16string{});
        // The place counts labelled pins too, so an unlabelled second pin is 2 whatever the first
        // is called. The net index 0 is a placeholder until the nets are numbered.
        part.pins.push_back({pin.id(), label.empty() ? decimal(static_cast<std::uint32_t>(k + 1))
                                                     : label,
                             {pin.endX, pin.endY}, 0});
      }
      pending.push_back(std::move(entry));
      continue;
    }
    std::optional<std::size_t> nameAt;
    for (std::size_t i : members.texts)
      if (const auto& t = textOf(i).text;
          t && !t->empty() && t->find(u'?') == std::u16string::npos) {
        nameAt = i;
        break;
      }
    if (members.pins.size() == 1 && nameAt) {
      const auto& pin = static_cast<const gpLineAbs&>(*list[members.pins.front()]);
      powers.push_back({{group, *textOf(*nameAt).text, 0, {pin.endX, pin.endY}},
                        members.pins.front(), *nameAt});
      continue;
    }
    const auto& first = static_cast<const gpLineAbs&>(*list[members.pins.front()]);
    result.strayGroups.push_back({group, {first.endX, first.endY}});
  }
  // The group map delivered parts by group number; sorting by designator record fixes the final
  // part indices that net.pins refers to.
  std::sort(pending.begin(), pending.end(),
            [](const auto& a, const auto& b) { return a.designatorIndex < b.designatorIndex; });

  // Names: wire labels and power symbols, each at its record's place; nets of one name join.
  std::vector<std::pair<std::size_t, std::u16string>> namings; // (item, name), record order
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->kind == 'w')
      if (const auto& label = static_cast<const gpLineAbs&>(*list[i]).text;
          label && !label->empty())
        namings.emplace_back(i, *label);
  for (const auto& p : powers)
    namings.emplace_back(p.pinItem, p.symbol.name);
  // Puts power symbols, gathered in group order, among the wire labels by record. This order
  // decides which of several names a net goes by.
  std::stable_sort(namings.begin(), namings.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::map<std::u16string, std::size_t> itemOfName;
  for (const auto& [item, name] : namings) {
    // Names are never empty, so the empty key stands for ground.
    const std::u16string key = isGroundName(name) ? std::u16string() : name;
    // Apart from ground, names match case and all: vcc and VCC remain two nets here.
    const auto [known, added] = itemOfName.try_emplace(key, item);
    if (!added)
      sets.join(item, known->second);
  }

  // The nets that reach a pin, in the order of their first end.
  std::set<std::size_t> listedRoots;
  // No sets are joined from here on, so roots can serve as map keys.
  for (const auto& p : pending)
    for (std::size_t item : p.pinItems)
      listedRoots.insert(sets.root(item));
  for (const auto& p : powers)
    listedRoots.insert(sets.root(p.pinItem));
  std::map<std::size_t, std::size_t> netOfRoot;
  // Walks all wires and pins, not just the listed pins, so a net takes its index and place from
  // its earliest record.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const gpLineAbs* s = segmentAt(document, i);
    if (!s || !listedRoots.contains(sets.root(i)) || netOfRoot.contains(sets.root(i)))
      continue;
    netOfRoot[sets.root(i)] = result.nets.size();
    circuitNet net;
    net.place = s->kind == 'w' ? docPoint{s->anchorX, s->anchorY} : docPoint{s->endX, s->endY};
    result.nets.push_back(std::move(net));
  }
  std::set<std::u16string> usedNames;
  for (const auto& [item, name] : namings) {
    const auto found = netOfRoot.find(sets.root(item));
    // Kept in upper case and also for nets that are not listed, so a wire labelled n1 anywhere
    // makes the generated names start at N2.
    usedNames.insert(upper(name));
    if (found == netOfRoot.end())
      continue;
    circuitNet& net = result.nets[found->second];
    if (std::find(net.names.begin(), net.names.end(), name) == net.names.end())
      net.names.push_back(name);
    // One ground name is enough: a net labelled both VCC and GND becomes node 0.
    net.ground = net.ground || isGroundName(name);
  }
  std::uint32_t counter = 0;
  for (circuitNet& net : result.nets) {
    if (net.ground) {
      net.name = u"0";
    } else if (!net.names.empty()) {
      net.name = net.names.front();
    } else {
      do
        net.name = u"N" + decimal(++counter);
      while (usedNames.contains(net.name));
    }
  }

  for (auto& p : pending) {
    const std::size_t partIndex = result.parts.size();
    for (std::size_t k = 0; k < p.pinItems.size(); ++k) {
      // The lookup cannot fail: the roots of these pins were put in listedRoots, and the walk over
      // the records gave each listed root a net.
      const std::size_t net = netOfRoot.at(sets.root(p.pinItems[k]));
      p.part.pins[k].net = net;
      result.nets[net].pins.emplace_back(partIndex, k);
    }
    result.parts.push_back(std::move(p.part));
  }
  for (auto& p : powers) {
    p.symbol.net = netOfRoot.at(sets.root(p.pinItem));
    result.powerSymbols.push_back(std::move(p.symbol));
  }
  return result;
}
