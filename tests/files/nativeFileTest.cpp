/*
 * Checks how schematic documents are turned into bytes and back: the header and description lines,
 * the records of each kind of primitive, their numbers and labels, and the files on disk. Most
 * tests pass bytes to the fixture, which parses them into a fresh document that it owns, and then
 * look at the primitives in record order. One worked example serves both directions, so that
 * reading and writing are held to the same bytes. The tests that touch the disk work in the folder
 * named by HOME, and the last one needs no fixture, as it checks the size limit of the plain byte
 * reader.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/atomicFile.h"
#include "files/labelEncoding.h"
#include "files/nativeFile.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "support/segments.h"

using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// The header, the description, then one record for each of the six kinds. Colours are written in
// decimal: 16711680 is 0xFF0000 and 65280 is 0x00FF00. The second number is the group, which the
// pin and the circle share here. A change to these bytes has to match both the document built in
// WritesTheWorkedExample and the values checked in ReadsTheWorkedExample.
const std::string workedExample = "KV5F v1.1.0\n"
                                  "Test stage\n"
                                  "l;0;0;100;100;200;100;2;0:\n"
                                  "w;16711680;0;200;100;300;100;1:\n"
                                  "p;16711680;1;300;100;320;100;1:R1\n"
                                  "c;0;1;340;100;1;20;0;0\n"
                                  "t;0;0;300;60;16;0;0:R?\n"
                                  "a;65280;0;400;400;432;400;432;432;400;432\n";

class nativeFile : public testing::Test {
protected:
  // A document read from the bytes; it lives until the next one is read.
  const schematic& loaded(std::string_view bytes, bool expectLoaded = true) {
    // Replacing the pointer destroys the previous document, so references taken from an earlier
    // call must not be used after this one. A load with an unexpected result only marks the test
    // as failed, and the document is still returned for the caller's checks.
    lastLoaded = std::make_unique<schematic>();
    EXPECT_EQ(loadDocument(*lastLoaded, bytes), expectLoaded);
    return *lastLoaded;
  }
  // A wrong index or a primitive of another kind throws, from at() or from the cast to a
  // reference, so a test cannot go on to read fields of the wrong type.
  template <typename T> static const T& at(const schematic& doc, std::size_t i) {
    return dynamic_cast<const T&>(*doc.primitives.at(i));
  }
  // HOME must be set, because a path cannot be built from the null pointer that getenv gives
  // otherwise.
  fs::path home() const { return fs::path(std::getenv("HOME")); }

  std::unique_ptr<schematic> lastLoaded;
};

// The primitives are adopted in the order of the example's records, since the file follows the
// order of the list. Fields left unset here, such as the wire's width of 1 or the text's 16, come
// out of the model's defaults, so a changed default shows up as a difference in the bytes.
TEST_F(nativeFile, WritesTheWorkedExample) {
  schematic doc;
  doc.description = "Test stage";
  auto line = makeSegment<gpLine>(100, 100, 200, 100);
  line->width = 2;
  doc.adopt(std::move(line));
  auto wire = makeSegment<gpWire>(200, 100, 300, 100);
  wire->color = 0xFF0000;
  wire->text = u"";
  doc.adopt(std::move(wire));
  auto pin = makeSegment<gpPin>(300, 100, 320, 100);
  pin->color = 0xFF0000;
  pin->group = 1;
  pin->text = u"R1";
  doc.adopt(std::move(pin));
  auto circle = std::make_unique<gpCircle>(340, 100);
  circle->radius = 20;
  circle->group = 1;
  doc.adopt(std::move(circle));
  auto text = std::make_unique<gpText>();
  text->anchorX = 300;
  text->anchorY = 60;
  text->text = u"R?";
  doc.adopt(std::move(text));
  auto area = std::make_unique<gpArea>();
  area->color = 0x00FF00;
  area->vertices = {{400, 400}, {432, 400}, {432, 432}, {400, 432}};
  doc.adopt(std::move(area));
  EXPECT_EQ(saveRecords(doc), workedExample);
}

TEST_F(nativeFile, ReadsTheWorkedExample) {
  const schematic& doc = loaded(workedExample);
  ASSERT_EQ(doc.primitives.size(), 6u);
  EXPECT_EQ(doc.description, "Test stage");
  EXPECT_TRUE(doc.clean);
  const auto& line = at<gpLine>(doc, 0);
  EXPECT_EQ(line.endX, 200);
  EXPECT_EQ(line.width, 2);
  // The line's record ends in a colon as well, yet a line gets no label from it, while the wire's
  // colon with nothing after it gives a label that is present but empty.
  EXPECT_FALSE(line.text.has_value());
  const auto& wire = at<gpWire>(doc, 1);
  EXPECT_EQ(wire.color, 0xFF0000u);
  EXPECT_EQ(wire.text, u"");
  const auto& pin = at<gpPin>(doc, 2);
  EXPECT_EQ(pin.group, 1u);
  EXPECT_EQ(pin.text, u"R1");
  EXPECT_EQ(at<gpCircle>(doc, 3).radius, 20);
  const auto& text = at<gpText>(doc, 4);
  EXPECT_EQ(text.text, u"R?");
  EXPECT_EQ(text.autoNumber, 1u); // and the numbering
  const auto& area = at<gpArea>(doc, 5);
  EXPECT_EQ(area.vertices.size(), 4u);
  // The record holds nothing but colour, group and vertices, so the anchor and the bounds have to
  // be worked out from the vertices on loading.
  EXPECT_EQ(area.anchorX, 400);
  EXPECT_EQ(area.bounds, (docRect{400, 400, 432, 432}));
  // Read back and written again, the file is the same to the byte.
  EXPECT_EQ(saveRecords(doc), workedExample);
}

TEST_F(nativeFile, RefusesFilesThatAreNotSchematics) {
  // The header must stand at the very first byte and in capitals. The second case carries a
  // complete wire record, so an empty list also shows that nothing is taken from a refused file.
  for (const std::string_view bytes : {"", "kv5f v1.1.0\nx\nw;0;0;1;2;3;4;1:\n", "\nKV5F\n"}) {
    const schematic& doc = loaded(bytes, false);
    EXPECT_TRUE(doc.primitives.empty());
  }
  EXPECT_EQ(loaded("KV5F v9.9.9").primitives.size(), 0u); // any version, even without records
}

struct recordCase {
  const char* what;
  std::string_view record;
  bool created;
};

// Wires, pins and texts need seven numbers, lines and circles eight, and an area its colour, its
// group and one vertex. Numbers beyond those needed do no harm, but a character that ends the
// numbers early leaves too few: the '+' in third place stops the pin at three of its seven.
TEST_F(nativeFile, SkipsRecordsItDoesNotKnow) {
  for (const recordCase& c :
       {recordCase{"a circle with seven numbers", "c;0;0;1;2;3;4;5", false},
        recordCase{"an unknown kind", "x;1;2;3;4;5;6;7;8:abc", false},
        recordCase{"a line with seven numbers", "l;0;0;1;2;3;4;5", false},
        recordCase{"an area without a vertex", "a;0;0;1", false},
        recordCase{"an empty line", "", false},
        recordCase{"a pin whose third number begins with '+'", "p;0;0;+5;5;5;5;1:plus", false},
        recordCase{"a pin with a vertical tab before a number", "p;0;0;\v5;5;5;5;1:tab", false},
        recordCase{"a wire with an eighth number", "w;0;0;1;2;3;4;5;6:x", true},
        recordCase{"an area with one vertex", "a;0;0;1;2", true}}) {
    // The empty second line stands for the description, so the record under test begins on the
    // third line, where records start.
    const schematic& doc = loaded("KV5F\n\n" + std::string(c.record) + "\n");
    EXPECT_EQ(doc.primitives.size(), c.created ? 1u : 0u) << c.what;
  }
}

TEST_F(nativeFile, ReadsNumbersAsTheCLibraryDoes) {
  const schematic& doc = loaded("KV5F\n\n"
                                "w;0;4294967295;4294967196;-7; 12;5;+3:x\n"
                                "c;0;0;10;10;1;20;200;-200\n"
                                "w;0;0;12.5;3;4;5;6;7\n"
                                "a;0;0;1;2;3;4;5\n");
  ASSERT_EQ(doc.primitives.size(), 3u); // the record cut short by "12.5" has too few numbers
  const auto& wire = at<gpWire>(doc, 0);
  EXPECT_EQ(wire.group, 0xFFFFFFFFu);
  // 4294967196 is 2^32 - 100, which as a signed 32-bit value is -100.
  EXPECT_EQ(wire.anchorX, -100); // written unsigned, read back as the same 32-bit value
  EXPECT_EQ(wire.anchorY, -7);
  EXPECT_EQ(wire.endX, 12);
  EXPECT_EQ(wire.endY, 5);
  EXPECT_EQ(wire.width, 3);            // atol takes the '+' ...
  EXPECT_FALSE(wire.text.has_value()); // ... but it ends the numbers, so no label follows
  const auto& circle = at<gpCircle>(doc, 1);
  // 200 - 256 gives -56, and -200 + 256 gives 56 for the other one.
  EXPECT_EQ(circle.clipX, -56); // the low eight bits, as a signed byte
  EXPECT_EQ(circle.clipY, 56);
  // Five numbers follow the colour and the group: two pairs make vertices, and the 5 left without
  // a partner is dropped.
  EXPECT_THAT(at<gpArea>(doc, 2).vertices, ElementsAre(docPoint{1, 2}, docPoint{3, 4}));
}

// Numbers of every length, at and beyond the 32-bit limits, each read modulo 2^32 as atol's
// digits; the same records again after a blank, which takes the reading's general path.
TEST_F(nativeFile, ReadsNumbersOfAnyLength) {
  struct numberCase {
    std::string_view written;
    std::int32_t value;
  };
  // The expected values are the written ones modulo 2^32, taken as signed: 12345678901 less 3 *
  // 2^32 is -539222987. The smallest value is spelled -2147483647 - 1 because 2147483648 does not
  // fit an int literal.
  for (const numberCase& c :
       {numberCase{"0", 0}, numberCase{"7", 7}, numberCase{"-7", -7}, numberCase{"-0", 0},
        numberCase{"12345678", 12345678}, numberCase{"123456789", 123456789},
        numberCase{"00000000000000000042", 42}, numberCase{"2147483647", 2147483647},
        numberCase{"-2147483648", -2147483647 - 1}, numberCase{"2147483648", -2147483647 - 1},
        numberCase{"4294967295", -1}, numberCase{"4294967296", 0},
        numberCase{"12345678901", -539222987}, numberCase{"-99999999999", -1215752191}}) {
    for (const std::string_view before : {"", " "}) {
      const std::string number = std::string(before) + std::string(c.written);
      // The number stands third and sixth, with plain numbers and a label around it, so a reading
      // that stops too early or runs past a separator also spoils endX or the label.
      const schematic& doc = loaded("KV5F\n\nw;0;0;" + number + ";2;3;" + number + ";1:x\n");
      ASSERT_EQ(doc.primitives.size(), 1u) << number;
      const auto& wire = at<gpWire>(doc, 0);
      EXPECT_EQ(wire.anchorX, c.value) << number;
      EXPECT_EQ(wire.endY, c.value) << number;
      EXPECT_EQ(wire.endX, 3) << number;
      EXPECT_EQ(wire.text, u"x") << number;
    }
  }
}

// How a line ends: a line feed, a carriage return (whatever follows it on the line is not read),
// or the end of the file; an area of many vertices; blank and unknown lines between records.
TEST_F(nativeFile, ReadsEveryLineEndAndRecordLength) {
  struct lineCase {
    const char* what;
    std::string_view lines;
    std::optional<std::u16string> label; // of the last primitive read
    std::size_t count;
  };
  for (const lineCase& c : {
           lineCase{"a last line without a line feed", "w;0;0;1;2;3;4;5:end", u"end", 1},
           lineCase{"a number cut by the end of the file", "p;0;0;1;2;3;4;56", std::nullopt, 1},
           lineCase{"a label cut by a carriage return", "w;0;0;1;2;3;4;5:ab\rcd\n", u"ab", 1},
           lineCase{"numbers cut by a carriage return", "c;0;0;1;2;3;4;5\r;6\n", std::nullopt, 0},
           lineCase{"a label of Windows-1251 bytes at the end of the file",
                    "\nx;1\n\r\n\nt;0;0;1;2;16;0;0:\xC0\xFF", u"\u0410\u044F", 1},
           lineCase{"a line keeps what follows its numbers", "l;0;0;1;2;3;4;5;6:label\n",
                    std::nullopt, 1},
       }) {
    const schematic& doc = loaded("KV5F\n\n" + std::string(c.lines));
    ASSERT_EQ(doc.primitives.size(), c.count) << c.what;
    // With no primitive read there is no last one, and back() on an empty list would be undefined.
    if (c.count == 0)
      continue;
    const auto* label = dynamic_cast<const gpHaveText*>(doc.primitives.back().get());
    ASSERT_TRUE(label) << c.what;
    // The label is copied into a plain optional, so that a missing label compares as nullopt and
    // stays distinct from an empty one.
    const auto text = label->text ? std::optional(*label->text) : std::nullopt;
    EXPECT_EQ(text, c.label) << c.what;
  }
  std::string area = "a;0;0";
  std::vector<docPoint> vertices;
  for (std::int32_t i = 0; i < 40; ++i) {
    vertices.push_back({i, -i});
    area += ";" + std::to_string(i) + ";" + std::to_string(-i);
  }
  EXPECT_EQ(at<gpArea>(loaded("KV5F\n\n" + area + "\n"), 0).vertices, vertices);
  // The same record without its line feed, so that the last vertex is ended by the end of the
  // file.
  EXPECT_EQ(at<gpArea>(loaded("KV5F\n\n" + area), 0).vertices, vertices);
}

TEST_F(nativeFile, ReadsLabelsLineEndingsAndLongLines) {
  const std::string longLabel(5000, 'x');
  const schematic& doc = loaded("KV5F v1.1.0\r\nFirst line\r\n"
                                "p;0;0;0;0;10;0;1:\xD0\xE5\xE7\x80\r\n"
                                "w;0;0;0;0;10;0;1\r\n"
                                "t;0;0;5;5;16;0;0\n"
                                "w;0;0;0;0;10;0;1:" +
                                longLabel + "\n");
  ASSERT_EQ(doc.primitives.size(), 4u);
  EXPECT_EQ(doc.description, "First line");
  EXPECT_EQ(at<gpPin>(doc, 0).text, u"\u0420\u0435\u0437\u0402"); // Windows-1251 bytes
  EXPECT_FALSE(at<gpWire>(doc, 1).text.has_value());              // no colon, no label
  EXPECT_FALSE(at<gpText>(doc, 2).text.has_value());
  EXPECT_EQ(at<gpWire>(doc, 3).text->size(), 5000u);        // a long line is read whole
  // The pin and both wires run from (0, 0) to (10, 0), but only their common end is a junction.
  EXPECT_THAT(doc.junctions, ElementsAre(docPoint{10, 0})); // connections are found on loading
}

// Every character of Windows-1251 in a label survives a save and a load; what the code page
// lacks is listed before the save, once, and comes back as '?'.
TEST_F(nativeFile, LabelsKeepEveryCharacterOfTheCodePage) {
  std::u16string everyCharacter;
  // Bytes below 0x20 are left out because the line feed and the carriage return among them would
  // end the record. The semicolon and the colon are included, so the label must be taken whole
  // after the first colon.
  for (int byte = 0x20; byte < 256; ++byte)
    everyCharacter.push_back(decodeLabel(std::string(1, static_cast<char>(byte))).front());
  schematic doc;
  addSegment<gpPin>(doc, 0, 0, 10, 0).text = everyCharacter;
  addSegment<gpWire>(doc, 0, 0, 0, 10).text = u"25\u00B0C \u03A9";
  addSegment<gpLine>(doc, 0, 0, 5, 5).text = u"\u4E2D"; // a line's label is not saved
  auto text = std::make_unique<gpText>();
  text->text = u"4.7\u00B5F \u03A9\u03B1";
  doc.adopt(std::move(text));
  // The omega occurs in both the wire and the text but is listed once, and the line's character is
  // not listed, as it never reaches the file.
  EXPECT_EQ(charactersLostOnSave(doc), u"\u03A9\u03B1");
  const schematic& reread = loaded(saveRecords(doc));
  EXPECT_EQ(at<gpPin>(reread, 0).text, everyCharacter);
  EXPECT_EQ(at<gpWire>(reread, 1).text, u"25\u00B0C ?");
  EXPECT_EQ(at<gpText>(reread, 3).text, u"4.7\u00B5F ??");
}

TEST_F(nativeFile, ADescriptionKeepsOnlyItsFirstLine) {
  schematic doc;
  // The description is the second line of the file, so whatever follows a line feed inside it
  // lands where the records begin.
  doc.description = "Stage one\nw;0;0;0;0;10;0;1:";
  const schematic& reread = loaded(saveRecords(doc));
  EXPECT_EQ(reread.description, "Stage one");
  EXPECT_EQ(reread.primitives.size(), 1u); // its second line reads as a record
}

TEST_F(nativeFile, SavingSetsTheNameAndCleanFlagOnlyWhenTheFileIsWritten) {
  schematic doc;
  doc.adopt(makeSegment<gpWire>(0, 0, 10, 0));
  // Cleared by hand so that the check after saving proves that saving sets the flag.
  doc.clean = false;
  const std::u16string path = (home() / "saved.sch").u16string();
  EXPECT_TRUE(saveDocument(doc, path));
  EXPECT_EQ(doc.fileName, path);
  EXPECT_TRUE(doc.clean);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  EXPECT_EQ(bytes, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n");

  doc.clean = false;
  // The folder does not exist and saving does not create it, which makes the write fail.
  const std::u16string nowhere = (home() / "missing" / "x.sch").u16string();
  EXPECT_FALSE(saveDocument(doc, nowhere));
  EXPECT_EQ(doc.fileName, path); // still the file it was saved to
  EXPECT_FALSE(doc.clean);
}

TEST_F(nativeFile, OpeningNamesTheDocumentAndTellsOfReadOnlyFiles) {
  const fs::path file = home() / "locked.sch";
  ASSERT_TRUE(writeFileAtomically(file, workedExample));
  // By default this call replaces all permission bits, so nobody keeps the right to write.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  schematic doc;
  const openResult result = openDocument(doc, file.u16string());
  EXPECT_TRUE(result.opened());
  EXPECT_TRUE(result.readOnly);
  EXPECT_EQ(doc.fileName, file.u16string());
  EXPECT_EQ(doc.primitives.size(), 6u);
}

// Editors put a UTF-8 byte-order mark before the header; it is read as nothing.
TEST_F(nativeFile, AByteOrderMarkBeforeTheHeaderIsReadAsNothing) {
  EXPECT_EQ(loaded("\xEF\xBB\xBF" + workedExample).primitives.size(), 6u);
  // Checked before the next call to loaded, which replaces lastLoaded with the refused document.
  EXPECT_EQ(lastLoaded->description, "Test stage");
  loaded("\xEF\xBB\xBF\xEF\xBB\xBF" + workedExample, false); // only one
  // Opened in binary so that no line ending is translated before the bytes are written back behind
  // the mark.
  std::ifstream sample(KORVEL_RESOURCES "/schemes/555 LED blinker.sch", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(sample), {}};
  const fs::path marked = home() / "marked.sch";
  ASSERT_TRUE(writeFileAtomically(marked, "\xEF\xBB\xBF" + bytes));
  schematic doc;
  EXPECT_TRUE(openDocument(doc, marked.u16string()).opened());
  EXPECT_GT(doc.primitives.size(), 10u);
  EXPECT_TRUE(saveRecords(doc).starts_with("KV5F v1.1.0\n")); // saved without the mark
}

// The largest file accepted is read whole; one byte more is refused without being read.
TEST(readFileBytes, ReadsUpToTheLimitAndRefusesBeyond) {
  const fs::path file = fs::path(std::getenv("HOME")) / "sized.bin";
  ASSERT_TRUE(writeFileAtomically(file, "0123456789"));
  std::string bytes;
  // The result holds a failure only when reading failed, so an empty one means success: ten bytes
  // pass a limit of 10, which is therefore inclusive.
  EXPECT_FALSE(readFileBytes(file, bytes, 10));
  EXPECT_EQ(bytes, "0123456789");
  const auto failure = readFileBytes(file, bytes, 9);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->what, readFailure::kind::tooLarge);
  // The ten bytes of the earlier reading are gone, so a refused file leaves no old contents behind
  // in the caller's string.
  EXPECT_EQ(bytes, "");
}

} // namespace
