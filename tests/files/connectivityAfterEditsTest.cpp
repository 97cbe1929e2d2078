#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/clipboard.h"
#include "model/connectivity.h"
#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "support/drawingFiles.h"
#include "support/segments.h"

// After every edit, Undo and Redo the document's connections (each connectable end's links and
// the junction list in its order) are exactly those a fresh pass over the whole drawing finds,
// while the document brings them up to date near what each edit changed.
namespace {

struct connections {
  std::vector<std::int32_t> links; // begin and end of each wire and pin, in list order
  std::vector<docPoint> junctions;
  bool operator==(const connections&) const = default;
};

connections connectionsOf(const primitiveList& primitives, std::vector<docPoint> junctions) {
  connections found{{}, std::move(junctions)};
  for (const auto& p : primitives)
    if (p->kind == 'w' || p->kind == 'p') {
      const auto& line = static_cast<const gpLineAbs&>(*p);
      found.links.push_back(line.beginLinks);
      found.links.push_back(line.endLinks);
    }
  return found;
}

std::string describe(const connections& c) {
  std::ostringstream out;
  out << "links:";
  for (const std::int32_t l : c.links)
    out << ' ' << l;
  out << "; junctions:";
  for (const docPoint& j : c.junctions)
    out << " (" << j.x << ", " << j.y << ')';
  return out.str();
}

// Compares what the document holds with a fresh pass over copies of its primitives, so that the
// document goes on with what it keeps.
testing::AssertionResult matchesFreshPass(const schematic& doc) {
  const connections kept = connectionsOf(doc.primitives, doc.junctions);
  primitiveList copies;
  for (const auto& p : doc.primitives)
    copies.push_back(p->clone());
  const std::vector<docPoint> junctions = updateConnectivity(copies);
  const connections fresh = connectionsOf(copies, junctions);
  if (kept == fresh)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "kept  " << describe(kept) << "\nfresh " << describe(fresh);
}

void selectOnly(schematic& doc, std::size_t index) {
  doc.selectNone();
  doc.primitives[index]->selection = selectedWhole;
}

// Checks the connections after an edit, after its Undo and after its Redo.
void checkEditUndoRedo(schematic& doc, const std::function<void(schematic&)>& edit,
                       const std::string& name) {
  edit(doc);
  EXPECT_TRUE(matchesFreshPass(doc)) << name << ": after the edit";
  if (!doc.undo())
    return;
  EXPECT_TRUE(matchesFreshPass(doc)) << name << ": after Undo";
  EXPECT_TRUE(doc.redo()) << name;
  EXPECT_TRUE(matchesFreshPass(doc)) << name << ": after Redo";
  EXPECT_TRUE(doc.undo()) << name;
  EXPECT_TRUE(matchesFreshPass(doc)) << name << ": after the second Undo";
}

// A small drawing on grid 16: a wire along y = 0 with a stem down from its middle (a T), a wire
// down from its right end (a corner), a slanted wire beside them and a lone wire below.
void fillSmallDrawing(schematic& doc) {
  doc.gridSize = 16;
  doc.adopt(makeSegment<gpWire>(0, 0, 64, 0));    // 0: carries the T
  doc.adopt(makeSegment<gpWire>(32, 0, 32, 32));  // 1: the T's stem
  doc.adopt(makeSegment<gpWire>(64, 0, 64, 32));  // 2: the corner
  doc.adopt(makeSegment<gpWire>(96, 0, 160, 32)); // 3: slanted, through (128, 16)
  doc.adopt(makeSegment<gpWire>(0, 64, 32, 64));  // 4: alone
  doc.adopt(makeSegment<gpWire>(64, 32, 64, 32)); // 5: of zero length, at the corner wire's end
  doc.adopt(makeSegment<gpWire>(-9000, 96, 9000, 96)); // 6: long, across many of the index's cells
  doc.updateConnectivity();
  // A first edit that changes nothing makes the document keep its index of connections, so that
  // the edits after it are brought up to date locally.
  selectOnly(doc, 4);
  doc.applyToSelection('M', 0, 0);
}

TEST(connectivityAfterEdits, SmallEditsAndTheirUndoAndRedo) {
  struct editCase {
    std::string name;
    std::function<void(schematic&)> edit;
  };
  const auto moveOne = [](std::size_t index, std::int32_t dx, std::int32_t dy) {
    return [=](schematic& d) {
      selectOnly(d, index);
      d.applyToSelection('M', dx, dy);
    };
  };
  const auto deleteOne = [](std::size_t index) {
    return [=](schematic& d) {
      selectOnly(d, index);
      d.deleteSelection();
    };
  };
  const auto add = [](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return [=](schematic& d) { d.addPrimitive(makeSegment<gpWire>(x1, y1, x2, y2)); };
  };
  const editCase cases[] = {
      {"add a wire onto the corner", add(64, 0, 96, 0)},
      {"add a wire ending on a wire's middle", add(16, 32, 16, 0)},
      {"add a wire ending inside the slanted wire", add(128, 16, 128, 64)},
      {"add a wire whose middle holds an end", add(0, 32, 64, 32)},
      {"add a wire of zero length on the T", add(32, 0, 32, 0)},
      {"add a long wire holding the stem's and the corner's feet", add(-9000, 32, 9000, 32)},
      {"add a wire ending on the long wire", add(0, 64, 0, 96)},
      {"move the long wire onto the lone wire", moveOne(6, 0, -32)},
      {"delete the long wire", deleteOne(6)},
      {"move the stem off the wire", moveOne(1, 0, 16)},
      {"move the stem along the wire", moveOne(1, -16, 0)},
      {"move the lone wire onto the T", moveOne(4, 32, -64)},
      {"move the lone wire's end onto the corner", moveOne(4, 64, -64)},
      {"move the lone wire onto the stem's foot", moveOne(4, 32, -32)},
      {"move the slanted wire onto the corner", moveOne(3, -32, 0)},
      {"move the wire carrying the T", moveOne(0, 0, 16)},
      {"delete the wire carrying the T", deleteOne(0)},
      {"delete the stem", deleteOne(1)},
      {"delete the corner wire", deleteOne(2)},
      {"delete the wire of zero length", deleteOne(5)},
      {"delete the first of all", deleteOne(0)},
  };
  for (const editCase& c : cases) {
    schematic doc;
    fillSmallDrawing(doc);
    ASSERT_TRUE(matchesFreshPass(doc));
    checkEditUndoRedo(doc, c.edit, c.name);
  }
}

// Random edits on the sample schematics: moves of one primitive or a few onto another end or a
// grid step away, deletions, turns, new wires from an end to another end or to a wire's middle,
// reordering, and Undo and Redo in between; the connections are checked after every step.
TEST(connectivityAfterEdits, RandomEditsOnTheSamples) {
  const std::filesystem::path schemes = std::filesystem::path(KORVEL_RESOURCES) / "schemes";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(schemes))
    if (entry.path().extension() == ".sch")
      files.push_back(entry.path());
  ASSERT_EQ(files.size(), 4u);
  for (const auto& file : files) {
    auto doc = loadedDrawing(file);
    ASSERT_TRUE(matchesFreshPass(*doc)) << file;
    std::mt19937 random(23);
    const auto pick = [&](std::size_t n) {
      return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const auto endPoints = [&] {
      std::vector<docPoint> points;
      for (const auto& p : doc->primitives)
        if (p->kind == 'w' || p->kind == 'p') {
          const auto& line = static_cast<const gpLineAbs&>(*p);
          points.push_back({line.anchorX, line.anchorY});
          points.push_back({line.endX, line.endY});
        }
      return points;
    };
    for (int step = 0; step < 300; ++step) {
      if (doc->primitives.empty())
        break;
      const std::size_t chosen = pick(doc->primitives.size());
      const graphPrimitive& p = *doc->primitives[chosen];
      const std::vector<docPoint> ends = endPoints();
      std::string name;
      switch (pick(12)) {
      case 0: { // a move that puts the primitive's anchor on another end
        const docPoint to = ends[pick(ends.size())];
        selectOnly(*doc, chosen);
        doc->applyToSelection('M', to.x - p.anchorX, to.y - p.anchorY);
        name = "move onto an end";
        break;
      }
      case 1:
        selectOnly(*doc, chosen);
        doc->applyToSelection('M', 16 * (static_cast<int>(pick(5)) - 2),
                              16 * (static_cast<int>(pick(5)) - 2));
        name = "move a grid step";
        break;
      case 2:
        selectOnly(*doc, chosen);
        doc->deleteSelection();
        name = "delete";
        break;
      case 3:
        selectOnly(*doc, chosen);
        doc->applyToSelection('R', p.anchorX, p.anchorY);
        name = "turn";
        break;
      case 4: { // a new wire between two ends, or from an end to a wire's middle
        const docPoint from = ends[pick(ends.size())];
        docPoint to = ends[pick(ends.size())];
        if (pick(2) == 0 && ends.size() >= 2) {
          const std::size_t e = pick(ends.size() / 2) * 2;
          to = {(ends[e].x + ends[e + 1].x) / 2, (ends[e].y + ends[e + 1].y) / 2};
        }
        doc->addPrimitive(makeSegment<gpWire>(from.x, from.y, to.x, to.y));
        name = "add a wire";
        break;
      }
      case 5: // a few primitives at once
        doc->selectNone();
        for (int k = 0; k < 3; ++k)
          doc->primitives[pick(doc->primitives.size())]->selection = selectedWhole;
        doc->applyToSelection('M', 16, 0);
        name = "move a few";
        break;
      case 6:
        selectOnly(*doc, chosen);
        doc->reorderSelection(pick(2) == 0);
        name = "reorder";
        break;
      case 7: // wires follow what moves or turns
        selectOnly(*doc, chosen);
        if (pick(2) == 0)
          doc->applyToSelection('M', 16, 0, schematic::connectedWires::follow);
        else
          doc->applyToSelection('L', p.anchorX, p.anchorY, schematic::connectedWires::follow);
        name = "move or turn with wires following";
        break;
      case 8: // a copy of a few primitives pasted
        doc->selectNone();
        for (int k = 0; k < 3; ++k)
          doc->primitives[pick(doc->primitives.size())]->selection = selectedWhole;
        mergeFrom(*doc, *copySelection(*doc), {480, 720, 256, 0, 0}, editKind::paste);
        name = "paste";
        break;
      case 9:
        doc->undo();
        name = "undo";
        break;
      default:
        doc->redo();
        name = "redo";
        break;
      }
      ASSERT_TRUE(matchesFreshPass(*doc)) << file.filename() << ", step " << step << ": " << name;
    }
    while (doc->undo())
      ASSERT_TRUE(matchesFreshPass(*doc)) << file.filename() << ": undoing all";
    while (doc->redo())
      ASSERT_TRUE(matchesFreshPass(*doc)) << file.filename() << ": redoing all";
  }
}

} // namespace
