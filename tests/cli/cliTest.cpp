/*
 * Calls runCli inside the test process and checks what a user would see: the exit status, the text
 * on the two streams and the files written. The fixture gives each test a scratch folder, file()
 * puts input there, run() makes the call and contents() reads results back. The streams hold only
 * the latest call's text, so they have to be checked before the next run. Status 0 is success, 1 a
 * failure and 2 a command line not understood, except that erc keeps 1 for findings and uses 2 for
 * a file it cannot open. Some tests need poppler's command-line tools or a circuit simulator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include <QImage>
#include <QProcess>

#include "cli/cli.h"
#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "model/version.h"
#include "platform/resourceTableReader.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/resources.h"
#include "support/hostileFiles.h"
#include "support/pdfReadBack.h"
#include "support/scriptedMessages.h"

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

namespace {

// Runs the command-line tool in English on files in a scratch folder.
class commandLine : public testing::Test {
protected:
  // HOME must be set, as the scratch folder's path is built straight from it.
  void SetUp() override {
    application().instance = programResources();
    folder = fs::path(std::getenv("HOME")) / "cli";
    fs::create_directories(folder);
    setDocumentsFolder(folder.u16string());
  }
  // Read-only files left by a test go too, since removing a file needs write permission on its
  // folder and not on the file.
  void TearDown() override { fs::remove_all(folder); }

  // Emptying both streams first keeps the text of an earlier call out of the checks on this one.
  int run(std::vector<std::string> arguments) {
    out.str({});
    err.str({});
    return runCli(arguments, out, err);
  }
  // Returns the full path, ready to be used as an argument. The bytes are written as given, so
  // names and contents need not be valid UTF-8.
  std::string file(const std::string& name, std::string_view bytes) {
    const fs::path path = folder / name;
    EXPECT_TRUE(writeFileAtomically(path, bytes));
    return path.string();
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The outcome of the read is not passed on: a missing file comes back as an empty string, which
  // the test of the dash output uses to show that no file was made.
  std::string contents(const std::string& name) const {
    std::string bytes;
    readWholeFile(folder / name, bytes);
    return bytes;
  }

  fs::path folder;
  std::ostringstream out, err;
};

// Three wires and one plain line. The third wire ends on the middle of the first at (150, 100),
// the one junction; the corner at (200, 100) joins just two ends and is not counted. The bounds
// run from (10, 20) to (201, 151), one past the largest coordinates, which makes the 191 × 131
// units used by the picture tests.
const std::string twoWires = "KV5F v1.1.0\n\n"
                             "w;0;0;100;100;200;100;1:\n"
                             "w;0;0;200;100;200;150;3:\n"
                             "w;0;0;150;100;150;50;1:\n"
                             "l;0;0;10;20;30;40;1;0:\n";

TEST_F(commandLine, InfoCountsKindsJunctionsAndBounds) {
  EXPECT_EQ(run({"info", file("a.sch", twoWires)}), 0);
  EXPECT_EQ(out.str(), "objects: 4\nlines: 1\npins: 0\nwires: 3\ncircles: 0\nareas: 0\ntexts: 0\n"
                       "junctions: 1\nbounds: 10 20 201 151\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(run({"info", file("empty.sch", "KV5F v1.1.0\n\n")}), 0);
  EXPECT_THAT(out.str(), HasSubstr("objects: 0\n"));
  EXPECT_THAT(out.str(), HasSubstr("bounds: none\n"));
}

TEST_F(commandLine, InfoBoundsTakeInLaidOutLabels) {
  // The expected text stops after the left and top edges, because the width and height depend on
  // the font.
  EXPECT_EQ(run({"info", file("t.sch", "KV5F v1.1.0\n\nt;0;0;100;100;16;0;0:Label\n")}), 0);
  // A text's bounds are its laid-out rectangle: from its anchor, as wide as the text measures.
  EXPECT_THAT(out.str(), HasSubstr("bounds: 100 100 "));
  EXPECT_THAT(out.str(), testing::Not(HasSubstr("bounds: none")));
}

TEST_F(commandLine, ExportsWriteFilesAndPrintNothing) {
  const std::string in = file("a.sch", twoWires);
  EXPECT_EQ(run({"svg", in, path("a.svg"), "--border", "0"}), 0);
  EXPECT_EQ(out.str() + err.str(), "");
  // A UTF-16 little-endian byte order mark and the first letters of the XML declaration. The s
  // suffix is needed: without it the string would end at the first zero byte.
  EXPECT_THAT(contents("a.svg"), StartsWith("\xFF\xFE<\0?\0x\0"s));
  EXPECT_EQ(run({"bmp", in, path("a.bmp"), "--scale", "2", "--dpi", "300", "--remove-selection"}),
            0);
  EXPECT_EQ(out.str() + err.str(), "");
  const std::string bmp = contents("a.bmp");
  // The two headers of a plain BMP file take 14 + 40 = 54 bytes, so a shorter file could not hold
  // a picture.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(run({"png", in, path("a.png"), "--scale", "2", "--remove-selection"}), 0);
  EXPECT_EQ(run({"pdf", in, path("a.pdf"), "--border", "5", "--remove-selection"}), 0);
  EXPECT_EQ(out.str() + err.str(), "");
  EXPECT_THAT(contents("a.png"), StartsWith("\x89PNG\r\n"));
  EXPECT_THAT(contents("a.pdf"), StartsWith("%PDF-"));
}

// The picture each png and pdf option gives, read back by readers that are not ours: QImage for
// the PNG, poppler's renderer at one dot per unit for the PDF's page. The drawing's bounds are
// 191 × 131 units; without settings every option left out reads 0.
TEST_F(commandLine, PngAndPdfOptionsSetThePicture) {
  struct optionCase {
    std::vector<std::string> arguments;
    QSize size;
    int dotsPerMetre; // PNG only; a file without a resolution reads as Qt's default, 3780
  };
  const std::string in = file("a.sch", twoWires);
  const std::string png = path("o.png"), pdf = path("o.pdf");
  // Scales 0, 1 and 3 draw a unit as half a pixel, one pixel and four pixels. The border is added
  // in pixels after scaling: 4 × 191 + 2 × 10 = 784. A resolution of 300 dots per inch is 300 /
  // 0.0254, or 11811 dots per metre, and leaves the size in pixels alone.
  for (const optionCase& c : {
           optionCase{{"png", in, png}, {95, 65}, 3780},
           optionCase{{"png", in, png, "--scale", "1"}, {191, 131}, 3780},
           optionCase{{"png", in, png, "--scale", "3", "--border", "10"}, {784, 544}, 3780},
           optionCase{{"png", in, png, "--dpi", "300"}, {95, 65}, 11811},
           // 191 × 131 units is 143.25 × 98.25 points, which the page rounds up.
           optionCase{{"pdf", in, pdf}, {192, 132}, 0},
           optionCase{{"pdf", in, pdf, "--border", "10"}, {212, 152}, 0},
       }) {
    const std::string label = testing::PrintToString(c.arguments);
    // Every case writes to the same file, so a failed run has to stop the test here; otherwise the
    // picture of the case before it would be measured.
    ASSERT_EQ(run(c.arguments), 0) << label;
    QImage picture;
    if (c.arguments[0] == "png") {
      picture = QImage(QString::fromStdString(png));
      EXPECT_EQ(picture.dotsPerMeterX(), c.dotsPerMetre) << label;
    } else {
      // The name has no extension because pdftoppm adds .png itself; with -singlefile it adds no
      // page number either.
      const QString page = QString::fromStdString(path("page"));
      // A unit is 0.75 points, or 1/96 inch, so 96 dots per inch gives one dot per unit. With a
      // border of 10, 211 units are 158.25 points, rounded up to 159, which is 212 dots.
      ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "96", "-png", "-singlefile",
                                                               QString::fromStdString(pdf), page}),
                0)
          << "pdftoppm from poppler-utils renders the page";
      picture = QImage(page + ".png");
    }
    EXPECT_EQ(picture.size(), c.size) << label;
  }
}

// A PDF on a page of a standard size, read back by poppler: the page's size and orientation, the
// drawing fitted to the printable area within 10 mm margins, and the title block's texts.
TEST_F(commandLine, PdfSheetsHaveTheirPageSizeAndAnOptionalTitleBlock) {
  // The second line of a drawing file is its title, which the title block shows as the
  // description. The 13 characters cut off are the 11 of the version line and two line breaks, so
  // the title takes the place of the empty one.
  const std::string in =
      file("stage.sch", "KV5F v1.1.0\nInput stage, rev. B\n" + twoWires.substr(13));
  const std::string pdf = path("o.pdf");
  struct sheetCase {
    std::vector<std::string> options;
    const char* pageSize; // as pdfinfo says it
    bool titleBlock;
  };
  // Either --landscape or --title-block is enough to ask for a sheet, and the size is then A4.
  // Size names are taken in upper or lower case. The last case adds a border of 50 and still
  // expects the frame on the usual margins.
  for (const sheetCase& c : {
           sheetCase{{"--page", "A4"}, "595 x 842 pts (A4)", false},
           {{"--page", "a3", "--landscape"}, "1191 x 842 pts (A3)", false},
           {{"--landscape"}, "842 x 595 pts (A4)", false},
           {{"--title-block"}, "595 x 842 pts (A4)", true},
           {{"--page", "Letter", "--title-block", "--border", "50"},
            "612 x 792 pts (letter)",
            true},
       }) {
    std::vector<std::string> arguments = {"pdf", in, pdf};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const std::string label = testing::PrintToString(c.options);
    ASSERT_EQ(run(arguments), 0) << label << err.str();
    const QString file = QString::fromStdString(pdf);
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_THAT(info.toStdString(), HasSubstr(c.pageSize)) << label;
    EXPECT_THAT(info.toStdString(), testing::ContainsRegex("Pages: +1\n")) << label;
    const std::string words =
        runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).toStdString();
    // Each word must be there with a title block and absent without one. The drawing has no texts
    // of its own, so none of these can come from it; "stage" is the file's name without its
    // extension.
    for (const char* word :
         {"Name", "stage", "Description", "Input stage, rev. B", "Date", "Sheet", "1/1"})
      EXPECT_EQ(words.find(word) != std::string::npos, c.titleBlock) << label << " " << word;

    // At 72 dots per inch a point is a dot: the margins are 28.35 dots. The frame lies on them;
    // a drawing without one is centred within them and fills them one way (to within a percent
    // and its own margin of a few units).
    const QString page = QString::fromStdString(path("page"));
    // At this resolution the picture has the same width and height in dots as the page has in
    // points.
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {"-r", "72", "-png", "-singlefile", file, page}),
              0);
    const QImage picture(page + ".png");
    const QRect ink = inkBounds(picture);
    // Left, top, right and bottom. QRect's right and bottom are the last column and row inside it,
    // hence the 1: on a page 595 dots wide, ink that ends at column 566 leaves 28.
    const int margins[4] = {ink.left(), ink.top(), picture.width() - 1 - ink.right(),
                            picture.height() - 1 - ink.bottom()};
    for (const int margin : margins) {
      if (c.titleBlock)
        EXPECT_NEAR(margin, 28, 2) << label;
      else
        EXPECT_GE(margin, 27) << label;
    }
    if (!c.titleBlock) {
      // The crosses on the open ends at the right and bottom make the ink lopsided by a unit.
      EXPECT_NEAR(margins[0], margins[2], 10) << label;
      EXPECT_NEAR(margins[1], margins[3], 10) << label;
      // The 57 is both margins together, so an upright A4 page has 595 - 57 = 538 dots to fill and
      // the ink must take at least 511. One direction is enough, because the drawing keeps its
      // proportions.
      EXPECT_TRUE(ink.width() >= 0.95 * (picture.width() - 57) ||
                  ink.height() >= 0.95 * (picture.height() - 57))
          << label;
    }
  }
}

// A BMP file's little-endian field at offset.
std::uint32_t field(const std::string& bmp, std::size_t offset) {
  // The lowest byte comes first: 23 2E 00 00 reads as 0x2E23, or 11811. Without the cast to
  // unsigned char, a byte of 0x80 or more would be negative and set all the bits above it. The
  // caller makes sure that four bytes are there.
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[offset + k])) << (8 * k);
  return value;
}

// Whether the pixel x, y (counted from the top left) of a 24-bit bottom-up BMP file is white.
bool whiteAt(const std::string& bmp, std::uint32_t x, std::uint32_t y) {
  // Rows are stored from the bottom up, so row y from the top is row height - 1 - y in the file.
  // No padding is added to a row's length, which holds as long as the width is a multiple of 4. In
  // a picture of 224 × 151, pixel (10, 10) is at 54 + 140 × 672 + 30 = 94164.
  const std::uint32_t width = field(bmp, 18), height = field(bmp, 22);
  const std::size_t at = 54 + (height - 1 - y) * std::size_t{3} * width + 3 * x;
  return bmp.substr(at, 3) == "\xFF\xFF\xFF";
}

// Each option against the header field or the pixels it sets. The drawing's bounds are 191 × 131
// units; without settings every option the command line leaves out reads 0.
TEST_F(commandLine, BmpOptionsSetTheFieldsAndPixelsOfThePicture) {
  struct optionCase {
    std::vector<std::string> options;
    std::uint32_t width, height, pixelsPerMetre, margin;
  };
  const std::string in = file("a.sch", twoWires);
  // The widths are those of the drawing rounded up to a multiple of 32: 95 becomes 96, 191 becomes
  // 192, and 191 + 2 × 10 = 211 becomes 224. Heights are not rounded.
  for (const optionCase& c :
       {optionCase{{}, 96, 65, 0, 0}, optionCase{{"--scale", "1"}, 192, 131, 0, 0},
        optionCase{{"--scale", "3"}, 768, 524, 0, 0},
        optionCase{{"--dpi", "300"}, 96, 65, 11811, 0},
        optionCase{{"--scale", "1", "--border", "10"}, 224, 151, 0, 10},
        optionCase{{"--remove-selection"}, 96, 65, 0, 0}}) {
    std::vector<std::string> arguments{"bmp", in, path("o.bmp")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const std::string label = testing::PrintToString(c.options);
    ASSERT_EQ(run(arguments), 0) << label;
    const std::string bmp = contents("o.bmp");
    ASSERT_GE(bmp.size(), 54u) << label;
    EXPECT_EQ(field(bmp, 18), c.width) << label;
    EXPECT_EQ(field(bmp, 22), c.height) << label;
    // Offsets 38 and 42 hold the horizontal and vertical resolution, which stay 0 unless --dpi is
    // given.
    EXPECT_EQ(field(bmp, 38), c.pixelsPerMetre) << label;
    EXPECT_EQ(field(bmp, 42), c.pixelsPerMetre) << label;
    // The margin is white; the plain line starts right after it, at the drawing's top left.
    for (std::uint32_t k = 0; k < c.margin; ++k)
      EXPECT_TRUE(whiteAt(bmp, k, c.margin) && whiteAt(bmp, c.margin, k)) << label << k;
    // With no border the loop above checks nothing, and this looks at the picture's very first
    // pixel.
    EXPECT_FALSE(whiteAt(bmp, c.margin, c.margin)) << label;
  }
}

// File names need not be UTF-8: every command takes them as the bytes the system gave.
TEST_F(commandLine, FileNamesThatAreNotUtf8PassThroughAsBytes) {
  // In UTF-8 an E9 byte must be followed by two continuation bytes, so followed by a plain letter
  // it is not valid.
  const std::string in = file("r\xE9sum\xE9.sch", twoWires);
  EXPECT_EQ(run({"info", in}), 0);
  EXPECT_THAT(out.str(), StartsWith("objects: 4\n"));
  EXPECT_EQ(run({"svg", in, path("\xE9.svg")}), 0);
  EXPECT_EQ(run({"bmp", in, path("\xE9.bmp")}), 0);
  EXPECT_EQ(run({"png", in, path("\xE9.png")}), 0);
  EXPECT_EQ(run({"pdf", in, path("\xE9.pdf")}), 0);
  // The smallest useful DXF drawing: lines alternate between a group code and its value, here one
  // LINE on layer 0 from (0, 0) to (100, 0).
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n"
                          "21\n0\n0\nENDSEC\n0\nEOF\n";
  EXPECT_EQ(run({"dxf", file("d\xE9.dxf", dxf), path("s\xE9.sch")}), 0);
  EXPECT_EQ(err.str(), "");
  for (const char* name : {"\xE9.svg", "\xE9.bmp", "\xE9.png", "\xE9.pdf", "s\xE9.sch"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_EQ(run({"info", path("\xE9\xE9.sch")}), 1);
  // The message must repeat the name byte for byte, with no replacement character for the bytes
  // that are not UTF-8.
  EXPECT_EQ(err.str(),
            "Error opening file:\n\"" + path("\xE9\xE9.sch") + "\"\nNo such file or directory\n");
}

TEST_F(commandLine, PutsBackTheMessageServiceItReplaced) {
  // This object records the messages shown while it is in place. The failed run must print its
  // message without reaching it, and the message shown afterwards must reach it again.
  scriptedMessages messages;
  EXPECT_EQ(run({"info", path("missing.sch")}), 1);
  EXPECT_TRUE(messages.shown.empty());
  showMessage(u"after", messageInformation);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"after");
}

TEST_F(commandLine, ConvertsDxfToASchematic) {
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n0\n"
                          "0\nENDSEC\n0\nEOF\n";
  EXPECT_EQ(run({"dxf", file("a.dxf", dxf), path("a.sch")}), 0);
  EXPECT_EQ(out.str() + err.str(), "");
  // Loading the written file back shows that it is a schematic the program itself accepts, with
  // the one DXF line as a plain line.
  schematic doc;
  ASSERT_TRUE(loadDocument(doc, contents("a.sch")));
  ASSERT_EQ(doc.primitives.size(), 1u);
  EXPECT_EQ(doc.primitives[0]->kind, 'l');
  EXPECT_EQ(doc.primitives[0]->anchorX, 9000);
}

// Characters the schematic file cannot hold are named on the error stream; the file is written.
TEST_F(commandLine, DxfConversionWarnsOfCharactersThatBecomeQuestionMarks) {
  // A DXF text writes a character outside ASCII as \U+ and four hexadecimal digits, so the F after
  // 00B5 is a letter of its own. The micro sign fits the file's single byte B5; the omega does not
  // and becomes a question mark.
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n10\n"
                          "1\n4.7\\U+00B5F \\U+03A9\n0\nENDSEC\n0\nEOF\n";
  // Lost characters give a warning and not a failure, so the status stays 0.
  EXPECT_EQ(run({"dxf", file("t.dxf", dxf), path("t.sch")}), 0);
  EXPECT_EQ(err.str(), "These characters cannot be stored in a schematic file and are saved as "
                       "\"?\": \u03A9\n");
  // The literal is split because F is a hexadecimal digit: written together, it would be taken as
  // part of the escape before it.
  EXPECT_THAT(contents("t.sch"), HasSubstr(":4.7\xB5"
                                           "F ?\n"));
}

TEST_F(commandLine, FailuresPrintTheProgramsOwnMessage) {
  struct failureCase {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string notSchematic = file("x.sch", "hello\n");
  const std::string empty = file("empty.sch", "KV5F v1.1.0\n\n");
  // Builds the whole expected text: what failed, the quoted path on its own line, then the reason.
  // The paths tell which side failed, as opening names the input and exporting the output.
  const auto opening = [](const std::string& path, const std::string& reason) {
    return "Error opening file:\n\"" + path + "\"\n" + reason + "\n";
  };
  const auto exporting = [](const std::string& path, const std::string& reason) {
    return "Export error:\n\"" + path + "\"\n" + reason + "\n";
  };
  // The list is built in full before the loop starts, so the files made inside it are all there
  // before the first run. A DXF conversion that cannot write reports an error in saving, while the
  // picture formats report an export error.
  for (const failureCase& c :
       {failureCase{{"info", path("missing.sch")},
                    opening(path("missing.sch"), "No such file or directory")},
        failureCase{{"svg", notSchematic, path("x.svg")},
                    opening(notSchematic, "The file is damaged or is not a schematic!")},
        failureCase{{"svg", empty, path("e.svg")},
                    exporting(path("e.svg"), "The drawing is empty.")},
        failureCase{{"bmp", empty, path("e.bmp")},
                    exporting(path("e.bmp"), "The drawing is empty.")},
        failureCase{{"png", empty, path("e.png")},
                    exporting(path("e.png"), "The drawing is empty.")},
        failureCase{{"pdf", empty, path("e.pdf")},
                    exporting(path("e.pdf"), "The drawing is empty.")},
        failureCase{{"dxf", path("missing.dxf"), path("m.sch")},
                    opening(path("missing.dxf"), "No such file or directory")},
        failureCase{
            {"dxf", file("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n"), path("m.sch")},
            opening(path("bad.dxf"), "The file is not a DXF drawing this program can read.")},
        failureCase{{"dxf", file("b.dxf", "0\nEOF\n"), path("nowhere/m.sch")},
                    "Error saving file:\n\"" + path("nowhere/m.sch") +
                        "\"\nNo such file or directory\n"},
        failureCase{{"svg", file("a.sch", twoWires), path("nowhere/a.svg")},
                    exporting(path("nowhere/a.svg"), "No such file or directory")}}) {
    EXPECT_EQ(run(c.arguments), 1) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_EQ(err.str(), c.message) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_EQ(out.str(), "");
  }
  // The empty drawing has to be refused before an output file is created.
  EXPECT_FALSE(fs::exists(folder / "e.svg"));
}

// Files that cannot be opened fail with one message naming the path and the reason.
TEST_F(commandLine, HostileInputsFailWithThePathAndTheReason) {
  // Each of these inputs is tried with the same output name, so the last check in the loop also
  // shows that none of the earlier ones left a file.
  for (const hostileFile& input : makeHostileFiles(folder / "hostile", loadString)) {
    int status = 0;
    const auto convert = [&] { status = run({"svg", input.path.string(), path("h.svg")}); };
    // The superuser can read a file whatever its permissions say, so an input that depends on them
    // is converted as an ordinary user.
    input.unreadable ? asOrdinaryUser(convert) : convert();
    EXPECT_EQ(status, 1) << input.what;
    const std::string said = err.str();
    EXPECT_THAT(said, StartsWith("Error opening file:\n\"" + input.path.string() + "\"\n"))
        << input.what;
    // The heading, the path and the reason take one line each; a second message would add more.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << input.what; // one message
    EXPECT_THAT(said, HasSubstr(pathBytes(input.reason))) << input.what;
    EXPECT_FALSE(fs::exists(folder / "h.svg")) << input.what;
  }
}

// "-" as the output is standard output where the format can be streamed, and refused for PDF;
// no file named "-" is ever made.
TEST_F(commandLine, ADashWritesToStandardOutput) {
  const std::string in = file("a.sch", twoWires);
  const std::string dxf = file("a.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n"
                                        "100\n21\n0\n0\nENDSEC\n0\nEOF\n");
  struct streamCase {
    std::vector<std::string> arguments;
    std::string start;
  };
  // Each case is recognised by the first bytes of its format, and the error stream must stay empty
  // so that nothing is mixed into the streamed data.
  for (const streamCase& c :
       {streamCase{{"svg", in, "-"}, "\xFF\xFE<\0?\0x\0"s}, streamCase{{"bmp", in, "-"}, "BM"},
        streamCase{{"png", in, "-"}, "\x89PNG\r\n"},
        streamCase{{"dxf", dxf, "-"}, "KV5F v1.1.0\n"}}) {
    EXPECT_EQ(run(c.arguments), 0) << c.arguments[0];
    EXPECT_THAT(out.str(), StartsWith(c.start)) << c.arguments[0];
    EXPECT_EQ(err.str(), "") << c.arguments[0];
  }
  EXPECT_EQ(contents("a.bmp"), "");
  // Refusing the dash counts as a command line not understood, hence 2 and not 1.
  EXPECT_EQ(run({"pdf", in, "-"}), 2);
  EXPECT_THAT(err.str(), StartsWith("A PDF cannot be written to standard output"));
  // A plain "-" would be a file in the current folder and not in the scratch folder, so it is
  // looked for there.
  EXPECT_FALSE(fs::exists("-"));
}

TEST_F(commandLine, CommandLinesItDoesNotUnderstandShowTheUsage) {
  const std::string in = file("a.sch", twoWires);
  struct usageCase {
    std::vector<std::string> arguments;
    std::string said;  // before the usage
    std::string usage; // the command whose usage follows; "" for the whole usage
  };
  // An option the command does not have is named alone, as "--scale" for pdf, while a bad value is
  // named with its option, as "--scale 4". Numbers must be whole and in range: 1x and a border of
  // 101 are refused. After "--", --help is a file name, which leaves svg one name short.
  for (const usageCase& c :
       {usageCase{{}, "", ""},
        {{"draw", in}, "Not understood: \"draw\"", ""},
        {{"--verbose"}, "Not understood: \"--verbose\"", ""},
        {{"--version", "svg"}, "Not understood: \"svg\"", ""},
        {{"help", "draw"}, "Not understood: \"draw\"", ""},
        {{"help", "svg", "bmp"}, "Not understood: \"bmp\"", ""},
        {{"svg", in}, "\"svg\" needs more file names.", "svg"},
        {{"svg", in, "o.svg", "extra.svg"}, "Not understood: \"extra.svg\"", "svg"},
        {{"svg", in, "o.svg", "--border"}, "The option \"--border\" needs a value.", "svg"},
        {{"svg", in, "o.svg", "--border", "101"}, "Not understood: \"--border 101\"", "svg"},
        {{"svg", in, "o.svg", "--border", "1x"}, "Not understood: \"--border 1x\"", "svg"},
        {{"svg", "--", "--help"}, "\"svg\" needs more file names.", "svg"},
        {{"bmp", in, "o.bmp", "--scale", "4"}, "Not understood: \"--scale 4\"", "bmp"},
        {{"png", in, "o.png", "--scale", "4"}, "Not understood: \"--scale 4\"", "png"},
        {{"pdf", in, "o.pdf", "--scale", "1"}, "Not understood: \"--scale\"", "pdf"},
        {{"pdf", in, "o.pdf", "--dpi", "96"}, "Not understood: \"--dpi\"", "pdf"},
        {{"pdf", in, "o.pdf", "--page", "B7"}, "Not understood: \"--page B7\"", "pdf"},
        {{"pdf", in, "o.pdf", "--page"}, "The option \"--page\" needs a value.", "pdf"},
        {{"info", in, "--dpi", "3"}, "Not understood: \"--dpi\"", "info"},
        {{"bmp", in, "o.bmp", "--remove-selection", "--remove-selection"},
         "Not understood: \"--remove-selection\"",
         "bmp"}}) {
    const std::string label = testing::PrintToString(c.arguments);
    EXPECT_EQ(run(c.arguments), 2) << label;
    EXPECT_EQ(out.str(), "") << label;
    // The complaint and the usage are separated by an empty line; with no arguments at all there
    // is no complaint and the usage stands alone.
    EXPECT_EQ(err.str(), (c.said.empty() ? "" : c.said + "\n\n") + cliCommandUsage(c.usage))
        << label;
  }
}

// Help and the version go to the output stream with exit status 0 and nothing on the error
// stream: the whole usage, or one command's usage however its help is asked for.
TEST_F(commandLine, HelpAndVersionPrintOnTheOutputStream) {
  struct helpCase {
    std::vector<std::string> arguments;
    std::string printed;
  };
  const std::string pdfUsage = cliCommandUsage("pdf");
  // A request for help wins wherever it stands, even in the place of an option's value as in
  // "--border --help". The test makes no in.sch, so help has to come before a file is opened.
  for (const helpCase& c : {helpCase{{"--help"}, cliUsage},
                            {{"-h"}, cliUsage},
                            {{"help"}, cliUsage},
                            {{"--version"}, "dravik-cli (Korvel) " KORVEL_VERSION_TEXT "\n"},
                            {{"pdf", "--help"}, pdfUsage},
                            {{"pdf", "in.sch", "out.pdf", "--page", "A4", "-h"}, pdfUsage},
                            {{"pdf", "--border", "--help"}, pdfUsage},
                            {{"help", "pdf"}, pdfUsage}}) {
    const std::string label = testing::PrintToString(c.arguments);
    EXPECT_EQ(run(c.arguments), 0) << label;
    EXPECT_EQ(out.str(), c.printed) << label;
    EXPECT_EQ(err.str(), "") << label;
  }
  // The whole usage names every command; a command's usage names only its own.
  for (const char* command : {"svg IN.sch", "bmp IN.sch", "png IN.sch", "pdf IN.sch", "dxf IN.dxf",
                              "info IN.sch", "erc IN.sch", "bom IN.sch OUT.csv",
                              "netlist IN.sch OUT.cir", "simulate IN.sch --op", "--page SIZE",
                              "--title-block"})
    EXPECT_THAT(cliUsage, HasSubstr(command));
  EXPECT_THAT(pdfUsage, StartsWith("Usage: dravik-cli pdf IN.sch OUT.pdf"));
  EXPECT_THAT(pdfUsage, testing::Not(HasSubstr("svg IN.sch")));
}

// The circuit's commands: the rules check's exit status tells whether it found anything.
TEST_F(commandLine, CircuitCommandsCheckListAndNetlist) {
  // A single 4k7 resistor between ground and +5 V. The third field ties pins and texts into one
  // part: 1 is the resistor with its pins ending at (0, 0) and (64, 0), 2 the ground symbol and 3
  // the supply symbol, each touching one of those ends.
  const std::string divider = "KV5F v1.1.0\n\n"
                              "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                              "t;0;1;32;-16;14;0;9:R?\nt;0;1;32;4;12;0;1:4k7\n"
                              "p;0;2;0;16;0;0;1:\nt;0;2;0;20;10;0;1:GND\n"
                              "p;0;3;64;16;64;0;1:\nt;0;3;64;20;10;0;1:+5V\n";
  const std::string clean = file("clean.sch", divider);
  // The same resistor with no symbols at its ends and no value text, so each of the three
  // omissions gives one finding with its place on the drawing.
  const std::string unnumbered = file("open.sch", "KV5F v1.1.0\n\n"
                                                  "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                                                  "t;0;1;32;-16;14;0;9:R1\n");
  EXPECT_EQ(run({"erc", unnumbered}), 1);
  EXPECT_EQ(out.str(), "R1: pin 1 is connected to nothing (0, 0)\n"
                       "R1: pin 2 is connected to nothing (64, 0)\n"
                       "R1 has no value (32, -16)\n");
  // The designator is drawn as R?, which alone is enough for status 1. The finding calls it R1,
  // the number it is given when the circuit is read, and the parts list and the netlist use the
  // same name.
  EXPECT_EQ(run({"erc", clean}), 1);
  EXPECT_EQ(out.str(), "Designator R1 is not numbered yet (32, -16)\n");
  // Here 1 already means that the check found something, so a file that cannot be opened has to
  // give 2.
  EXPECT_EQ(run({"erc", path("missing.sch")}), 2);
  EXPECT_NE(err.str(), "");
  EXPECT_EQ(run({"erc"}), 2);

  EXPECT_EQ(run({"bom", clean, path("parts.csv")}), 0);
  EXPECT_EQ(contents("parts.csv"), "Quantity,Designators,Value\r\n1,R1,4k7\r\n");
  EXPECT_EQ(run({"netlist", clean, "-"}), 0);
  EXPECT_THAT(out.str(), StartsWith("* clean\n"));
  // The supply symbol becomes a voltage source taken from its name, +5V giving 5 volts; ground
  // becomes node 0, and 4k7 is rewritten as 4.7k.
  EXPECT_THAT(out.str(), HasSubstr("\nVRAIL1 +5V 0 DC 5\nR1 0 +5V 4.7k\n"));
  EXPECT_THAT(out.str(), HasSubstr("\n.op\n.end\n"));
  EXPECT_EQ(run({"netlist", clean}), 2);
}

// simulate: the operating point printed one net per line, waveforms as CSV, the simulator's
// failures as exit status 1 with its message, command lines it does not understand as 2.
TEST_F(commandLine, SimulateRunsTheCircuit) {
  // +9V through R1 (1k) to OUT, R2 (2k) from OUT to ground.
  const std::string divider = file("divider.sch", "KV5F v1.1.0\n\n"
                                                  "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                                                  "t;0;1;32;-16;14;0;9:R1\nt;0;1;32;4;12;0;1:1k\n"
                                                  "p;0;2;0;16;0;0;1:\nt;0;2;0;20;10;0;1:+9V\n"
                                                  "p;0;3;80;0;64;0;1:\np;0;3;112;0;128;0;1:\n"
                                                  "t;0;3;96;-16;14;0;9:R2\nt;0;3;96;4;12;0;1:2k\n"
                                                  "w;0;0;64;0;64;32;1:OUT\n"
                                                  "p;0;4;128;16;128;0;1:\nt;0;4;128;20;10;0;1:GND\n");
  // OUT is 9 V × 2k / 3k = 6 V, and the same 9 V / 3k = 3 mA flows through both resistors.
  ASSERT_EQ(run({"simulate", divider, "--op"}), 0) << err.str();
  EXPECT_EQ(out.str(), "+9V\t9 V\nOUT\t6 V\nI(R1)\t3 mA\nI(R2)\t3 mA\n");
  EXPECT_EQ(err.str(), "");
  // A current can be picked by the name it is printed under, just like a net, and the order given
  // is the order of the lines and columns.
  ASSERT_EQ(run({"simulate", divider, "--op", "--nets", "OUT,I(R2)", "--csv", path("op.csv")}), 0);
  EXPECT_EQ(out.str(), "OUT\t6 V\nI(R2)\t3 mA\n");
  // The CSV keeps more digits than the printed lines: the simulated figure falls a hair short of 6
  // V, so its beginning is compared here, while the printed line rounds it.
  EXPECT_THAT(contents("op.csv"), StartsWith("point,OUT (V),I(R2) (A)\n0,5.99999"));

  ASSERT_EQ(run({"simulate", divider, "--tran", "1ms,0.1ms", "--nets", "OUT", "--csv",
                 path("tran.csv")}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "");
  // From 0 to 1 ms in steps of 0.1 ms there are 11 points, as both ends count; with the heading
  // that makes 12 lines.
  const std::string tran = contents("tran.csv");
  EXPECT_THAT(tran, StartsWith("time (s),OUT (V)\n0,5.99999"));
  // One line per step.
  EXPECT_EQ(std::count(tran.begin(), tran.end(), '\n'), 12);
  EXPECT_THAT(tran, HasSubstr("\n0.001,5.99999"));
  // Without --csv the waveforms go to standard output, every net without --nets.
  ASSERT_EQ(run({"simulate", divider, "--ac", "10,1k,2"}), 0) << err.str();
  // An AC sweep gives two columns for each net, the magnitude in dB and the phase in degrees.
  EXPECT_THAT(out.str(), StartsWith("frequency (Hz),+9V (dB),+9V phase (deg),OUT (dB),"));

  // The simulator's own message, then the rules check's findings; exit status 1.
  const std::string rejected = file("rejected.sch", "KV5F v1.1.0\n\n"
                                                    "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                                                    "t;0;1;32;-16;14;0;9:V1\n"
                                                    "t;0;1;32;4;12;0;1:SIN(0)\n"
                                                    "p;0;2;64;16;64;0;1:\nt;0;2;64;20;10;0;1:GND\n");
  // The drawing itself can be read and the netlist written; it is the simulator that refuses
  // SIN(0) as a source. It quotes the card in lower case, hence the spelling looked for below.
  EXPECT_EQ(run({"simulate", rejected, "--op"}), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_THAT(err.str(), HasSubstr("sin(0)"));
  EXPECT_THAT(err.str(), HasSubstr("V1: pin 1 is connected to nothing"));

  // Exactly one analysis has to be given. The others fail on their figures: a step longer than the
  // run, a start above the stop, a missing or fractional number of points, a time limit of zero,
  // or a net the circuit does not have.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"simulate", divider},
           {"simulate", divider, "--op", "--tran", "1m"},
           {"simulate", divider, "--tran", "soon"},
           {"simulate", divider, "--tran", "1m,2m"},
           {"simulate", divider, "--tran", "1m,1u,3"},
           {"simulate", divider, "--ac", "1k,10,10"},
           {"simulate", divider, "--ac", "10,1k"},
           {"simulate", divider, "--ac", "10,1k,2.5"},
           {"simulate", divider, "--op", "--time-limit", "0"},
           {"simulate", divider, "--op", "--nets", "NOSUCH"},
       }) {
    EXPECT_EQ(run(arguments), 2) << testing::PrintToString(arguments);
    EXPECT_THAT(err.str(), HasSubstr("Usage: dravik-cli simulate"));
  }
  // Unlike erc, simulate gives 1 for a file it cannot open.
  EXPECT_EQ(run({"simulate", path("missing.sch"), "--op"}), 1);
}

// "--" ends the options: a file name that starts with two dashes is still a file.
TEST_F(commandLine, ADoubleDashMakesTheRestFileNames) {
  const std::string in = file("a.sch", twoWires);
  // The output name has to begin with the two dashes, so it is given relative to the scratch
  // folder; a full path would begin with a slash and prove nothing.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  // A failure here does not end the test, so the line that restores the current folder is still
  // reached before the scratch folder is removed.
  EXPECT_EQ(run({"svg", "--border", "3", "--", in, "--help.svg"}), 0) << err.str();
  EXPECT_TRUE(fs::exists(folder / "--help.svg"));
  fs::current_path(before);
}

// A read-only output file is replaced only with --force, and keeps its permissions; every command
// that writes takes it.
TEST_F(commandLine, ReadOnlyOutputsAreReplacedOnlyWithForce) {
  const std::string in = file("a.sch", twoWires);
  const std::string dxf = file("a.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n"
                                        "11\n100\n21\n0\n0\nENDSEC\n0\nEOF\n");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"svg", in}, {"bmp", in}, {"png", in}, {"pdf", in}, {"dxf", dxf}}) {
    // Each command gets its own file with known contents, so a refusal can be told from a
    // replacement by reading it back.
    const std::string output = file("locked." + command[0], "old");
    ASSERT_EQ(::chmod(output.c_str(), 0444), 0);
    std::vector<std::string> arguments = command;
    arguments.push_back(output);
    EXPECT_EQ(run(arguments), 1) << command[0];
    EXPECT_EQ(err.str(), "\"" + output + "\" is read-only; give --force to replace it.\n");
    EXPECT_EQ(contents("locked." + command[0]), "old");
    // The same arguments are run again with only --force added, which may stand after the file
    // names.
    arguments.push_back("--force");
    EXPECT_EQ(run(arguments), 0) << command[0] << err.str();
    EXPECT_NE(contents("locked." + command[0]), "old");
    // The new contents take over the old file's mode, so the file is still read-only and a further
    // run would need --force again.
    EXPECT_EQ(fs::status(output).permissions(), fs::perms(0444)) << command[0];
  }
  EXPECT_EQ(run({"info", in, "--force"}), 2); // it writes nothing
}

// A save the CLI cannot make says where and why.
TEST_F(commandLine, AFailedConversionSaysWhereAndWhy) {
  const std::string dxf = file("a.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n"
                                        "11\n100\n21\n0\n0\nENDSEC\n0\nEOF\n");
  // A folder already has the output's name, so no file can be put in its place; the last line of
  // the message is the system's own text for that error.
  fs::create_directory(folder / "taken.sch");
  EXPECT_EQ(run({"dxf", dxf, path("taken.sch")}), 1);
  EXPECT_EQ(err.str(), "Error saving file:\n\"" + path("taken.sch") + "\"\nIs a directory\n");
}

} // namespace
