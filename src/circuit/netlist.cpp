/*
 * Writes the circuit of a drawing as a SPICE netlist. The writer reads the circuit and indexes the
 * model library when it is built; write then names the nodes, adds sources for supply symbols,
 * writes the parts in order and assembles the text. Element lines gather in body_ first, because
 * the .include line and models placed above or below them depend on what the parts turned out to
 * use. A part that cannot be written leaves a comment line, in some cases also an entry in the
 * problems list, and the rest carries on.
 */
#include "netlist.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "circuit.h"
#include "model/schematic.h"
#include "spiceValue.h"
#include "textOut.h"

namespace {

// Changes ASCII letters alone and ignores the locale, so a key comes out the same on every system.
std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::u16string upper16(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

struct modelEntry {
  std::string type;      // D, NPN, PNP, NMOS, PMOS
  std::string statement; // the whole .model statement, lines ending in line feeds
};

// The name keeps the library's spelling for the call line, while the map key is upper case. The
// port count is what a part's pins are checked against.
struct subcircuitEntry {
  std::string name;
  std::size_t ports = 0;
};

// What the model library defines, by upper-case name.
struct libraryIndex {
  // A later definition of the same name replaces an earlier one.
  std::map<std::string, modelEntry> models;
  std::map<std::string, subcircuitEntry> subcircuits;
};

// Works in two passes: lines are first gathered into whole statements, then the leading words of
// each are examined. Statements other than .model and .subckt are ignored.
libraryIndex indexLibrary(const std::string& text) {
  // Statements: a line and the '+' lines that continue it.
  std::vector<std::string> statements;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // getline leaves the carriage return of a CR LF line in place; it must go before the line is
    // copied into a netlist.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // The continuation keeps its '+' and its own line feed, so a stored statement can be copied
    // out as it stands.
    if (!line.empty() && line.front() == '+' && !statements.empty())
      statements.back() += line + "\n";
    else
      statements.push_back(line + "\n");
  }
  libraryIndex index;
  for (const std::string& statement : statements) {
    std::istringstream words(statement);
    std::vector<std::string> tokens;
    for (std::string token; words >> token && token != "+";)
      tokens.push_back(token);
    // A definition needs its keyword, a name and a type or first port; blank lines and short
    // statements such as .ends drop out here.
    if (tokens.size() < 3)
      continue;
    const std::string keyword = upperAscii(tokens[0]);
    if (keyword == ".MODEL") {
      // The parameters may follow the type without a blank: NPN(BF=100) is cut to NPN. Without a
      // parenthesis the whole word is kept.
      std::string type = upperAscii(tokens[2].substr(0, tokens[2].find('(')));
      index.models[upperAscii(tokens[1])] = {type, statement};
    } else if (keyword == ".SUBCKT") {
      subcircuitEntry entry{tokens[1], 0};
      // Ports run from the third word to the first parameter: .subckt amp in out vcc gain=10 has
      // three.
      for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (tokens[i].find('=') != std::string::npos || upperAscii(tokens[i]) == "PARAMS:")
          break;
        ++entry.ports;
      }
      index.subcircuits[upperAscii(tokens[1])] = entry;
    }
  }
  return index;
}

// A name reduced to what SPICE reads in a node or element name: letters, digits and the given
// extra characters; everything else becomes '_', and the name is cut to limit characters.
std::string spiceName(const std::u16string& text, const std::string& extra, std::size_t limit) {
  // One output character is written per UTF-16 unit, so A B becomes A_B. The range test before the
  // cast to char keeps a wide character from being narrowed into one that extra allows.
  std::string name;
  for (char16_t c : text) {
    if (name.size() == limit)
      break;
    const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                       (c >= u'0' && c <= u'9') || c == u'_' ||
                       (c < 0x80 && extra.find(static_cast<char>(c)) != std::string::npos);
    name.push_back(plain ? static_cast<char>(c) : '_');
  }
  return name;
}

// Names given out once each, compared as SPICE compares them (without case).
class uniqueNames {
public:
  // A free name is returned unchanged. After R1 has been given out, r1 comes back as r1_2 and the
  // next R1 as R1_3.
  std::string take(std::string name) {
    std::string candidate = name;
    for (int n = 2; used_.contains(upperAscii(candidate)); ++n)
      candidate = name + "_" + std::to_string(n);
    used_.insert(upperAscii(candidate));
    return candidate;
  }
  // Blocks a name without giving it to anyone.
  void reserve(const std::string& name) { used_.insert(upperAscii(name)); }

private:
  std::set<std::string> used_;
};

// Compares the whole prefix, not its beginning: R does not match RV. The lists in writePart share
// no prefix, so the order of its branches does not affect the outcome.
bool hasPrefix(const std::u16string& prefix, std::initializer_list<const char16_t*> prefixes) {
  const std::u16string key = upper16(prefix);
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char16_t* p) { return key == p; });
}

// A part's pins in the order its netlist line takes them: by number when every pin is numbered
// with digits, else in record order.
std::vector<std::size_t> pinOrder(const circuitPart& part) {
  // Holds indices into part.pins, not pin numbers. Pins numbered 3, 1, 2 in record order give 1,
  // 2, 0.
  std::vector<std::size_t> order(part.pins.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  const auto numeric = [](const std::u16string& n) {
    // At most eight digits, so the conversion to unsigned long below cannot overflow.
    return !n.empty() && n.size() < 9 &&
           std::all_of(n.begin(), n.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  };
  if (std::all_of(part.pins.begin(), part.pins.end(),
                  [&](const partPin& p) { return numeric(p.number); })) {
    const auto number = [&](std::size_t i) { return std::stoul(utf8Of(part.pins[i].number)); };
    // Stable, so pins that share a number keep their record order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return number(a) < number(b); });
  }
  return order;
}

// A SPICE number as a source's text writes it: digits with a decimal point, an exponent and a
// scale suffix of letters (1k, 0.5m, 1e-3, 10meg).
bool spiceNumberToken(const std::string& token) {
  // i moves past each piece in turn, and the token is accepted if it ends exactly at the last
  // character.
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-'))
    ++i;
  std::size_t digits = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
    ++i, ++digits;
  if (i < token.size() && token[i] == '.')
    for (++i; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]));)
      ++i, ++digits;
  // At least one digit is needed on either side of the point: .5 and 5. pass, a lone point or sign
  // does not.
  if (digits == 0)
    return false;
  // An e is an exponent when a digit follows it, directly or after a sign; otherwise it is left to
  // be read as a suffix letter.
  if (i + 1 < token.size() && (token[i] == 'e' || token[i] == 'E') &&
      (std::isdigit(static_cast<unsigned char>(token[i + 1])) ||
       ((token[i + 1] == '+' || token[i + 1] == '-') && i + 2 < token.size() &&
        std::isdigit(static_cast<unsigned char>(token[i + 2]))))) {
    // Skips the e and the character after it, which is the sign or the first exponent digit.
    i += 2;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
      ++i;
  }
  const std::size_t suffix = i;
  while (i < token.size() && std::isalpha(static_cast<unsigned char>(token[i])))
    ++i;
  return i == token.size() && i - suffix <= 8 && token.size() <= 32;
}

} // namespace

// Splits the text into tokens, checks them against a small grammar (an optional leading number,
// then DC, AC or function terms) and writes them out afresh with upper-case keywords and single
// blanks. So sin(0, 1 50) becomes SIN(0 1 50). Anything outside the grammar gives none.
std::optional<std::string> spiceSourceText(std::u16string_view value) {
  // Only letters, digits, signs, points, parentheses, commas and blanks: nothing that ends the
  // line or starts another card, and no expression or parameter syntax.
  std::vector<std::string> tokens;
  std::string token;
  // Ends the current token. The clear matters because a moved-from string has no specified
  // content.
  const auto flush = [&] {
    if (!token.empty())
      tokens.push_back(std::move(token));
    token.clear();
  };
  for (char16_t c : value) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
        c == u'.' || c == u'+' || c == u'-')
      token.push_back(static_cast<char>(c));
    else if (c == u' ' || c == u'\t' || c == u',')
      flush();
    else if (c == u'(' || c == u')') {
      // A parenthesis ends the token before it and is a token itself, so SIN(0 splits into three.
      flush();
      tokens.emplace_back(1, static_cast<char>(c));
    } else
      return std::nullopt;
  }
  flush();
  // Rejects text without tokens, which also makes the access to tokens[0] below valid, and bounds
  // the length of the result.
  if (tokens.empty() || tokens.size() > 512)
    return std::nullopt;
  std::string text;
  const auto add = [&](const std::string& piece, bool space) {
    if (space && !text.empty() && text.back() != '(')
      text += ' ';
    text += piece;
  };
  std::size_t i = 0;
  if (spiceNumberToken(tokens[0]))
    add(tokens[i++], true); // the DC value
  while (i < tokens.size()) {
    const std::string keyword = upperAscii(tokens[i]);
    // The number after DC or AC is required. A bare number anywhere but at the start or after AC's
    // magnitude fails as an unknown function below.
    if (keyword == "DC" || keyword == "AC") {
      if (i + 1 >= tokens.size() || !spiceNumberToken(tokens[i + 1]))
        return std::nullopt;
      add(keyword, true);
      add(tokens[i + 1], true);
      i += 2;
      // An AC magnitude may have a phase after it.
      if (keyword == "AC" && i < tokens.size() && spiceNumberToken(tokens[i]))
        add(tokens[i++], true);
      continue;
    }
    static const char* const functions[] = {"SIN", "PULSE", "PWL", "EXP", "SFFM", "AM"};
    // A function name must be followed directly by its opening parenthesis.
    if (std::find(std::begin(functions), std::end(functions), keyword) == std::end(functions) ||
        i + 1 >= tokens.size() || tokens[i + 1] != "(")
      return std::nullopt;
    add(keyword, true);
    text += '(';
    i += 2;
    std::size_t numbers = 0;
    // Arguments must be plain numbers, so a nested parenthesis is refused here.
    for (; i < tokens.size() && tokens[i] != ")"; ++i, ++numbers) {
      if (!spiceNumberToken(tokens[i]))
        return std::nullopt;
      add(tokens[i], true);
    }
    // Running out of tokens means the closing parenthesis is absent; an empty argument list is
    // refused as well.
    if (i == tokens.size() || numbers == 0)
      return std::nullopt;
    text += ')';
    ++i;
  }
  return text;
}

namespace {

// Holds the state of one netlist. Build a new writer for each, since write moves the result out
// and the names, nodes and body text are never reset.
class netlistWriter {
public:
  netlistWriter(const schematic& document, const modelLibrary& models)
      : circuit_(readCircuit(document)), library_(indexLibrary(models.text)), models_(models) {}

  netlistResult write(const std::u16string& title) {
    std::string head = "* " + commentText(title, 200) + "\n";
    // Without parts no node is named and no rail written; nodes and elements stay empty.
    if (circuit_.parts.empty()) {
      result_.text = head + "* The drawing has no parts: there is nothing to simulate.\n.end\n";
      return std::move(result_);
    }
    head += "* SPICE netlist of the drawing's parts and nets, written by Dravik; ground is "
            "node 0.\n";
    // Must come before the rails and parts, which look up their node names in nodes_ by net index.
    nameNodes();
    writeRails();
    for (std::size_t i = 0; i < circuit_.parts.size(); ++i)
      writePart(i);
    std::string text = head;
    if (!usedSubcircuits_.empty()) {
      // The path goes between double quotes on one line, so a quote or line break in it would end
      // the directive early.
      if (models_.path && models_.path->find_first_of("\"\r\n") == std::string::npos)
        text += ".include \"" + *models_.path + "\"\n";
      else
        text += "* The model library cannot be named here; its subcircuits are missing.\n";
    }
    text += body_;
    // Models are copied in as text, while subcircuits come from the included library file.
    for (const std::string& statement : usedModels_)
      text += statement;
    // A node that only capacitors or connectors reach has no DC path; a very large resistance
    // from every node to ground gives the operating point one without changing its figures.
    result_.text = text + ".options rshunt=1e12\n.op\n.end\n";
    result_.nodes = nodes_;
    return std::move(result_);
  }

private:
  void problem(findingKind kind, std::vector<std::u16string> arguments, docPoint place,
               std::vector<std::uint32_t> ids = {}) {
    result_.problems.push_back({kind, std::move(arguments), place, std::move(ids)});
  }

  // Pushes exactly one name per net, in net order, which keeps nodes_ and circuit_.nets indexed
  // alike.
  void nameNodes() {
    // Set aside before any net is named, because node 0 is ground in SPICE.
    names_.reserve("0");
    for (const circuitNet& net : circuit_.nets) {
      if (net.ground) {
        nodes_.push_back("0");
        continue;
      }
      std::string name = spiceName(net.name, "+-", 64);
      // Reported when cleaning or the 64-character cut changed the name. A suffix added later for
      // uniqueness is not reported.
      if (utf8Of(net.name) != name || name == "0")
        problem(findingKind::badNetName, {net.name}, net.place);
      if (name == "0")
        name = "_0";
      // Nets vcc and VCC are distinct in the circuit but one node to SPICE, so the second comes
      // out with _2 added.
      nodes_.push_back(names_.take(name));
    }
  }

  // Gives supply nets an ideal source to ground, taking the voltage from the symbol's name: a
  // symbol +5V leads to a VRAIL1 line between node +5V and 0.
  void writeRails() {
    std::set<std::size_t> driven;
    int rail = 0;
    for (const powerSymbol& symbol : circuit_.powerSymbols) {
      const circuitNet& net = circuit_.nets[symbol.net];
      // One source per net is enough: two ideal voltage sources across the same nodes form a loop
      // that SPICE cannot solve. A name without a V is not taken as a voltage.
      if (net.ground || driven.contains(symbol.net) ||
          symbol.name.find_first_of(u"Vv") == std::u16string::npos)
        continue;
      const auto volts = readComponentValue(symbol.name, false, true);
      if (!volts)
        continue;
      // Marked once a voltage has been read, so a symbol without a readable one leaves the net
      // open to another symbol on it.
      driven.insert(symbol.net);
      body_ += "* power symbol " + commentText(symbol.name) + "\n";
      body_ += elements_.take("VRAIL" + std::to_string(++rail)) + " " + nodes_[symbol.net] +
               " 0 DC " + volts->text + "\n";
    }
  }

  // The element's name: the letter SPICE needs, then the designator unless it begins with it.
  std::string elementName(char letter, const std::string& designator) {
    // SPICE tells an element's type by its first letter. C5 as a capacitor stays C5, while U1 as a
    // subcircuit call becomes XU1 and BT1 as a voltage source VBT1.
    const bool starts = !designator.empty() && std::toupper(designator.front()) == letter;
    return elements_.take(starts ? designator : std::string(1, letter) + designator);
  }

  // Notes a two-node element written for the part now being written.
  void record(const std::string& name, char letter, const circuitPart& part,
              const std::vector<std::size_t>& order, double value = 0) {
    // Takes the first two entries of order, so callers check the pin count first. The nodes are
    // stored in the order of the netlist line, and the value stays 0 unless one is passed.
    result_.elements.push_back({currentPart_, name, letter, value,
                                nodes_[part.pins[order[0]].net], nodes_[part.pins[order[1]].net]});
  }

  // Puts a blank before each node, so the list can follow the element name directly.
  std::string nodesOf(const circuitPart& part, const std::vector<std::size_t>& order) {
    std::string list;
    for (std::size_t i : order)
      list += " " + nodes_[part.pins[i].net];
    return list;
  }

  void comment(const circuitPart& part, const std::string& why) {
    body_ += "* " + commentText(part.designator, 40) + " (" + commentText(part.value, 40) +
             "): " + why + "\n";
  }

  // The part's value is the model name, looked up without regard to case. The pointer stays valid
  // because library_ does not change after construction.
  const modelEntry* modelFor(const circuitPart& part) {
    const auto found = library_.models.find(upperAscii(utf8Of(part.value)));
    return found == library_.models.end() ? nullptr : &found->second;
  }

  const subcircuitEntry* subcircuitFor(const circuitPart& part) {
    const auto found = library_.subcircuits.find(upperAscii(utf8Of(part.value)));
    return found == library_.subcircuits.end() ? nullptr : &found->second;
  }

  // Compares whole statements, so ten transistors of one type add their model once, in order of
  // first use.
  void useModel(const modelEntry& model) {
    if (std::find(usedModels_.begin(), usedModels_.end(), model.statement) == usedModels_.end())
      usedModels_.push_back(model.statement);
  }

  // An X line calling a subcircuit of the model library; false when the pins do not fit it.
  bool writeCall(const circuitPart& part, const std::string& designator,
                 const subcircuitEntry& sub, const std::vector<std::size_t>& order,
                 const std::string& parameters = "") {
    // Refuses before anything is written or a name is taken, so the caller can leave a comment
    // line instead.
    if (sub.ports != order.size())
      return false;
    body_ += elementName('X', designator) + nodesOf(part, order) + " " + sub.name + parameters +
             "\n";
    // Any entry here makes write add the .include line.
    usedSubcircuits_.insert(sub.name);
    return true;
  }

  // R, C and L: two pins and a value.
  void writeTwoTerminal(const circuitPart& part, const std::string& designator, char letter,
                        const std::vector<std::size_t>& order) {
    const auto value = readComponentValue(part.value, letter == 'R');
    if (!value) {
      // An empty value gets a comment line but is not reported as a problem, since nothing wrong
      // was typed.
      if (!part.value.empty())
        problem(findingKind::badValue, {part.designator, part.value}, part.place, {part.designatorId});
      comment(part, "the value cannot be read as a number");
      return;
    }
    if (order.size() == 3 && letter == 'R') {
      // A potentiometer: pins 1 and 3 are the track, 2 the wiper, set to the middle.
      const std::string half = spiceNumberText(value->number / 2);
      body_ += elementName('R', designator + "_A") + " " + nodes_[part.pins[order[0]].net] + " " +
               nodes_[part.pins[order[1]].net] + " " + half + "\n";
      body_ += elementName('R', designator + "_B") + " " + nodes_[part.pins[order[1]].net] + " " +
               nodes_[part.pins[order[2]].net] + " " + half + "\n";
      return;
    }
    if (order.size() != 2) {
      comment(part, "a two-terminal part needs two pins");
      return;
    }
    const std::string name = elementName(letter, designator);
    body_ += name + nodesOf(part, order) + " " + value->text + "\n";
    // An inductor is recorded without its value, so its entry holds 0.
    if (letter != 'L')
      record(name, letter, part, order, value->number);
    else
      record(name, letter, part, order);
  }

  // order is taken by value because a current source swaps its two entries.
  void writeSource(const circuitPart& part, const std::string& designator, char letter,
                   std::vector<std::size_t> order) {
    if (order.size() != 2) {
      comment(part, "a source needs two pins");
      return;
    }
    std::u16string value = part.value;
    bool alternating = false;
    for (const std::u16string_view mark : {u"~", u"AC", u"ac"})
      if (value.ends_with(mark)) {
        // The mark is cut off so that the rest can be read as a number: 230V~ is read as 230V and
        // remembered as alternating.
        value.resize(value.size() - mark.size());
        alternating = true;
        break;
      }
    const auto number = readComponentValue(value, false, true);
    // A plain number wins; otherwise the original text, with any mark still on it, is tried as a
    // source description.
    const auto sourceText = number ? std::nullopt : spiceSourceText(part.value);
    if (!number && !sourceText) {
      if (!part.value.empty())
        problem(findingKind::badValue, {part.designator, part.value}, part.place, {part.designatorId});
      comment(part, "the value cannot be read as a number or a SPICE source");
      return;
    }
    // A current source drives its current out of its first pin.
    if (letter == 'I')
      std::swap(order[0], order[1]);
    const std::string name = elementName(letter, designator);
    std::string line = name + nodesOf(part, order);
    // An alternating value is taken as effective: 230 gives AC 230 and a sine of amplitude 230 ×
    // √2, about 325.3, at 50 Hz. DC 0 keeps it out of the operating point.
    if (sourceText)
      line += " " + *sourceText;
    else if (alternating)
      line += " DC 0 AC " + number->text + " SIN(0 " +
              spiceNumberText(number->number * std::sqrt(2.0)) + " 50)";
    else
      line += " DC " + number->text;
    body_ += line + "\n";
    record(name, letter, part, order);
  }

  void writeSemiconductor(const circuitPart& part, const std::string& designator,
                          const std::vector<std::size_t>& order) {
    // A .model of the part's value takes precedence over a subcircuit of the same name.
    if (const modelEntry* model = modelFor(part)) {
      const std::string& type = model->type;
      const std::string name = upperAscii(utf8Of(part.value));
      // Recovers the model's name in the library's own spelling: .model BC547 NPN(BF=200) is cut
      // before the parenthesis, and its second word is the name.
      std::string modelName = model->statement.substr(0, model->statement.find('('));
      {
        std::istringstream words(modelName);
        std::string keyword;
        words >> keyword >> modelName;
      }
      // Both type and pin count must agree, as the pins are written in the order the element line
      // expects. Of these elements just the diode is recorded, having two nodes.
      if (type == "D" && order.size() == 2) {
        const std::string element = elementName('D', designator);
        body_ += element + nodesOf(part, order) + " " + modelName + "\n";
        record(element, 'D', part, order);
      } else if ((type == "NPN" || type == "PNP") && order.size() == 3) {
        body_ += elementName('Q', designator) + nodesOf(part, order) + " " + modelName + "\n";
      } else if ((type == "NMOS" || type == "PMOS") && order.size() == 3) {
        // Drain, gate, source; the body is tied to the source.
        body_ += elementName('M', designator) + nodesOf(part, order) + " " +
                 nodes_[part.pins[order[2]].net] + " " + modelName + "\n";
      } else {
        comment(part, "its pins do not fit the model " + name);
        return;
      }
      // Reached once an element line has been written, so a model whose pins did not fit is not
      // copied in.
      useModel(*model);
      return;
    }
    if (const subcircuitEntry* sub = subcircuitFor(part)) {
      if (!writeCall(part, designator, *sub, order))
        comment(part, "its pins do not fit the subcircuit");
      return;
    }
    comment(part, "no simulation model in the library");
  }

  void writeTransformer(const circuitPart& part, const std::string& designator,
                        const std::vector<std::size_t>& order) {
    // A value that names a library subcircuit is used directly, before it is tried as a ratio.
    if (const subcircuitEntry* sub = subcircuitFor(part)) {
      if (!writeCall(part, designator, *sub, order))
        comment(part, "its pins do not fit the subcircuit");
      return;
    }
    // An ideal transformer from its voltages, primary/secondary: 230V/9V.
    const auto slash = part.value.find(u'/');
    const auto primary = slash == std::u16string::npos
                             ? std::nullopt
                             : readComponentValue(part.value.substr(0, slash), false);
    const auto secondary = slash == std::u16string::npos
                               ? std::nullopt
                               : readComponentValue(part.value.substr(slash + 1), false);
    // The ideal transformer is itself a library subcircuit, called with a ratio parameter: 230V/9V
    // passes 9 / 230, about 0.039.
    const auto ideal = library_.subcircuits.find("TRANSFORMER");
    // A zero primary is refused because it is the divisor of the ratio.
    if (!primary || !secondary || primary->number == 0) {
      if (!part.value.empty())
        problem(findingKind::badValue, {part.designator, part.value}, part.place, {part.designatorId});
      comment(part, "the value is not a ratio of voltages such as 230V/9V");
      return;
    }
    // A library without that subcircuit and a pin count that does not match its ports end in the
    // same comment line.
    if (ideal == library_.subcircuits.end() ||
        !writeCall(part, designator, ideal->second, order,
                   " ratio=" + spiceNumberText(secondary->number / primary->number)))
      comment(part, "no simulation model in the library");
  }

  void writePart(std::size_t index) {
    // Set before any writer runs, since record stores it with each element.
    currentPart_ = index;
    const circuitPart& part = circuit_.parts[index];
    std::string designator = spiceName(part.designator, "", 32);
    // A part not yet numbered may still read R?, which cleaning turns into R_; that is expected
    // and goes unreported.
    if (utf8Of(part.designator) != designator && part.numbered)
      problem(findingKind::badDesignator, {part.designator}, part.place, {part.designatorId});
    const std::vector<std::size_t> order = pinOrder(part);
    const std::u16string& prefix = part.prefix;
    if (hasPrefix(prefix, {u"R", u"RV", u"VR", u"RP"}))
      writeTwoTerminal(part, designator, 'R', order);
    else if (hasPrefix(prefix, {u"C"}))
      writeTwoTerminal(part, designator, 'C', order);
    else if (hasPrefix(prefix, {u"L"}))
      writeTwoTerminal(part, designator, 'L', order);
    else if (hasPrefix(prefix, {u"LS", u"BA"}))
      writeTwoTerminal(part, designator, 'R', order); // a loudspeaker as its impedance
    else if (hasPrefix(prefix, {u"F", u"FU"})) {
      // A fuse is a resistor of 10 milliohms. The text 10m and the recorded 10e-3 state the same
      // value and must change together.
      if (order.size() == 2) {
        const std::string name = elementName('R', designator);
        body_ += name + nodesOf(part, order) + " 10m\n";
        record(name, 'R', part, order, 10e-3);
      } else
        comment(part, "a fuse needs two pins");
    } else if (hasPrefix(prefix, {u"D", u"Q", u"M", u"VD", u"VT", u"LED", u"VS"}))
      writeSemiconductor(part, designator, order);
    else if (hasPrefix(prefix, {u"V", u"BT", u"GB", u"B"}))
      writeSource(part, designator, 'V', order);
    else if (hasPrefix(prefix, {u"I"}))
      writeSource(part, designator, 'I', order);
    else if (hasPrefix(prefix, {u"PA"})) {
      // An ammeter is a zero-volt source: it leaves the circuit unchanged, and SPICE works out the
      // current through every voltage source.
      if (order.size() == 2) {
        const std::string name = elementName('V', designator);
        body_ += name + nodesOf(part, order) + " DC 0\n";
        record(name, 'V', part, order);
      } else
        comment(part, "an ammeter needs two pins");
    } else if (hasPrefix(prefix, {u"T", u"TR", u"TV"}))
      writeTransformer(part, designator, order);
    else if (hasPrefix(prefix, {u"U", u"IC", u"X", u"A", u"DA", u"DD", u"K"})) {
      // These parts have no built-in element, so the value must name a library subcircuit.
      const subcircuitEntry* sub = subcircuitFor(part);
      if (!sub)
        comment(part, "no simulation model in the library");
      else if (!writeCall(part, designator, *sub, order))
        comment(part, "its pins do not fit the subcircuit");
    } else if (hasPrefix(prefix, {u"J", u"P", u"XS", u"XP", u"CN", u"TP"}))
      comment(part, "a connector joins its nets and adds no element");
    else if (hasPrefix(prefix, {u"S", u"SW", u"SA", u"SB"}))
      comment(part, "a switch is drawn open and adds no element");
    else if (hasPrefix(prefix, {u"PV"}))
      comment(part, "an ideal voltmeter adds no element");
    else if (hasPrefix(prefix, {u"Y", u"ZQ", u"BQ", u"MK", u"BM", u"DS", u"HL", u"EL"}))
      comment(part, "no simulation model in the library");
    else {
      // An unrecognised prefix is reported as a problem, unlike the known kinds above that merely
      // have no element or model.
      problem(findingKind::unknownPrefix, {part.designator, part.prefix}, part.place,
              {part.designatorId});
      comment(part, "the prefix names no netlist element");
    }
  }

  circuit circuit_;
  libraryIndex library_;
  // A reference, so the library must outlive the writer.
  const modelLibrary& models_;
  netlistResult result_;
  std::vector<std::string> nodes_; // by net
  // Nodes and elements have separate name sets, since SPICE lets a node and an element share a
  // name.
  uniqueNames names_;
  uniqueNames elements_;
  std::string body_;
  std::vector<std::string> usedModels_;
  std::set<std::string> usedSubcircuits_;
  std::size_t currentPart_ = 0;
};

} // namespace

// The writer is a temporary that lives for this one call.
netlistResult writeNetlist(const schematic& document, const std::u16string& title,
                           const modelLibrary& models) {
  return netlistWriter(document, models).write(title);
}
