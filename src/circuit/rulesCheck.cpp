/*
 * Reads the circuit once, runs a series of independent checks over its parts and nets, and adds
 * the problems met when writing a netlist. The checks share two lookups, from id to primitive and
 * from group to member ids, which turn a part into the ids its finding selects. Findings pile up
 * in one list that is finally sorted by kind.
 */
#include "rulesCheck.h"

#include <algorithm>
#include <map>

#include "circuit.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "netlist.h"

namespace {

// Parts that need no value: connectors, switches and meters.
bool takesValue(const std::u16string& prefix) {
  // The whole prefix must match, so longer ones such as SW are listed beside S.
  for (const char16_t* none : {u"J", u"P", u"XS", u"XP", u"CN", u"TP", u"S", u"SW", u"SA", u"SB",
                               u"PV", u"PA"})
    if (prefix == none)
      return false;
  return true;
}

} // namespace

std::vector<finding> checkRules(const schematic& document) {
  const circuit c = readCircuit(document);
  std::vector<finding> found;
  std::map<std::uint32_t, const graphPrimitive*> byId;
  // Group 0 means ungrouped, so such primitives are left out here.
  std::map<std::uint32_t, std::vector<std::uint32_t>> membersOfGroup;
  for (const auto& p : document.primitives) {
    byId[p->id()] = p.get();
    if (p->group != 0)
      membersOfGroup[p->group].push_back(p->id());
  }
  const auto partIds = [&](const circuitPart& part) { return membersOfGroup[part.group]; };

  // Remembers nets already reported for an open pin, so that the single-pin check below doesn't
  // report them again.
  std::vector<bool> openNet(c.nets.size(), false);
  for (const circuitPart& part : c.parts)
    for (const partPin& pin : part.pins) {
      const auto* segment = dynamic_cast<const gpLineAbs*>(byId.at(pin.id));
      if (segment && segment->endLinks == 0) {
        found.push_back({findingKind::openPin, {part.designator, pin.number}, pin.end, {pin.id}});
        openNet[pin.net] = true;
      }
    }

  std::map<std::u16string, std::vector<const circuitPart*>> byDesignator;
  for (const circuitPart& part : c.parts)
    byDesignator[part.designator].push_back(&part);
  for (const circuitPart& part : c.parts) {
    const auto& same = byDesignator[part.designator];
    // Only the first part of a set reports it, so three parts named R1 give one finding, placed at
    // the second and selecting the primitives of all three.
    if (same.size() > 1 && same.front() == &part) {
      finding f{findingKind::duplicateDesignator, {part.designator}, same[1]->place, {}};
      for (const circuitPart* p : same)
        for (std::uint32_t id : partIds(*p))
          f.ids.push_back(id);
      found.push_back(std::move(f));
    }
  }

  for (const circuitPart& part : c.parts)
    if (!part.numbered)
      found.push_back({findingKind::unnumbered, {part.designator}, part.place, partIds(part)});

  std::vector<bool> powered(c.nets.size(), false);
  for (const powerSymbol& symbol : c.powerSymbols)
    powered[symbol.net] = true;
  for (std::size_t n = 0; n < c.nets.size(); ++n) {
    const circuitNet& net = c.nets[n];
    if (net.pins.size() == 1 && !openNet[n] && !powered[n] && !net.ground) {
      const partPin& pin = c.parts[net.pins[0].first].pins[net.pins[0].second];
      found.push_back({findingKind::singlePinNet, {net.name}, pin.end, {pin.id}});
    }
  }

  for (const circuitNet& net : c.nets) {
    std::vector<std::u16string> distinct;
    bool groundSeen = false;
    // All ground names count as one, so a net that carries only ground names is no conflict. With
    // VCC, +5V and +3V3 the finding holds "VCC" and "+5V, +3V3".
    for (const std::u16string& name : net.names) {
      if (isGroundName(name)) {
        if (groundSeen)
          continue;
        groundSeen = true;
      }
      distinct.push_back(name);
    }
    if (distinct.size() > 1) {
      std::u16string others;
      for (std::size_t i = 1; i < distinct.size(); ++i)
        others += (i > 1 ? u", " : u"") + distinct[i];
      found.push_back({findingKind::netNames, {distinct.front(), others}, net.place, {}});
    }
  }

  for (const circuitPart& part : c.parts)
    if (part.value.empty() && takesValue(part.prefix))
      found.push_back({findingKind::noValue, {part.designator}, part.place, partIds(part)});

  for (const strayGroup& group : c.strayGroups)
    found.push_back({findingKind::noDesignator, {}, group.place, membersOfGroup[group.group]});

  // The loop keeps the temporary result alive until it ends, so its problems can be changed and
  // moved from.
  for (finding& problem : writeNetlist(document, u"", {}).problems) {
    // A part's problem selects the whole part.
    if (problem.ids.size() == 1)
      if (const auto p = byId.find(problem.ids.front()); p != byId.end() && p->second->group != 0)
        problem.ids = membersOfGroup[p->second->group];
    found.push_back(std::move(problem));
  }
  // Stability matters: within a kind, findings stay in the order the checks added them.
  std::stable_sort(found.begin(), found.end(),
                   [](const finding& a, const finding& b) { return a.kind < b.kind; });
  return found;
}
