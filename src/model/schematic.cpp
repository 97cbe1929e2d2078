/*
 * Carries out the edits of a drawing on its list of primitives. An edit of the selection gathers
 * an undo record for each entry it changes in an editCommand and hands that to commit, which puts
 * it on the history and settles the connectivity. Undo and redo go through stepHistory and settle
 * the connectivity the same way, by a local update for small edits or a pass over the whole
 * drawing. A modify record must be made before its entry is changed, because it keeps the old
 * primitive and leaves a copy in the list; references to the primitive taken earlier mean the old
 * one.
 */
#include "schematic.h"

#include <algorithm>
#include <array>

#include "connectionIndex.h"
#include "connectivity.h"
#include "gpLineAbs.h"
#include "gpText.h"
#include "pathText.h"
#include "textNumbering.h"
#include "wireFollowing.h"

namespace {

constexpr std::array<std::int32_t, 4> gridSizes{4, 8, 16, 32};

std::u16string decimal(std::uint32_t n) {
  std::u16string text;
  for (char c : std::to_string(n))
    text.push_back(static_cast<char16_t>(c));
  return text;
}

// The edges are widened in 64 bits, so that a rectangle near the limits of the 32-bit range does
// not wrap around.
bool containsWidened(const docRect& r, std::int32_t t, std::int32_t x, std::int32_t y) {
  return std::int64_t{r.left} - t <= x && x <= std::int64_t{r.right} + t &&
         std::int64_t{r.top} - t <= y && y <= std::int64_t{r.bottom} + t;
}

bool isSelected(const std::unique_ptr<graphPrimitive>& p) { return p->selection != 0; }

// Truncating toward zero, as the grid snapping of pivots and selections does.
std::int32_t onGrid(std::int32_t v, std::int32_t grid) { return v / grid * grid; }

} // namespace

std::optional<std::int32_t> gridSizeOfChoice(std::int32_t choice) {
  if (choice < 0 || static_cast<std::size_t>(choice) >= gridSizes.size())
    return std::nullopt;
  return gridSizes[static_cast<std::size_t>(choice)];
}

schematic::schematic(std::int32_t gridSize) : gridSize(gridSize) {}

// Defined here, where connectionIndex is a complete type, because the header only declares it and
// the unique_ptr member has to delete it.
schematic::~schematic() = default;

void schematic::nameAsNewDocument(const std::u16string& folder, const std::u16string& name,
                                  std::uint32_t number) {
  fileName = (folder.empty() ? u"" : folder + u"/") + name + u" " + decimal(number) + u".SCH";
}

std::u16string schematic::title() const {
  const std::u16string path = displayedPathText(fileName);
  const auto separator = path.find_last_of(u'/');
  // The cut to 32 units comes before the search for the dot: a 31-unit stem still has its dot as
  // the last unit and loses it, while a longer stem is simply shortened to 31 below.
  std::u16string name = path.substr(separator == std::u16string::npos ? 0 : separator + 1, 32);
  const auto dot = name.find_last_of(u'.');
  if (dot != std::u16string::npos)
    name.resize(dot);
  return name.substr(0, 31);
}

void schematic::selectNone() {
  for (auto& p : primitives)
    p->selection = 0;
}

void schematic::invertSelection() {
  for (auto& p : primitives)
    p->selection = p->selection == 0 ? selectedWhole : 0;
}

void schematic::spreadGroupSelection(groupSpread mode) {
  // Groups that have a member in the deciding state: selected (any) or unselected (all).
  std::vector<std::uint32_t> deciding;
  // One comparison serves both modes: with any it collects the groups of selected members, with
  // all those of unselected ones. Group 0 means ungrouped and is left out. A group may be listed
  // several times, which the binary search tolerates.
  for (const auto& p : primitives)
    if (p->group != 0 && isSelected(p) == (mode == groupSpread::any))
      deciding.push_back(p->group);
  std::sort(deciding.begin(), deciding.end());
  const std::uint8_t result = mode == groupSpread::any ? selectedWhole : 0;
  for (auto& p : primitives)
    if (p->group != 0 && std::binary_search(deciding.begin(), deciding.end(), p->group))
      p->selection = result;
}

// In single mode index 0 tries every candidate and index k only the k-th from the top. With three
// candidates, repeated taps at one point use 0, 1, 2, 3 and then 0 again. Candidates are counted
// by their widened bounds, whether or not hitTest then selects them.
void schematic::selectAt(std::int32_t x, std::int32_t y) {
  selectionCycleState& cycle = tapCycle;
  if (!multiSelect) {
    selectNone();
    if (cycle.lastTap != docPoint{x, y}) {
      cycle.index = 0;
      cycle.lastTap = {x, y};
    }
  } else {
    // Multiple mode keeps the index at 0, so groups are spread after every tap, and moves the
    // remembered point far away so that the next single tap starts a new cycle.
    cycle.index = 0;
    cycle.lastTap = {-999999, -999999};
  }
  const int t = tolerance();
  int candidates = 0;
  // The list is walked from its end because the last primitive is drawn on top.
  for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
    graphPrimitive& p = **it;
    if (!containsWidened(*p.getBounds(false), t, x, y))
      continue;
    if (multiSelect) {
      if (p.selection != 0)
        p.selection = 0;
      else
        p.hitTest(x, y, t);
    } else {
      ++candidates;
      if (cycle.index == 0 || cycle.index == candidates)
        p.hitTest(x, y, t);
    }
  }
  // While stepping through single candidates groups are not spread, which lets a tap pick one
  // member out of its group.
  if (cycle.index == 0)
    spreadGroupSelection(groupSpread::any);
  cycle.index = cycle.index < candidates ? cycle.index + 1 : 0;
}

void schematic::selectInRect(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) {
  if (!multiSelect)
    selectNone();
  // A 64-bit tolerance makes the sums below 64-bit too, so edges near the 32-bit limits do not
  // wrap.
  const std::int64_t t = tolerance();
  for (auto& p : primitives) {
    const docRect r = *p->getBounds(false);
    if (left - t <= r.left && r.right <= right + t && top - t <= r.top && r.bottom <= bottom + t)
      p->selection = p->selection == 0 ? selectedWhole : 0;
  }
  spreadGroupSelection(groupSpread::all);
}

std::optional<docRect> schematic::documentBounds(bool onlySelected) const {
  docRect total = emptyRect();
  for (const auto& p : primitives) {
    // Side by side, so that a rectangle not known yet (right below left) widens nothing.
    if (const auto r = p->getBounds(onlySelected)) {
      total.left = std::min(total.left, r->left);
      total.top = std::min(total.top, r->top);
      total.right = std::max(total.right, r->right);
      total.bottom = std::max(total.bottom, r->bottom);
    }
  }
  // Edges that are still crossed mean that no primitive contributed a rectangle, as when nothing
  // is selected.
  if (total.right < total.left || total.bottom < total.top)
    return std::nullopt;
  return total;
}

namespace {

// The edit letters of applyToSelection and the commands they make.
editKind kindOfLetter(char op) {
  // The kind also decides in commit whether ends may have moved. Any letter not listed counts as a
  // recolouring.
  switch (op) {
  case 'M':
    return editKind::move;
  case 'L':
  case 'R':
    return editKind::rotate;
  case 'H':
  case 'V':
    return editKind::flip;
  case 'B':
    return editKind::enlarge;
  case 'S':
    return editKind::shrink;
  default:
    return editKind::recolor;
  }
}

} // namespace

void schematic::reorderSelection(bool toFront) {
  editCommand command(toFront ? editKind::bringToFront : editKind::sendToBack);
  if (entrySwaps swaps = swapSelectionToEnd(toFront); !swaps.empty())
    command.records.push_back(std::make_unique<undoReorder>(std::move(swaps)));
  commit(std::move(command));
}

// Exchanges entries instead of shifting them, so the order among the selected ones can change.
// With A and C selected in A B C D, moving to the front swaps positions 3 and 0 and gives D B C A;
// C is already in place, and the search then meets i at B and ends.
entrySwaps schematic::swapSelectionToEnd(bool toFront) {
  entrySwaps swaps;
  if (primitives.empty())
    return swaps;
  // i walks from the end that the selection moves to; j walks towards it from the other end and
  // finds the selected entries to swap in.
  const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(primitives.size()) - 1;
  const std::ptrdiff_t step = toFront ? -1 : 1;
  std::ptrdiff_t i = toFront ? last : 0;
  std::ptrdiff_t j = toFront ? 0 : last;
  const auto selectedAt = [&](std::ptrdiff_t k) { return isSelected(primitives[k]); };
  while (i >= 0 && i <= last) {
    if (!selectedAt(i)) {
      // The search halts at i at the latest, so it cannot run off the list; an unselected entry
      // there means that no selected one is left to bring over.
      while (j != i && !selectedAt(j))
        j -= step;
      if (!selectedAt(j))
        return swaps;
      std::swap(primitives[i], primitives[j]);
      swaps.emplace_back(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    }
    if (!selectedAt(i))
      return swaps;
    i += step;
  }
  return swaps;
}

void schematic::commit(editCommand command) {
  // An edit that changed nothing leaves the history, the redo steps and the clean flag as they
  // were.
  if (command.records.empty())
    return;
  listChanges changes;
  // The changes must be gathered before the command is moved into the history. If one record
  // cannot report, the list is incomplete and is withheld below, which rules out the local update.
  const bool reported =
      command.records.size() <= mostLocalChanges() &&
      std::all_of(command.records.begin(), command.records.end(),
                  [&](const auto& r) { return r->reportMade(primitives, changes); });
  const bool endsMayMove = movesEnds(command.kind);
  history.push(std::move(command));
  settleConnections(reported ? &changes : nullptr, endsMayMove);
  clean = false;
}

void schematic::settleConnections(const listChanges* changes, bool endsMayMove) {
  // The local update needs the connections before the edit to have been current.
  const bool local = changes && changes->size() <= mostLocalChanges() && settledSize_ &&
                     listSizeAfter(*settledSize_, *changes) == primitives.size();
  // An existing index is updated even when no ends move, to keep it in step with the list; a new
  // one is built only when ends may have moved.
  if (local && (connections_ || endsMayMove)) {
    if (!connections_)
      connections_ = std::make_unique<connectionIndex>(primitives);
    connections_->update(*changes, junctions);
    settledSize_ = primitives.size();
    return;
  }
  // From here on the index no longer matches the edited list, so it is dropped whether or not a
  // full pass follows.
  connections_.reset();
  if (!endsMayMove)
    return; // the copies the edit put in keep the links of what they replace
  updateConnectivity();
}

int schematic::applyToSelection(char op, std::int32_t a, std::int32_t b, connectedWires wires) {
  const bool turnsOrMirrors = op == 'H' || op == 'L' || op == 'R' || op == 'V';
  // Only pivots are snapped here. The snapping truncates toward zero: with a grid of 16, 37
  // becomes 32 and -5 becomes 0.
  if (turnsOrMirrors) {
    if (snapX)
      a = onGrid(a, gridSize);
    if (snapY)
      b = onGrid(b, gridSize);
  }
  // Worked out before the loop below changes anything, since it depends on where the selected
  // primitives lie before the edit.
  std::vector<followedLine> followed;
  if (wires == connectedWires::follow && (turnsOrMirrors || op == 'M'))
    followed = followLines(primitives, findFollowingEnds(primitives, op), op, a, b, gridSize);
  editCommand command(kindOfLetter(op));
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    if (!isSelected(primitives[i]))
      continue;
    // The record leaves a copy in the entry to change.
    command.records.push_back(std::make_unique<undoModify>(primitives[i], i));
    primitives[i]->apply(op, a, b);
  }
  // Counted before the followed lines add their own records, so the result covers the selected
  // primitives alone.
  const auto count = static_cast<int>(command.records.size());
  for (const followedLine& line : followed)
    stretchLine(command, line);
  commit(std::move(command));
  return count;
}

void schematic::stretchLine(editCommand& command, const followedLine& line) {
  auto& entry = primitives[line.position];
  const auto& current = static_cast<const gpLineAbs&>(*entry);
  // A line whose ends stay put gets no modify record, though wires may still be added for it
  // below.
  if (line.begin != docPoint{current.anchorX, current.anchorY} ||
      line.end != docPoint{current.endX, current.endY}) {
    // The record keeps the line as it was and leaves a copy in the entry to change.
    command.records.push_back(std::make_unique<undoModify>(entry));
    auto& stretched = static_cast<gpLineAbs&>(*entry);
    stretched.anchorX = line.begin.x;
    stretched.anchorY = line.begin.y;
    stretched.endX = line.end.x;
    stretched.endY = line.end.y;
    stretched.updateBounds();
    stretched.textDirty = true;
  }
  // Refers to the primitive and not to its list slot: appendRecorded can reallocate the list,
  // after which entry must not be used, but the primitive itself stays where it is.
  const auto& stretched = static_cast<const gpLineAbs&>(*entry);
  // Consecutive points are joined by a wire each, so three points make two wires and fewer than
  // two make none.
  for (std::size_t k = 1; k < line.addedWay.size(); ++k) {
    const docPoint from = line.addedWay[k - 1], to = line.addedWay[k];
    auto added = std::make_unique<gpWire>(from.x, from.y);
    added->endX = to.x;
    added->endY = to.y;
    added->color = stretched.color;
    added->width = stretched.width;
    added->updateBounds();
    appendRecorded(command, std::move(added));
  }
}

int schematic::deleteSelection(editKind kind) {
  editCommand command(kind);
  // From the end towards the start, so that each record's position is also the primitive's place
  // before the whole deletion; the emptied entries are closed up in one pass from the first.
  std::size_t firstDeleted = primitives.size();
  for (std::size_t i = primitives.size(); i-- > 0;) {
    if (isSelected(primitives[i])) {
      command.records.push_back(std::make_unique<undoDelete>(std::move(primitives[i]), i));
      firstDeleted = i;
    }
  }
  const auto count = static_cast<int>(command.records.size());
  // Moving a primitive into its record left its entry null, which is what the pass below removes.
  // With nothing selected, firstDeleted is still the list's length and the range is empty.
  const auto first = primitives.begin() + static_cast<std::ptrdiff_t>(firstDeleted);
  primitives.erase(std::remove(first, primitives.end(), nullptr), primitives.end());
  commit(std::move(command));
  return count;
}

void schematic::setGroupOfSelection(editKind kind, std::uint32_t group) {
  editCommand command(kind);
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    if (!isSelected(primitives[i]))
      continue;
    command.records.push_back(std::make_unique<undoModify>(primitives[i], i));
    primitives[i]->group = group;
  }
  commit(std::move(command));
}

void schematic::groupSelection() {
  // Group numbers are compared as signed numbers, as they are stored.
  std::int32_t largest = 0;
  for (const auto& p : primitives)
    largest = std::max(largest, static_cast<std::int32_t>(p->group));
  // One above the largest number in use: groups 2 and 5 give 6, and a drawing without groups gives
  // 1, so the result does not collide with 0, the mark of ungrouped primitives.
  setGroupOfSelection(editKind::group, static_cast<std::uint32_t>(largest) + 1);
}

void schematic::ungroupSelection() { setGroupOfSelection(editKind::ungroup, 0); }

void schematic::snapSelectionToGrid() {
  const auto bounds = documentBounds(true);
  if (!bounds)
    return;
  // The shift is the snapped corner less the present one: a left edge at 37 on a grid of 16 moves
  // by -5 to 32.
  applyToSelection('M', onGrid(bounds->left, gridSize) - bounds->left,
                   onGrid(bounds->top, gridSize) - bounds->top);
}

void schematic::numberTexts() {
  std::vector<gpText*> texts;
  // The cast relies on kind 't' being used for gpText objects alone.
  for (auto& p : primitives)
    if (p->kind == 't')
      texts.push_back(static_cast<gpText*>(p.get()));
  numberTextSeries(texts);
}

bool schematic::relabel(std::uint32_t id, const std::u16string& text) {
  const auto entry = std::find_if(primitives.begin(), primitives.end(),
                                  [id](const auto& p) { return p->id() == id; });
  if (entry == primitives.end())
    return false;
  // The cast gives null for a primitive that carries no label. An unset text compares as an empty
  // one, so setting an empty label on it changes nothing.
  const auto* label = dynamic_cast<const gpHaveText*>(entry->get());
  if (!label || label->text.value_or(std::u16string{}) == text)
    return false;
  editCommand command(editKind::relabel);
  // The record leaves a copy in the entry to change.
  command.records.push_back(
      std::make_unique<undoModify>(*entry, static_cast<std::size_t>(entry - primitives.begin())));
  // Looked up anew, because label still points to the old primitive, which the record now holds.
  auto& changed = dynamic_cast<gpHaveText&>(**entry);
  changed.text = text;
  changed.textDirty = true;
  numberTexts();
  commit(std::move(command));
  return true;
}

void schematic::addPrimitive(std::unique_ptr<graphPrimitive> primitive) {
  editCommand command(editKind::add);
  appendRecorded(command, std::move(primitive));
  commit(std::move(command));
}

void schematic::adopt(std::unique_ptr<graphPrimitive> primitive) {
  connections_.reset(); // it does not know the primitive
  // Without a settled length the next edit that may move ends cannot take the local path and runs
  // the full pass, which takes in the adopted primitive.
  settledSize_.reset();
  giveId(*primitive);
  primitives.push_back(std::move(primitive));
}

void schematic::appendRecorded(editCommand& command, std::unique_ptr<graphPrimitive> primitive) {
  // The id comes first because the record stores it, and the record is made before the append, so
  // that the list's length is the position the primitive will get.
  giveId(*primitive);
  command.records.push_back(std::make_unique<undoAdd>(primitive->id(), primitives.size()));
  primitives.push_back(std::move(primitive));
}

bool schematic::describe(std::optional<std::string> text) {
  if (text == description)
    return false;
  editCommand command(editKind::describe);
  // The exchange hands the old description to the record and installs the new one in a single
  // step.
  command.records.push_back(
      std::make_unique<undoDescribe>(std::exchange(description, std::move(text))));
  commit(std::move(command));
  return true;
}

void schematic::updateConnectivity() {
  connections_.reset();
  // The leading :: selects the free function; without it the name would mean this member.
  junctions = ::updateConnectivity(primitives);
  settledSize_ = primitives.size();
}

bool schematic::undo() { return stepHistory(false); }

bool schematic::redo() { return stepHistory(true); }

bool schematic::stepHistory(bool redoing) {
  // Read before the step, which changes what the history offers next.
  const std::optional<editKind> kind = redoing ? history.nextRedo() : history.nextUndo();
  if (!kind)
    return false;
  bool complete = false, toldAll = false;
  listChanges changes;
  {
    undoTarget target(primitives, description, changes, mostLocalChanges());
    complete = redoing ? history.redo(target) : history.undo(target);
    toldAll = target.toldAll();
  } // the target puts the list in order as it goes
  // Settling waits until the target is gone and the list is in order. If a record failed or not
  // every change was told, no changes are passed on and the local update is ruled out.
  settleConnections(complete && toldAll ? &changes : nullptr, movesEnds(*kind));
  // A changed text can change the numbers other designators show.
  if (*kind == editKind::relabel || *kind == editKind::annotate || *kind == editKind::editPart)
    numberTexts();
  // A step that stopped halfway leaves the selection alone.
  if (complete)
    selectNone();
  return complete;
}
