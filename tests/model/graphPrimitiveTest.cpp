/*
 * Tests what the kinds of primitive share: moving a point by an operation letter, taking colours
 * and widths from a drawing style, getting ids from the schematic that adopts them, and living in
 * pooled memory. The primitives are handled through graphPrimitive pointers, and a cast finds the
 * segments among them where the width matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/drawingStyle.h"
#include "model/gpText.h"
#include "model/schematic.h"

namespace {

struct transformCase {
  char op;
  int a, b;
  int x, y; // expected image of the point (30, 10)
};

// Mirrors use one argument and ignore the other, set to 999 here: 'H' gives 2 * 20 - 30 = 10, 'V'
// gives 2 * 40 - 10 = 70.
TEST(transformPoint, MovesThePointAsTheLetterSays) {
  // About the centre (20, 10) the point (30, 10) lies to the right: 'L' carries it above the
  // centre (y grows downwards), 'R' below it. Letters that are not transforms leave it.
  for (const transformCase& c :
       {transformCase{'M', 5, -7, 35, 3}, transformCase{'H', 20, 999, 10, 10},
        transformCase{'V', 999, 40, 30, 70}, transformCase{'L', 20, 10, 20, 0},
        transformCase{'R', 20, 10, 20, 20}, transformCase{'B', 20, 10, 30, 10},
        transformCase{'x', 20, 10, 30, 10}}) {
    std::int32_t x = 30, y = 10;
    transformPoint(c.op, x, y, c.a, c.b);
    EXPECT_EQ(x, c.x) << c.op;
    EXPECT_EQ(y, c.y) << c.op;
  }
}

TEST(transformPoint, QuarterTurnsAndMirrorsUndoThemselves) {
  for (auto [first, second] :
       {std::pair{'L', 'R'}, std::pair{'R', 'L'}, std::pair{'H', 'H'}, std::pair{'V', 'V'}}) {
    std::int32_t x = 123, y = -45;
    transformPoint(first, x, y, 17, 9000);
    transformPoint(second, x, y, 17, 9000);
    EXPECT_EQ(x, 123) << first << second;
    EXPECT_EQ(y, -45) << first << second;
  }
}

TEST(graphPrimitive, StyleGivesEachKindItsColourAndPlainLinesTheirWidth) {
  // Lines, areas and texts take the first colour, wires and pins the second. A circle ends with 0,
  // none of the style's colours.
  const drawingStyle style{0x111111, 0x222222, 7, 0x333333};
  const struct {
    std::unique_ptr<graphPrimitive> primitive;
    colorRef color;
  } cases[] = {{std::make_unique<gpLine>(0, 0), 0x111111}, {std::make_unique<gpWire>(0, 0), 0x222222},
               {std::make_unique<gpPin>(0, 0), 0x222222},  {std::make_unique<gpCircle>(0, 0), 0},
               {std::make_unique<gpArea>(0, 0), 0x111111}, {std::make_unique<gpText>(0, 0), 0x111111}};
  for (const auto& c : cases) {
    applyStyle(*c.primitive, style);
    EXPECT_EQ(c.primitive->color, c.color) << c.primitive->kind;
    if (const auto* segment = dynamic_cast<const gpLineAbs*>(c.primitive.get())) {
      EXPECT_EQ(segment->width, c.primitive->kind == 'l' ? 7 : 1) << c.primitive->kind;
    }
  }
}

TEST(graphPrimitive, EachDocumentNumbersItsOwnAndCopiesKeepTheirId) {
  schematic one;
  schematic other;
  for (schematic* document : {&one, &other}) {
    document->adopt(std::make_unique<gpWire>(0, 0));
    document->adopt(std::make_unique<gpLine>(0, 0));
  }
  // Ids count from 1 in order of adoption within each document, so equal ids in two documents do
  // not mean the same primitive.
  for (const schematic* document : {&one, &other}) {
    EXPECT_EQ(document->primitives[0]->id(), 1u);
    EXPECT_EQ(document->primitives[1]->id(), 2u);
  }
  auto& first = *one.primitives[0];
  first.selection = selectedWhole;
  first.group = 7;
  first.color = 0x123456;
  const auto copy = first.clone();
  // clone takes no new number, so an id alone cannot tell a copy from its source.
  EXPECT_EQ(copy->id(), first.id());
  EXPECT_EQ(copy->kind, 'w');
  EXPECT_EQ(copy->selection, selectedWhole);
  EXPECT_EQ(copy->group, 7u);
  EXPECT_EQ(copy->color, 0x123456u);
}

} // namespace

// Primitives of different sizes come from the pool's size classes: freeing some and making others
// in their place must never hand out memory that a living primitive still uses.
TEST(graphPrimitive, PooledPrimitivesKeepTheirOwnMemory) {
  std::vector<std::unique_ptr<graphPrimitive>> living;
  const auto make = [](int k) -> std::unique_ptr<graphPrimitive> {
    switch (k % 4) {
    case 0:
      return std::make_unique<gpWire>(k, -k);
    case 1:
      return std::make_unique<gpCircle>(k, -k);
    case 2:
      return std::make_unique<gpText>(k, -k);
    default:
      return std::make_unique<gpArea>(k, -k);
    }
  };
  for (int k = 0; k < 4000; ++k)
    living.push_back(make(k));
  for (std::size_t k = 0; k < living.size(); k += 3)
    living[k].reset();
  // Each gap is refilled with k + 1, the next kind in the switch: a wire's place, for example,
  // goes to a circle. Freed memory is thus asked for again by other kinds than the ones that left
  // it.
  for (std::size_t k = 0; k < living.size(); k += 3)
    living[k] = make(static_cast<int>(k) + 1);
  // Checked only after all the refilling, since overlapping memory would show as a neighbour's
  // overwritten kind or anchor. The letters in "wcta" follow the order of the switch.
  for (std::size_t k = 0; k < living.size(); ++k) {
    const int made = static_cast<int>(k) + (k % 3 == 0 ? 1 : 0);
    ASSERT_EQ(living[k]->kind, "wcta"[made % 4]) << k;
    EXPECT_EQ(living[k]->anchorX, made) << k;
    EXPECT_EQ(living[k]->anchorY, -made) << k;
  }
}
