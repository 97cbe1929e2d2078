/*
 * Feeds hand-written DXF text to the importer and checks the lines and texts that end up in a
 * schematic. Small helpers build the bytes as pairs of group code and value, and the fixture
 * imports them into one document and reads the primitives back by index, in the order they were
 * added. DXF's origin lands at document point (9000, 9000) and y is turned over, so most expected
 * coordinates are 9000 plus x and 9000 minus y. Later cases cover the end of input, number
 * parsing, failures with their codes, files on disk and the decoding of text bytes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "files/atomicFile.h"
#include "files/dxfImport.h"
#include "files/schRecords.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"

namespace {

// A DXF file from its lines: group codes and values alternate.
std::string dxf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  // Each line gets its line feed, the last one too, so that results can be joined with + without
  // breaking the alternation of code and value. An odd number of strings would shift every pair
  // after it.
  for (const std::string_view line : lines)
    bytes.append(line).push_back('\n');
  return bytes;
}

// An entity runs until the next group 0, so a test can append further groups, such as 39 for the
// width, to the returned bytes and they still belong to this line.
std::string lineEntity(std::string_view x1, std::string_view y1, std::string_view x2,
                       std::string_view y2) {
  return dxf({"0", "LINE", "8", "0", "10", x1, "20", y1, "11", x2, "21", y2});
}

// Leaves the chain open: the next vertex is joined to this one unless a SEQEND comes between.
std::string vertex(std::string_view x, std::string_view y) {
  return dxf({"0", "VERTEX", "10", x, "20", y});
}

// Without groups 10 and 20 this only closes the vertex chain; with both it would also draw a last
// segment.
const std::string seqend = dxf({"0", "SEQEND"});
const std::string endOfFile = dxf({"0", "EOF"});

// Each test gets a new, empty document, but several imports within a test add to the same one, so
// indexes go on from the primitives already there.
class dxfImportTest : public testing::Test {
protected:
  void import(std::string_view bytes) { importDxfBytes(document, bytes); }

  int failureOf(std::string_view bytes) { return failureOf(document, bytes); }
  // Gives -1 when the import finishes. Only importFailure is caught; another exception passes
  // through and fails the test. What was added before the failure stays in the given document for
  // the caller to inspect.
  static int failureOf(schematic& into, std::string_view bytes) {
    try {
      importDxfBytes(into, bytes);
    } catch (const importFailure& failure) {
      return failure.code;
    }
    return -1;
  }

  // Wires and pins are gpLineAbs too, so the cast alone would accept them; the kind tells a plain
  // line apart. A wrong index or type throws and does not return a bad reference.
  const gpLineAbs& line(std::size_t i) const {
    EXPECT_EQ(document.primitives.at(i)->kind, 'l');
    return dynamic_cast<const gpLineAbs&>(*document.primitives.at(i));
  }
  const gpText& text(std::size_t i) const {
    return dynamic_cast<const gpText&>(*document.primitives.at(i));
  }
  // Holds the start point and then the end point, not a sorted rectangle: a line going up has a
  // bottom smaller than its top. Compare with bounds, which is sorted.
  docRect ends(std::size_t i) const {
    const gpLineAbs& l = line(i);
    return {l.anchorX, l.anchorY, l.endX, l.endY};
  }

  schematic document;
};

TEST_F(dxfImportTest, LineLandsAroundTheCentreWithYTurnedDown) {
  importDxfBytes(document, lineEntity("0", "0", "100", "50") + endOfFile, {.drawingColor = 0x00123456});
  ASSERT_EQ(document.primitives.size(), 1u);
  // The end's y is 9000 - 50 = 8950, above the start; in the bounds below the two y values
  // therefore change places.
  EXPECT_EQ(ends(0), (docRect{9000, 9000, 9100, 8950}));
  EXPECT_EQ(line(0).width, 1);
  EXPECT_EQ(line(0).color, 0x00123456u);
  EXPECT_EQ(line(0).bounds, (docRect{9000, 8950, 9100, 9000}));
}

TEST_F(dxfImportTest, LineWidthIsGroup39TruncatedAndNotClamped) {
  // Truncation goes towards zero, so -2.9 gives -2, and zero, negative and large widths are kept
  // as they are.
  const struct {
    std::optional<std::string_view> group39;
    std::int32_t width;
  } cases[] = {{std::nullopt, 1}, {"3.7", 3}, {"75", 75}, {"-2.9", -2}, {"0", 0}};
  std::string bytes;
  for (const auto& c : cases) {
    bytes += lineEntity("0", "0", "10", "0");
    if (c.group39)
      bytes += dxf({"39", *c.group39});
  }
  importDxfBytes(document, bytes, {.lineWidth = 5}); // a line without group 39 still gets 1
  ASSERT_EQ(document.primitives.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(line(i).width, cases[i].width) << i;
}

TEST_F(dxfImportTest, LinesInsideABlockMoveByItsBasePointTextsAndVerticesDoNot) {
  // The base point (10.9, 20) is truncated to (10, 20) and added in document coordinates, y
  // included: the start goes to (9010, 9020) and the end, at (9100, 8950) without a block, to
  // (9110, 8970).
  const std::string inside = lineEntity("0", "0", "100", "50");
  import(dxf({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "part", "10", "10.9", "20", "20"}) +
         inside + dxf({"0", "TEXT", "10", "0", "20", "0", "40", "1", "1", "T"}) + vertex("1", "1") +
         vertex("2", "1") + seqend + dxf({"0", "ENDBLK", "0", "ENDSEC"}) + inside + endOfFile);
  ASSERT_EQ(document.primitives.size(), 4u);
  EXPECT_EQ(ends(0), (docRect{9010, 9020, 9110, 8970}));
  EXPECT_EQ(line(0).bounds, (docRect{9010, 8970, 9110, 9020}));
  EXPECT_EQ(text(1).anchorX, 9000);
  EXPECT_EQ(text(1).anchorY, 9000);
  // The vertices (1, 1) and (2, 1) are only scaled by ten, to (9010, 8990) and (9020, 8990), and
  // the text above stays at the origin: neither takes the block's shift.
  EXPECT_EQ(ends(2), (docRect{9010, 8990, 9020, 8990}));
  // The same line after ENDBLK is back at its unshifted place.
  EXPECT_EQ(ends(3), (docRect{9000, 9000, 9100, 8950}));
}

TEST_F(dxfImportTest, EachLineTakesTheFirstBlockAroundIt) {
  // A line of zero length at the origin, so that its anchor shows nothing but the shift of its
  // block.
  const std::string l = lineEntity("0", "0", "0", "0");
  import(dxf({"0", "BLOCK", "10", "1", "20", "2"}) + l + dxf({"0", "ENDBLK"}) + l +
         dxf({"0", "BLOCK", "10", "3", "20", "4"}) + l + dxf({"0", "ENDBLK"}) +
         // two BLOCKs before one ENDBLK: both hold the line, the first counts
         dxf({"0", "BLOCK", "10", "5", "20", "6", "0", "BLOCK", "10", "7", "20", "8"}) + l +
         dxf({"0", "ENDBLK"}) +
         // a block without a base point moves nothing; one without ENDBLK runs to the end
         dxf({"0", "BLOCK"}) + l + dxf({"0", "ENDBLK", "0", "BLOCK", "10", "9", "20", "9"}) + l +
         l);
  // The shift expected for each line in file order. The zeros are the line between two blocks and
  // the one in the block without a base point; the last two lines share the block that is never
  // closed.
  const std::int32_t moved[][2] = {{1, 2}, {0, 0}, {3, 4}, {5, 6}, {0, 0}, {9, 9}, {9, 9}};
  ASSERT_EQ(document.primitives.size(), std::size(moved));
  for (std::size_t i = 0; i < std::size(moved); ++i) {
    EXPECT_EQ(line(i).anchorX, 9000 + moved[i][0]) << i;
    EXPECT_EQ(line(i).anchorY, 9000 + moved[i][1]) << i;
  }
}

TEST_F(dxfImportTest, TextTakesPositionLabelSizeAndAngle) {
  import(dxf({"0", "TEXT", "10", "10", "20", "20", "40", "2.5", "1", "R1", "50", "30.9"}) +
         endOfFile);
  ASSERT_EQ(document.primitives.size(), 1u);
  const gpText& t = text(0);
  EXPECT_EQ(t.kind, 't');
  EXPECT_EQ(t.anchorX, 9010);
  EXPECT_EQ(t.anchorY, 8980);
  EXPECT_EQ(t.text, u"R1");
  // Three times 2.5 is 7.5, truncated to 7; the angle 30.9 loses its fraction likewise.
  EXPECT_EQ(t.textSize, 7);
  EXPECT_EQ(t.textAngle, 30);
  EXPECT_EQ(t.textAlign, alignCentreY); // baseline: vertically centred
}

TEST_F(dxfImportTest, TextSizeIsThreeTimesTheHeightAtLeastOne) {
  const struct {
    std::string_view height;
    // The minimum is applied after the truncation: 0.1 gives 0.3, then 0, then 1, and -4 gives
    // -12, then 1.
    std::int32_t size;
  } cases[] = {{"2.5", 7}, {"0.1", 1}, {"0", 1}, {"-4", 1}, {"10", 30}};
  std::string bytes;
  for (const auto& c : cases)
    bytes += dxf({"0", "TEXT", "10", "0", "20", "0", "1", "x", "40", c.height});
  import(bytes);
  ASSERT_EQ(document.primitives.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(text(i).textSize, cases[i].size) << cases[i].height;
}

TEST_F(dxfImportTest, JustificationGivesAlignment) {
  const struct {
    // Groups 72 and 73. A missing group counts as 0: left for the horizontal one, baseline for the
    // vertical one. Left and top set no flag, so "0" with "3" gives 0.
    std::optional<std::string_view> horizontal, vertical;
    std::uint8_t align;
  } cases[] = {
      {std::nullopt, std::nullopt, alignCentreY},
      {"0", "3", 0},
      {"2", "1", alignRight | alignBottom},
      {"1", "2", alignCentreX | alignCentreY},
      {"4", "0", alignCentreX | alignCentreY}, // middle; baseline
      {"5", "3", alignCentreX},
      {"2.9", std::nullopt, alignRight | alignCentreY}, // read as an integer
  };
  std::string bytes;
  for (const auto& c : cases) {
    bytes += dxf({"0", "TEXT", "10", "0", "20", "0", "1", "x", "40", "1"});
    if (c.horizontal)
      bytes += dxf({"72", *c.horizontal});
    if (c.vertical)
      bytes += dxf({"73", *c.vertical});
  }
  import(bytes);
  ASSERT_EQ(document.primitives.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(text(i).textAlign, cases[i].align) << i;
}

TEST_F(dxfImportTest, AttributesAndDefinitionsBecomeTexts) {
  // Two separate imports into one document; the second adds its text after the first one's.
  for (const std::string_view name : {"ATTRIB", "ATTDEF"})
    import(dxf({"0", name, "10", "1", "20", "1", "40", "1", "1", name}));
  ASSERT_EQ(document.primitives.size(), 2u);
  EXPECT_EQ(text(0).text, u"ATTRIB");
  EXPECT_EQ(text(1).text, u"ATTDEF");
}

TEST_F(dxfImportTest, VerticesChainInTenthsUntilSeqend) {
  importDxfBytes(document,
                 dxf({"0", "POLYLINE", "66", "1"}) + vertex("1", "2") + vertex("3", "4") +
                     vertex("5.7", "-6") + seqend + vertex("0.55", "0") + vertex("1", "0") +
                     seqend + vertex("7", "7") + endOfFile,
                 {.lineWidth = 3});
  // Three vertices make two segments and the next two make one. The lone vertex after the last
  // SEQEND has nothing to join and draws nothing, and no segment crosses a SEQEND.
  ASSERT_EQ(document.primitives.size(), 3u);
  EXPECT_EQ(ends(0), (docRect{9010, 8980, 9030, 8960}));
  // the end is truncated before it is scaled, so 5.7 ends at 50
  EXPECT_EQ(ends(1), (docRect{9030, 8960, 9050, 9060}));
  // the remembered point keeps its fraction: 0.55 starts at 5
  EXPECT_EQ(ends(2), (docRect{9005, 9000, 9010, 9000}));
  // Segments between vertices take the width from the options, unlike a LINE, which gets 1 when it
  // has no group 39.
  EXPECT_EQ(line(0).width, 3);
}

TEST_F(dxfImportTest, SeqendWithAPositionDrawsTheLastSegment) {
  import(vertex("0", "0") + dxf({"0", "SEQEND", "10", "1", "20", "1"}) + vertex("5", "5") +
         dxf({"0", "SEQEND", "10", "9"}) + vertex("2", "2") +
         dxf({"0", "SEQEND", "10", "9", "20", "9"}));
  // The second SEQEND has an x but no y, so it draws nothing from (5, 5). The third one has both
  // and ends the segment from (2, 2) at (9, 9), in tenths like a vertex.
  ASSERT_EQ(document.primitives.size(), 2u);
  EXPECT_EQ(ends(0), (docRect{9000, 9000, 9010, 8990}));
  EXPECT_EQ(ends(1), (docRect{9020, 8980, 9090, 8910}));
}

TEST_F(dxfImportTest, OtherEntitiesAreSkippedWithoutFailure) {
  import(dxf({"0",  "SECTION", "2",  "ENTITIES", "0",  "CIRCLE", "10", "1",      "20", "1",
              "40", "5",       "0",  "ARC",      "10", "1",      "0",  "POINT",  "10", "1",
              "0",  "TRACE",   "0",  "SOLID",    "0",  "SHAPE",  "0",  "INSERT", "2",  "part",
              "10", "1",       "20", "1",        "0",  "MTEXT",  "1",  "x",      "0",  "LWPOLYLINE",
              "90", "2",       "10", "0",        "20", "0",      "10", "5",      "20", "5"}) +
         lineEntity("1", "1", "2", "2") + dxf({"0", "ENDSEC"}) + endOfFile);
  // Several of the skipped entities lack coordinates, yet nothing fails: required groups matter
  // only for the kinds that are imported.
  ASSERT_EQ(document.primitives.size(), 1u);
  EXPECT_EQ(ends(0), (docRect{9001, 8999, 9002, 8998}));
}

TEST_F(dxfImportTest, ReadingStopsAtEofOrAtTheEndOfTheBytes) {
  import(lineEntity("0", "0", "1", "1") + endOfFile + lineEntity("5", "5", "6", "6"));
  EXPECT_EQ(document.primitives.size(), 1u);

  schematic withoutEof;
  importDxfBytes(withoutEof, lineEntity("0", "0", "1", "1") + lineEntity("2", "2", "3", "4"));
  EXPECT_EQ(withoutEof.primitives.size(), 2u);

  schematic cutShort; // the last line has no line feed
  importDxfBytes(cutShort, lineEntity("0", "0", "1", "1") + "0\nLINE\n10\n0\n20\n0\n11\n0\n21\n7");
  ASSERT_EQ(cutShort.primitives.size(), 2u);
  // The unfinished last line still counts as a value: 9000 - 7 = 8993.
  EXPECT_EQ(dynamic_cast<const gpLineAbs&>(*cutShort.primitives[1]).endY, 8993);
}

TEST_F(dxfImportTest, CrLfLinesReadLikeLfLines) {
  const std::string lf =
      dxf({"0", "TEXT", "10", "1.5", "20", "2", "40", "1", "1", "AB", "72", "2"}) +
      lineEntity("0", "0", "100", "50") + endOfFile;
  std::string crlf;
  for (const char c : lf)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  import(crlf);
  schematic expected;
  importDxfBytes(expected, lf);
  ASSERT_EQ(document.primitives.size(), 2u);
  EXPECT_EQ(text(0).text, u"AB");
  EXPECT_EQ(text(0).textAlign, alignRight | alignCentreY);
  EXPECT_EQ(ends(1), (docRect{9000, 9000, 9100, 8950}));
  // Comparing the saved records also catches a difference in saved fields that the checks above
  // don't look at.
  std::string saved, savedExpected;
  for (std::size_t i = 0; i < 2; ++i) {
    appendSchRecord(saved, *document.primitives[i]);
    appendSchRecord(savedExpected, *expected.primitives[i]);
  }
  EXPECT_EQ(saved, savedExpected);
}

TEST_F(dxfImportTest, GroupCodesAndNumbersReadAsTheCLibraryReadsThem) {
  const struct {
    std::string_view x;
    // Text that isn't a number, and nan, read as 0; trailing letters are ignored. Values out of
    // range are clamped before 9000 is added, hence INT_MIN + 9000 for -1e400, and the sum itself
    // stops at INT_MAX for 1e400.
    std::int32_t documentX;
  } cases[] = {
      {"12", 9012},     {" 1e2", 9100},
      {"+5", 9005},     {"12abc", 9012},
      {"abc", 9000},    {"-7.9", 8993},
      {"+-3", 9000},    {"1e400", INT_MAX},
      {"nan", 9000},    {"-1e400", INT_MIN + 9000},
      {"1e-400", 9000}, {"\t 3", 9003},
  };
  std::string bytes;
  // codes with leading blanks, and a code beyond 16 bits that wraps to 10
  for (const auto& c : cases)
    bytes += dxf({"  0", "LINE", "65546", c.x, " 20", "0", "11", "0", "21", "0"});
  import(bytes);
  ASSERT_EQ(document.primitives.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(line(i).anchorX, cases[i].documentX) << cases[i].x;
}

TEST_F(dxfImportTest, LongLinesStopTheImport) {
  // The longest line allowed, not counting its line ending: below it is read with LF and with CR
  // LF. Group 999 is a DXF comment, so its value has no other effect on the drawing.
  const std::string longest(1020, '7');
  const std::string tooLong(1021, '7');
  EXPECT_EQ(failureOf(dxf({tooLong, "x"})), dxfCodeLineTooLong);
  EXPECT_EQ(failureOf(dxf({"999", tooLong})), dxfValueLineTooLong);
  EXPECT_EQ(failureOf(lineEntity("0", "0", "0", "0") + dxf({"999", tooLong + "\r"})),
            dxfValueLineTooLong);
  // Even the valid line before the last overlong one was not added, since lengths are checked
  // while reading, before any primitive is made.
  EXPECT_TRUE(document.primitives.empty());

  import(dxf({"999", longest}) + "999\r\n" + longest + "\r\n" + lineEntity("0", "0", "1", "1"));
  EXPECT_EQ(document.primitives.size(), 1u);
}

TEST_F(dxfImportTest, MissingRequiredGroupStopsAndLeavesNothingBehind) {
  const std::string vertexThenTextWithoutHeight =
      lineEntity("0", "0", "1", "1") + vertex("0", "0") +
      dxf({"0", "TEXT", "10", "0", "20", "0", "1", "x"}) + endOfFile;
  // The text has no group 40, its height.
  EXPECT_EQ(failureOf(vertexThenTextWithoutHeight), dxfCannotRead);
  EXPECT_EQ(document.primitives.size(), 1u); // what came before stays; the caller discards it

  // A second import starts afresh: no pairs, no open vertex chain.
  schematic second;
  // Had the vertex (0, 0) of the failed import been remembered, this one would draw a segment from
  // it.
  importDxfBytes(second, vertex("5", "5") + seqend);
  EXPECT_TRUE(second.primitives.empty());

  // The whole file is read first: a long line after the faulty entity decides the code, and
  // then nothing is added.
  schematic longLineLater;
  const std::string faultyThenLong = lineEntity("0", "0", "1", "1") +
                                     dxf({"0", "TEXT", "10", "0", "20", "0", "1", "x"}) +
                                     dxf({"999", std::string(1021, 'x')});
  EXPECT_EQ(failureOf(longLineLater, faultyThenLong), dxfValueLineTooLong);
  EXPECT_TRUE(longLineLater.primitives.empty());

  for (const std::string_view missing : {"10", "20", "11", "21"}) {
    std::string bytes = lineEntity("1", "2", "3", "4");
    // Renames the group code and keeps its value, so the pairs still alternate and just this one
    // group is missing. The search includes both line feeds to match a whole line.
    bytes.replace(bytes.find(std::string("\n") + std::string(missing) + "\n") + 1, 2, "38");
    schematic third;
    EXPECT_THROW(importDxfBytes(third, bytes), importFailure) << missing;
  }
}

TEST_F(dxfImportTest, DocumentStaysCleanKeepsItsNameAndNumbersItsTexts) {
  const std::u16string name = document.fileName;
  // Set to false first, so that the check below shows the import itself setting it.
  document.clean = false;
  import(dxf({"0", "TEXT", "10", "0", "20", "0", "40", "1", "1", "R?",
              "0", "TEXT", "10", "0", "20", "9", "40", "1", "1", "R?"}));
  EXPECT_TRUE(document.clean);
  EXPECT_EQ(document.fileName, name);
  // An import is no edit: Undo can't take it away.
  EXPECT_EQ(document.history.undoCount(), 0u);
  EXPECT_EQ(text(0).autoNumber, 1u);
  EXPECT_EQ(text(1).autoNumber, 2u);
}

TEST_F(dxfImportTest, ImportsFromAFileAndFailsWithCodeZeroWhenThereIsNone) {
  // HOME must be set, as a path can't be made from a null pointer.
  const std::filesystem::path path = std::filesystem::path(std::getenv("HOME")) / "drawing.dxf";
  ASSERT_TRUE(writeFileAtomically(path, lineEntity("0", "0", "1", "1") + endOfFile));
  importDxf(document, path);
  EXPECT_EQ(document.primitives.size(), 1u);
  try {
    importDxf(document, path.parent_path() / "missing.dxf");
    // Reached only if the import of the missing file returns normally; FAIL leaves the test
    // without throwing, so the handler below doesn't see it.
    FAIL() << "no failure";
  } catch (const importFailure& failure) {
    EXPECT_EQ(failure.code, dxfCannotRead);
  }
}

TEST_F(dxfImportTest, TextValuesEndAtAZeroByte) {
  using namespace std::string_literals;
  import(dxf({"0", "TEXT",     "10", "0", "20", "0", "40", "1", "1",  "AB\0CD"s,
              "0", "LINE\0x"s, "10", "0", "20", "0", "11", "1", "21", "1"}));
  // The s suffix keeps the bytes after the zero, which a plain literal would lose on its way to a
  // string_view. The entity name is cut there too, so "LINE\0x" still makes a line.
  ASSERT_EQ(document.primitives.size(), 2u);
  EXPECT_EQ(text(0).text, u"AB");
  EXPECT_EQ(ends(1), (docRect{9000, 9000, 9001, 8999}));
}

// An escape takes exactly four hex digits of either case after a capital U, so \U+0041BC is A
// followed by BC. UTF-8 sequences are folded when Windows-1251 has the character; a byte that fits
// neither form is read as Windows-1251 by itself.
TEST(dxfDecodeText, EscapesAndCyrillicFolding) {
  const struct {
    // Some literals below are split because a hex escape takes in every hex digit after it: the F
    // after \xB5 would become part of the number.
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {"\\U+0410\\U+0411", u"АБ"},
      {"\\U+0041BC", u"ABC"},
      {"\\U+044f\\U+044F", u"яя"},
      {"\\U+04 1 \\U+0041", u"\\U+04 1 A"}, // an incomplete escape stays as it is
      {"A\\U+041", u"A\\U+041"},
      {"\\U+0411\xC0", u"БА"}, // other bytes in Windows-1251
      {"A\\U+0000B", u"A"},    // a zero unit ends the text
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"Привет"},
      {"\xD0\x81\xD1\x91\xD0\x90\xD0\xAF\xD0\xB0\xD1\x8F", u"ЁёАЯая"},
      {"\xCF\xF0\xE8", u"При"}, // already in the code page
      {"\xE9", u"й"},
      {"\xE9x", u"йx"},
      {"\xD0\xD0\x90", u"РА"}, // a byte that starts no letter passes, the next one may
      {"\xD0", u"Р"},
      {"4.7\xC2\xB5"
       "F 25\xC2\xB0"
       "C \xE2\x84\x96"
       "3 \xE2\x82\xAC",
       u"4.7µF 25°C №3 €"},
      {"\xC3\xA9", u"Г©"}, // UTF-8 of a character the code page lacks is not folded
      {"\\u+0041", u"\\u+0041"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dxfDecodeText(c.bytes), c.text) << c.bytes;
}

} // namespace
