/*
 * Checks the three outputs made from a drawing: the SPICE netlist, the parts list as CSV and the
 * findings of the rules check. Drawings are built from records, loaded and passed to writeNetlist,
 * partsListCsv or checkRules, and the text or the kinds of findings are compared. The netlist
 * tests share one small model library. Expected node names such as N1 and N2 follow the order in
 * which the records place the pins, so changing the order of records in a case changes its
 * expected lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "circuit/netlist.h"
#include "circuit/partsList.h"
#include "circuit/rulesCheck.h"
#include "drawings.h"
#include "model/gpText.h"

using namespace drawing;

namespace {

// Model cards from this text are copied into the netlist, while a subcircuit is reached by an
// .include of the path given last. BC547 runs over two lines to test that a continuation starting
// with '+' is copied with its card.
const modelLibrary library{".model 1N4148 D(IS=2.52n)\n"
                           ".model BC547 NPN(BF=300\n+ VAF=80)\n"
                           ".model 2N7000 NMOS(VTO=2)\n"
                           ".subckt TL071 inm inp vneg out vpos\n.ends\n"
                           ".subckt GATE a b y\n.ends\n"
                           ".subckt TRANSFORMER p1 p2 s1 s2 params: ratio=1\n.ends\n",
                           "/opt/models/models.lib"};

// getline splits at '\n' only, so a stray '\r' stays in the line, where a test can find it.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The lines that are not comments.
std::vector<std::string> statements(const std::string& records) {
  // Comments are dropped, so the expected lines of a case hold just elements, models and control
  // cards.
  const auto document = load(records);
  std::vector<std::string> result;
  for (const std::string& line : linesOf(writeNetlist(*document, u"test", library).text))
    if (!line.starts_with("*"))
      result.push_back(line);
  return result;
}

// A part of count pins in group g, pins ending at (x, y), (x + 64, y), ... in record order,
// labelled by the comma-separated labels.
std::string nPin(int count, int g, int x, int y, const std::string& designator,
                 const std::string& value, const std::string& labels) {
  std::string r;
  std::size_t from = 0;
  for (int k = 0; k < count; ++k) {
    const std::size_t comma = labels.find(',', from);
    // For the last label no comma is found and substr takes the rest. After that, from wraps round
    // to 0, so labels needs an entry for each pin, even if empty: with too few, the labels would
    // start again from the first. Three unlabelled pins take ",,".
    const std::string label = labels.substr(from, comma == std::string::npos ? comma : comma - from);
    from = comma + 1;
    r += "p;0;" + n(g) + ";" + n(x + 64 * k) + ";" + n(y + 16) + ";" + n(x + 64 * k) + ";" +
         n(y) + ";1:" + label + "\n";
  }
  // The order matters: the first text that reads as a designator names the part, and the text
  // after it is the value.
  return r + text(x, y + 20, designator, g) + text(x, y + 40, value, g);
}

std::string threePin(int g, int x, int y, const std::string& designator,
                     const std::string& value, const std::string& labels = ",,") {
  return nPin(3, g, x, y, designator, value, labels);
}

TEST(netlist, EachPartBecomesTheElementOfItsPrefix) {
  struct elementCase {
    const char* what;
    std::string records;
    std::vector<std::string> lines;
  };
  // Some expected lines need working out. Pins labelled 3,1,2 lie on N1, N2 and N3, so the call in
  // number order is N2 N3 N1. 230V/9V gives the ratio 9 / 230 = 0.0391304. The potentiometer's pin
  // 2 is on N3, which therefore joins the two halves of 5000 each. SPICE drives current from a
  // source's first node through the source to its second, so I1 lists its nodes swapped. Element
  // names ignore case in SPICE, so r1 after R1 needs the suffix _2.
  const elementCase cases[] = {
      {"resistor, value converted; ground is node 0",
       twoPin(1, 0, 0, "R1", "4k7") + power(2, 0, 0, "GND"),
       {"R1 0 N1 4.7k", ".options rshunt=1e12", ".op", ".end"}},
      {"capacitor and a power rail's source",
       twoPin(1, 0, 0, "C?", "4.7\xB5" "F") + power(2, 0, 0, "+5V") + power(3, 64, 0, "0"),
       {"VRAIL1 +5V 0 DC 5", "C1 +5V 0 4.7u", ".options rshunt=1e12", ".op", ".end"}},
      {"diode with its model copied",
       twoPin(1, 0, 0, "D1", "1N4148"),
       {"D1 N1 N2 1N4148", ".model 1N4148 D(IS=2.52n)", ".options rshunt=1e12", ".op", ".end"}},
      {"transistor: pins in record order, continued model",
       threePin(1, 0, 0, "Q1", "BC547"),
       {"Q1 N1 N2 N3 BC547", ".model BC547 NPN(BF=300", "+ VAF=80)", ".options rshunt=1e12",
        ".op", ".end"}},
      {"a Q with a MOSFET model is an M line, its body on the source",
       threePin(1, 0, 0, "Q2", "2N7000"),
       {"MQ2 N1 N2 N3 N3 2N7000", ".model 2N7000 NMOS(VTO=2)", ".options rshunt=1e12", ".op",
        ".end"}},
      {"an IC calls its subcircuit with its pins by number",
       threePin(1, 0, 0, "U1", "GATE", "3,1,2"),
       {".include \"/opt/models/models.lib\"", "XU1 N2 N3 N1 GATE", ".options rshunt=1e12", ".op",
        ".end"}},
      {"a transformer is the ideal one with its voltage ratio",
       nPin(4, 1, 0, 0, "T1", "230V/9V", ",,,"),
       {".include \"/opt/models/models.lib\"", "XT1 N1 N2 N3 N4 TRANSFORMER ratio=0.0391304",
        ".options rshunt=1e12", ".op", ".end"}},
      {"a potentiometer is two halves of its track",
       threePin(1, 0, 0, "RV1", "10k", "1,3,2"),
       {"RV1_A N1 N3 5000", "RV1_B N3 N2 5000", ".options rshunt=1e12", ".op", ".end"}},
      {"a current source drives out of its first pin; a battery is a source",
       twoPin(1, 0, 0, "I1", "1mA") + twoPin(2, 0, 64, "BT1", "9V"),
       {"I1 N2 N1 DC 1m", "VBT1 N3 N4 DC 9", ".options rshunt=1e12", ".op", ".end"}},
      {"a designator used twice still gives two element names",
       twoPin(1, 0, 0, "R1", "1k") + twoPin(2, 0, 64, "r1", "2k"),
       {"R1 N1 N2 1k", "r1_2 N3 N4 2k", ".options rshunt=1e12", ".op", ".end"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(statements(c.records), c.lines) << c.what;
}

TEST(netlist, PartsThatCannotBeNetlistedAreCommentsAndFindings) {
  // One part for each reason to be left out: an unknown prefix, a value missing from the library,
  // a connector, and three pins where TL071 takes five.
  const auto document = load(twoPin(1, 0, 0, "ZZ1", "1k") + twoPin(2, 0, 64, "U1", "NOSUCH") +
                             twoPin(3, 0, 128, "J1") +
                             threePin(4, 0, 192, "U2", "TL071"));
  const netlistResult result = writeNetlist(*document, u"test", library);
  const std::string& t = result.text;
  EXPECT_NE(t.find("* ZZ1 (1k): the prefix names no netlist element\n"), std::string::npos) << t;
  EXPECT_NE(t.find("* U1 (NOSUCH): no simulation model in the library\n"), std::string::npos);
  EXPECT_NE(t.find("* J1 (): a connector joins its nets and adds no element\n"), std::string::npos);
  EXPECT_NE(t.find("* U2 (TL071): its pins do not fit the subcircuit\n"), std::string::npos);
  // Only the unknown prefix is returned as a problem. The other three reasons appear as comments
  // in the netlist and nowhere else.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].kind, findingKind::unknownPrefix);
}

TEST(netlist, TheSubcircuitCallNamesItsPinsInNumberOrder) {
  const auto document =
      load(threePin(1, 0, 0, "U1", "TL071", "6,2,3") + twoPin(2, 0, 64, "U1", "x", "7,4"));
  // Two groups named U1: the first alone is the op-amp's; it has 3 of 5 pins and cannot call.
  const std::string t = writeNetlist(*document, u"t", library).text;
  EXPECT_NE(t.find("its pins do not fit the subcircuit"), std::string::npos) << t;
}

// Sets the text of the primitive at index i, as an edit could.
void setText(schematic& document, std::size_t i, const std::u16string& text) {
  // The cast is right only if i is the index of a text. A record ends at its line break, so a text
  // with a break inside has to be set here after loading.
  static_cast<gpText&>(*document.primitives.at(i)).text = text;
}

TEST(netlist, NoDrawingTextStartsALineOrBreaksAName) {
  const auto document = load(twoPin(1, 0, 0, "R1", "1k") + twoPin(2, 0, 64, "QQ1", "2k") +
                             twoPin(3, 0, 128, "R3", "3k") + wire(64, 128, 96, 128, "my net") +
                             twoPin(4, 0, 192, "R1", "4k") + text(0, 300, "x", 4));
  // A part with a value takes five primitives: two pins, a line, the designator and the value.
  // Index 4 is therefore the first R1's value and 8 the designator of QQ1. Three parts and the
  // wire fill 0 to 15 and the fourth part 16 to 20, which leaves 21 for the extra text.
  setText(*document, 4, u"1k\n.control\r.endc\u2028.end");
  setText(*document, 8, std::u16string(297, u'L') + u"1");
  setText(*document, 21, u"\n.include x");
  const netlistResult result = writeNetlist(*document, u"line\n.control", library);
  for (const std::string& line : linesOf(result.text)) {
    EXPECT_FALSE(line.starts_with(".control")) << line;
    EXPECT_FALSE(line.starts_with(".include")) << line;
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // The designator set above has 298 characters, so its line would pass 300 if the name were
    // written out in full with the rest.
    EXPECT_LE(line.size(), 300u);
  }
  // The space in the net name becomes an underscore; otherwise "my net" would read as two nodes.
  EXPECT_NE(result.text.find("\nR3 N5 my_net 3k\n"), std::string::npos) << result.text;
  // The first R1 is only a comment, so its name is still free and the second R1 needs no suffix.
  EXPECT_NE(result.text.find("\nR1 N6 N7 4k\n"), std::string::npos) << result.text;
  // All three kinds of line break turn into spaces, which keeps the whole value on the comment's
  // line.
  EXPECT_NE(result.text.find("* R1 (1k .control .endc .end): the value cannot be read"),
            std::string::npos) << result.text;
  std::vector<findingKind> kinds;
  for (const finding& f : result.problems)
    kinds.push_back(f.kind);
  // The net name is reported first, then the parts in drawing order: the value of the first R1,
  // then the designator of 298 characters, whose letters are no known prefix either.
  EXPECT_EQ(kinds, (std::vector<findingKind>{findingKind::badNetName, findingKind::badValue,
                                             findingKind::badDesignator,
                                             findingKind::unknownPrefix}));
}

TEST(netlist, SourcesTakeSpiceSourceText) {
  struct sourceCase {
    const char* value;
    const char* line; // the source's line; nullptr: a comment and a bad-value finding
  };
  // Accepted text is written in one form: keywords in capitals, commas as spaces, and a lone
  // number as DC. The mains form 12V~ is an effective value, so the sine's peak is 12 times the
  // square root of 2, 16.9706, at 50 Hz, while the AC magnitude stays 12.
  const sourceCase cases[] = {
      {"5", "V1 N1 N2 DC 5"},
      {"DC 5", "V1 N1 N2 DC 5"},
      {"dc -1.5", "V1 N1 N2 DC -1.5"},
      {"AC 1", "V1 N1 N2 AC 1"},
      {"ac 1 90", "V1 N1 N2 AC 1 90"},
      {"SIN(0 1 1k)", "V1 N1 N2 SIN(0 1 1k)"},
      {"sin (0, 1, 1k)", "V1 N1 N2 SIN(0 1 1k)"},
      {"PULSE(0 5 0 1n 1n 0.5m 1m)", "V1 N1 N2 PULSE(0 5 0 1n 1n 0.5m 1m)"},
      {"DC 0 AC 1 SIN(0 1 1e3)", "V1 N1 N2 DC 0 AC 1 SIN(0 1 1e3)"},
      {"PWL(0 0 1m 5)", "V1 N1 N2 PWL(0 0 1m 5)"},
      {"2 AC 1", "V1 N1 N2 2 AC 1"},
      {"12V~", "V1 N1 N2 DC 0 AC 12 SIN(0 16.9706 50)"},
      // Nothing that ends the line, starts a card, names a file or computes.
      {"DC 5 ; x", nullptr},
      {"SIN(0 1 {f})", nullptr},
      {"DC", nullptr},
      {"SIN(0 1 1k", nullptr},
      {"SIN()", nullptr},
      {"FILE(x)", nullptr},
      {"DC 5 .include", nullptr},
      {"PULSE(0 5", nullptr},
      {"AC 1k5x", nullptr},
  };
  for (const auto& c : cases) {
    const auto document = load(twoPin(1, 0, 0, "V1", c.value));
    const netlistResult result = writeNetlist(*document, u"t", library);
    const auto lines = linesOf(result.text);
    if (c.line) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
          << c.value << "\n" << result.text;
      EXPECT_TRUE(result.problems.empty()) << c.value;
      // The rules check has to agree with the netlist: what one accepts as a value, the other must
      // not report.
      EXPECT_TRUE(checkRules(*document).size() == 2 &&
                  checkRules(*document)[0].kind == findingKind::openPin)
          << c.value; // its two open pins, and no bad value
    } else {
      // The source must be missing altogether; a line with a part of its value would still
      // simulate, but as another circuit.
      for (const std::string& line : lines)
        EXPECT_FALSE(line.starts_with("V1") || line.starts_with(".control") ||
                     line.starts_with(".include"))
            << c.value << ": " << line;
      ASSERT_EQ(result.problems.size(), 1u) << c.value;
      EXPECT_EQ(result.problems[0].kind, findingKind::badValue) << c.value;
    }
  }
  // A line break in the value ends nothing.
  const auto broken = load(twoPin(1, 0, 0, "V1", "x"));
  // The first line alone would be a valid source. The value is refused as a whole and not cut at
  // the break.
  setText(*broken, 4, u"SIN(0 1 1k)\n.control");
  EXPECT_EQ(writeNetlist(*broken, u"t", library).problems.size(), 1u);
  // A current source takes them too, its current still leaving its first pin.
  EXPECT_EQ(statements(twoPin(1, 0, 0, "I1", "PULSE(0 1m 0 1u 1u 1m 2m)")).front(),
            "I1 N2 N1 PULSE(0 1m 0 1u 1u 1m 2m)");
}

TEST(netlist, ADrawingWithoutPartsGivesANote) {
  const auto document = load(wire(0, 0, 64, 0) + text(0, 0, "notes"));
  // The title is written as a comment, and .end still closes the file.
  EXPECT_EQ(writeNetlist(*document, u"Empty", library).text,
            "* Empty\n* The drawing has no parts: there is nothing to simulate.\n.end\n");
}

TEST(partsList, OneRowPerKindAndValueWithDesignatorsInNaturalOrder) {
  // R? is shown as R3, since R1 and R2 are taken. Its value is 1k, so it gets a row of its own
  // behind the 10k row, which starts with R1.
  const auto document =
      load(twoPin(1, 0, 0, "R10", "10k") + twoPin(2, 0, 64, "R2", "10k") +
           twoPin(3, 0, 128, "C1", "100n") + twoPin(4, 0, 192, "R?", "1k") +
           twoPin(5, 0, 256, "R1", "10k") + twoPin(6, 0, 320, "D1", "=HYPERLINK(\"x\")") +
           twoPin(7, 0, 384, "L1", "1\xB5H"));
  // Numbers in designators compare as numbers, which puts R2 before R10. A value starting with '='
  // gets an apostrophe in front so that a spreadsheet takes it as text and not as a formula, and
  // its quotes are doubled as CSV requires. The single byte B5 from the drawing comes out as the
  // two UTF-8 bytes C2 B5.
  EXPECT_EQ(partsListCsv(*document),
            "Quantity,Designators,Value\r\n"
            "1,C1,100n\r\n"
            "1,D1,\"'=HYPERLINK(\"\"x\"\")\"\r\n"
            "1,L1,1\xC2\xB5H\r\n"
            "3,\"R1, R2, R10\",10k\r\n"
            "1,R3,1k\r\n");
}

TEST(rulesCheck, FindsWhatTheDrawingLacks) {
  struct ruleCase {
    const char* what;
    std::string records;
    std::vector<findingKind> kinds;
  };
  // Power symbols close the outer pins so that each case yields just the findings it is about. A
  // pin with nothing attached is open; a net that has a wire or another group on it but only one
  // part's pin is a single-pin net. That is why "stage" brings two of these: its pins touch J1 and
  // ZZ1, but the group is no part and its pins do not count.
  const ruleCase cases[] = {
      {"a connected pair of parts",
       twoPin(1, 0, 0, "R1", "1k") + twoPin(2, 64, 0, "R2", "1k") + power(3, 0, 0, "GND") +
           power(4, 128, 0, "+5V"),
       {}},
      {"open pins", twoPin(1, 0, 0, "R1", "1k"), {findingKind::openPin, findingKind::openPin}},
      {"one designator twice; unnumbered; no value",
       twoPin(1, 0, 0, "R1", "1k") + twoPin(2, 64, 0, "R1", "1k") + twoPin(3, 128, 0, "C?") +
           power(5, 0, 0, "GND") + power(6, 192, 0, "GND"),
       {findingKind::duplicateDesignator, findingKind::unnumbered, findingKind::noValue}},
      {"a net reaching a single pin; two names on one net",
       twoPin(1, 0, 0, "R1", "1k") + wire(64, 0, 96, 0, "A") + wire(96, 0, 128, 0, "B") +
           power(2, 0, 0, "GND"),
       {findingKind::singlePinNet, findingKind::netNames}},
      {"connectors need no value; a group without designator; unknown prefix",
       twoPin(1, 0, 0, "J1") + twoPin(2, 64, 0, "stage") + twoPin(3, 128, 0, "ZZ1", "x") +
           power(4, 0, 0, "GND") + power(5, 192, 0, "GND"),
       {findingKind::singlePinNet, findingKind::singlePinNet, findingKind::noDesignator,
        findingKind::unknownPrefix}},
  };
  for (const auto& c : cases) {
    const auto document = load(c.records);
    std::vector<findingKind> kinds;
    // Findings are compared in the order they are returned, so a change in the order of the rules
    // fails here too.
    for (const finding& f : checkRules(*document))
      kinds.push_back(f.kind);
    EXPECT_EQ(kinds, c.kinds) << c.what;
  }
}

TEST(rulesCheck, AFindingNamesItsPlaceAndWhatToSelect) {
  // Both parts have values, the wire joins them and the outer pins are grounded, so the repeated
  // designator is all there is to find.
  const auto document = load(twoPin(1, 0, 0, "R1", "1k") + twoPin(2, 200, 0, "R1", "1k") +
                             wire(64, 0, 200, 0) + power(3, 0, 0, "GND") + power(4, 264, 0, "0"));
  const auto findings = checkRules(*document);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].arguments, std::vector<std::u16string>{u"R1"});
  EXPECT_EQ(findings[0].place, (docPoint{232, -16})); // the second R1's designator
  EXPECT_EQ(findings[0].ids.size(), 10u);              // both parts, whole
}

} // namespace
