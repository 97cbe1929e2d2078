/*
 * Checks the exact text that appendSchRecord adds for lines, wires, pins, circles, texts and
 * areas: a letter, the colour, the group and then the kind's own fields. Each test joins its
 * records through recordsOf and compares one whole string, which fixes field order, number format
 * and line ends together.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "files/schRecords.h"
#include "model/gpArea.h"
#include "support/primitives.h"
#include "support/segments.h"

namespace {

std::string recordsOf(std::initializer_list<const graphPrimitive*> primitives) {
  std::string out;
  for (const graphPrimitive* p : primitives)
    appendSchRecord(out, *p);
  return out;
}

TEST(schRecords, SegmentsWriteTheirLabelLine) {
  auto line = makeSegment<gpLine>(100, 100, 200, 100, 2);
  line->text = u"dropped on load, but written";
  auto wire = makeSegment<gpWire>(200, 100, 300, 100);
  // Colours are written in decimal: 0x00FF0000 becomes 16711680.
  wire->color = 0x00FF0000;
  auto pin = makeSegment<gpPin>(300, 100, 320, 100);
  pin->color = 0x00FF0000;
  pin->group = 1;
  // The Cyrillic letter U+0410 is written as the single byte C0, not as UTF-8.
  pin->text = u"R1\u0410";
  auto negative = makeSegment<gpWire>(-1, 5, 6, 7);
  negative->text = u"";
  EXPECT_EQ(recordsOf({line.get(), wire.get(), pin.get(), negative.get()}),
            "l;0;0;100;100;200;100;2;0:dropped on load, but written\n"
            "w;16711680;0;200;100;300;100;1:\n"
            "p;16711680;1;300;100;320;100;1:R1\xC0\n"
            "w;0;0;4294967295;5;6;7;1:\n");
}

TEST(schRecords, CirclesWriteSignedCuts) {
  auto circle = circleAt(340, 100, 20);
  circle.group = 1;
  // The x of -1 is written unsigned, as 4294967295, while the cut of -50 keeps its sign.
  auto arc = circleAt(-1, 7, 9, -50, 100, 2);
  arc.color = 0x00FF00;
  EXPECT_EQ(recordsOf({&circle, &arc}),
            "c;0;1;340;100;1;20;0;0\nc;65280;0;4294967295;7;2;9;-50;100\n");
}

TEST(schRecords, TextsWriteSignedAngleAndTheirStringWithoutItsNumber) {
  auto t = textAt(300, 60, u"\u0420?", -90, 6);
  t.group = 2;
  t.autoNumber = 4; // shown, never stored
  // Without a string the record still ends in its colon, after the default size of 16.
  const gpText empty;
  EXPECT_EQ(recordsOf({&t, &empty}), "t;0;2;300;60;16;-90;6:\xD0?\nt;0;0;0;0;16;0;0:\n");
}

TEST(schRecords, AreasRunTheirVerticesOverSeveralRuns) {
  gpArea square;
  square.vertices = {{400, 400}, {432, 400}, {432, 432}, {400, 432}};
  square.color = 0x00FF00;
  gpArea five;
  for (std::int32_t k = 1; k <= 5; ++k)
    five.vertices.push_back({k, -k});
  EXPECT_EQ(recordsOf({&square, &five}),
            "a;65280;0;400;400;432;400;432;432;400;432\n"
            "a;0;0;1;4294967295;2;4294967294;3;4294967293;4;4294967292;5;4294967291\n");
}

} // namespace
