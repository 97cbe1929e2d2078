#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "support/drawingFiles.h"

namespace fs = std::filesystem;

// The drawings shipped beside the program: the component library (lib/<category>/<name>.sch) and
// the sample schematics (schemes/).
namespace {

const fs::path resources = KORVEL_RESOURCES;

// Ground, chassis and supply rail name a net, not a part: they carry no designator.
const std::set<fs::path> netSymbols = {"Power/Ground.sch", "Power/Chassis.sch",
                                       "Power/Supply rail.sch"};

std::vector<fs::path> drawingsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".sch")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

template <typename T> std::vector<const T*> primitivesOf(const schematic& document, char kind) {
  std::vector<const T*> found;
  for (const auto& p : document.primitives)
    if (p->kind == kind)
      found.push_back(static_cast<const T*>(p.get()));
  return found;
}

bool onGrid(std::int32_t value) { return value % 16 == 0; }

TEST(sampleDrawings, EveryDrawingLoadsWithPrimitives) {
  for (const char* folder : {"lib", "schemes"})
    for (const auto& path : drawingsIn(resources / folder)) {
      SCOPED_TRACE(path);
      EXPECT_FALSE(loadedDrawing(path)->primitives.empty());
    }
}

TEST(sampleDrawings, TheLibraryHasFortyComponentsInEightCategories) {
  const auto components = drawingsIn(resources / "lib");
  std::set<fs::path> categories;
  for (const auto& path : components)
    categories.insert(path.parent_path());
  EXPECT_GE(components.size(), 40u);
  EXPECT_GE(categories.size(), 8u);
}

// A component moves as one (a single group), connects on the grid wherever it is placed on
// whole grid steps, and is numbered by its designator's '?'.
TEST(sampleDrawings, EveryComponentIsOneGroupWithPinsOnTheGridAndADesignator) {
  for (const auto& path : drawingsIn(resources / "lib")) {
    SCOPED_TRACE(path);
    const auto component = loadedDrawing(path);
    const std::uint32_t group = component->primitives.front()->group;
    EXPECT_NE(group, 0u);
    for (const auto& p : component->primitives)
      EXPECT_EQ(p->group, group);
    const auto pins = primitivesOf<gpLineAbs>(*component, 'p');
    EXPECT_FALSE(pins.empty());
    for (const gpLineAbs* pin : pins)
      EXPECT_TRUE(onGrid(pin->endX) && onGrid(pin->endY)) << pin->endX << ", " << pin->endY;
    const auto texts = primitivesOf<gpText>(*component, 't');
    const bool designated = std::any_of(texts.begin(), texts.end(), [](const gpText* t) {
      return t->text && t->text->find(u'?') != std::u16string::npos;
    });
    EXPECT_EQ(designated, !netSymbols.count(fs::relative(path, resources / "lib")));
  }
}

// Connections are found by geometry alone, so a wire end or pin a hair off its partner would
// show as an open end in the editor.
TEST(sampleDrawings, SampleSchematicsLeaveNoWireOrPinEndOpen) {
  const auto schemes = drawingsIn(resources / "schemes");
  EXPECT_GE(schemes.size(), 3u);
  for (const auto& path : schemes) {
    SCOPED_TRACE(path);
    const auto document = loadedDrawing(path);
    const auto wires = primitivesOf<gpLineAbs>(*document, 'w');
    EXPECT_FALSE(wires.empty());
    for (const gpLineAbs* wire : wires)
      EXPECT_TRUE(wire->beginLinks > 0 && wire->endLinks > 0)
          << "wire " << wire->anchorX << ", " << wire->anchorY << " to " << wire->endX << ", "
          << wire->endY;
    for (const gpLineAbs* pin : primitivesOf<gpLineAbs>(*document, 'p'))
      EXPECT_GT(pin->endLinks, 0) << "pin ending at " << pin->endX << ", " << pin->endY;
  }
}

} // namespace
