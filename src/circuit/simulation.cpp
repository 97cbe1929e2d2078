/*
 * Turns a drawn circuit and an analysis request into a deck for ngspice, and the raw file of that
 * run back into named traces, CSV text and short readable quantities. The deck carries a list of
 * vectors beside its text, and that list is the only link between the simulator's names and the
 * drawing's, so results must be read with the deck that produced them. A request is meant to pass
 * requestValid first, since writing the deck does not check its figures. Reading fails with a
 * message instead of throwing on malformed text, and the output functions work on the finished
 * result alone.
 */
#include "simulation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "circuit.h"
#include "spiceValue.h"
#include "textOut.h"

namespace {

// Changes only A to Z, so the bytes of UTF-8 letters pass through untouched. Vector names of the
// deck and variable names of the raw file both go through here, which lets readSimulationResult
// compare them exactly.
std::string lowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::u16string lower16(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

// Callers handle ground themselves: node "0" has no voltage vector to ask for.
std::string voltageVector(const std::string& node) { return "v(" + lowerAscii(node) + ")"; }

// The analysis card of the request.
std::string analysisCard(const analysisRequest& request) {
  switch (request.kind) {
  case analysisKind::transient: {
    // A step of 0 gives a thousand steps: a stop time of 10 ms is written with a step of 10 us.
    const double step = request.timeStep > 0 ? request.timeStep : request.stopTime / 1000;
    return ".tran " + spiceNumberText(step) + " " + spiceNumberText(request.stopTime) + "\n";
  }
  case analysisKind::acSweep:
    return ".ac dec " + std::to_string(request.pointsPerDecade) + " " +
           spiceNumberText(request.startFrequency) + " " + spiceNumberText(request.stopFrequency) +
           "\n";
  case analysisKind::operatingPoint:
    break;
  }
  return ".op\n";
}

} // namespace

bool requestValid(const analysisRequest& request) {
  switch (request.kind) {
  case analysisKind::operatingPoint:
    return true;
  case analysisKind::transient: {
    const double stop = request.stopTime, step = request.timeStep;
    // The finite tests are needed because comparisons with NaN are false, so a NaN would slip past
    // the range tests. A step of 0 is allowed and stands for the default.
    if (!std::isfinite(stop) || !std::isfinite(step) || stop <= 0 || step < 0 || step > stop)
      return false;
    // Testing for 0 first avoids the division; the default step is far below the limit anyway.
    return step == 0 || stop / step <= 1e7;
  }
  case analysisKind::acSweep: {
    const double start = request.startFrequency, stop = request.stopFrequency;
    // The last condition bounds the whole sweep: 1 Hz to 1 MHz at 100 points per decade is 6 * 100
    // = 600 points. The start must be above 0 for the logarithm, and a ratio that overflows to
    // infinity fails the limit too.
    return std::isfinite(start) && std::isfinite(stop) && start > 0 && stop > start &&
           request.pointsPerDecade >= 1 && request.pointsPerDecade <= 10000 &&
           std::log10(stop / start) * request.pointsPerDecade <= 1e6;
  }
  }
  return false;
}

simulationDeck writeSimulationDeck(const schematic& document, const std::u16string& title,
                                   const analysisRequest& request, const modelLibrary& models) {
  // Only problems and text are moved out of the netlist below; its nodes and elements are still
  // read afterwards.
  netlistResult netlist = writeNetlist(document, title, models);
  simulationDeck deck;
  deck.kind = request.kind;
  deck.problems = std::move(netlist.problems);
  // Must match the end of writeNetlist's text to the letter. If that ending changes, each deck
  // takes the early return below, without an analysis or vectors.
  const std::string tail = ".op\n.end\n";
  std::string text = std::move(netlist.text);
  if (!text.ends_with(tail)) { // no parts: nothing to run
    deck.text = std::move(text);
    return deck;
  }
  // The options, saves and the requested analysis have to stand before .end, so the ending is cut
  // here and a new one written last.
  text.resize(text.size() - tail.size());

  // Net i here and netlist.nodes[i] are taken as the same net: the circuit supplies the drawing's
  // name, the netlist the node name. Net voltages go in first, so traces start with the nets.
  const circuit c = readCircuit(document);
  for (std::size_t i = 0; i < c.nets.size() && i < netlist.nodes.size(); ++i)
    if (!c.nets[i].ground) {
      simulationVector v;
      v.name = c.nets[i].name;
      v.vector = voltageVector(netlist.nodes[i]);
      deck.vectors.push_back(std::move(v));
    }

  const bool ac = request.kind == analysisKind::acSweep;
  std::string saves;
  for (const netlistElement& element : netlist.elements) {
    if (element.part >= c.parts.size())
      continue;
    simulationVector v;
    v.name = c.parts[element.part].designator;
    v.current = true;
    const std::string name = lowerAscii(element.name);
    switch (element.letter) {
    case 'V':
    case 'L':
      // For example, V1 is read back as i(v1).
      v.vector = "i(" + name + ")"; // a branch current, kept in every analysis
      break;
    case 'R':
    case 'C':
      // The vector stays empty, which tells readSimulationResult to work the current out from the
      // two node voltages. An empty from or to means ground, at 0 V.
      if (ac) {
        v.from = element.from == "0" ? "" : voltageVector(element.from);
        v.to = element.to == "0" ? "" : voltageVector(element.to);
        (element.letter == 'R' ? v.conductance : v.capacitance) =
            element.letter == 'R' ? (element.value != 0 ? 1 / element.value : 0) : element.value;
        // A resistor of 0 ohms has no finite conductance, so its current cannot be worked out and
        // it gets no trace. A 1 kOhm resistor gets 0.001.
        if (element.letter == 'R' && element.value == 0)
          continue;
      } else {
        // The name saved and the name read back differ: @r1[i] is asked for, and the raw file
        // lists it as i(@r1[i]). Both must be built from the same lower-case name.
        saves += " @" + name + "[i]";
        v.vector = "i(@" + name + "[i])";
      }
      break;
    case 'I':
    case 'D':
      if (ac)
        continue; // no current kept for them in a sweep
      // The current's parameter depends on the device: c for a current source, id for a diode.
      saves += " @" + name + (element.letter == 'I' ? "[c]" : "[id]");
      v.vector = "i(@" + name + (element.letter == 'I' ? "[c]" : "[id]") + ")";
      break;
    // Other elements stay in the netlist and take part in the run, but get no current trace.
    default:
      continue;
    }
    deck.vectors.push_back(std::move(v));
  }
  // readRawFile refuses binary values, so the reading depends on this option.
  text += ".options filetype=ascii\n";
  // A transient's points on the step's grid, as the request asks, rather than the solver's own.
  if (request.kind == analysisKind::transient)
    text += ".options interp\n";
  // Naming single vectors in .save would drop the rest, so "all" keeps the node voltages and
  // branch currents beside the device currents.
  if (!saves.empty())
    text += ".save all" + saves + "\n";
  text += analysisCard(request) + ".end\n";
  deck.text = std::move(text);
  return deck;
}

namespace {

// The raw file's words after "Values:", one at a time.
class wordReader {
public:
  // Holds a view only, and the words it returns are views too, so the text must outlive both.
  explicit wordReader(std::string_view text) : text_(text) {}
  std::optional<std::string_view> next() {
    // The cast matters: isspace is undefined for a negative char, which bytes above 0x7F can be.
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
      ++at_;
    if (at_ == text_.size())
      return std::nullopt;
    const std::size_t start = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])))
      ++at_;
    return text_.substr(start, at_ - start);
  }

private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// from_chars refuses a leading plus, so it is removed first. The whole word must be consumed:
// "1.5x" fails, and so does a number outside the range of double.
bool readNumber(std::string_view word, double& number) {
  if (!word.empty() && word.front() == '+')
    word.remove_prefix(1);
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  return error == std::errc() && end == word.data() + word.size();
}

// Header values follow the colon with blanks, as in " 12", so both ends are trimmed. A minus sign
// fails because the count is unsigned.
bool readCount(std::string_view text, std::size_t& count) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

// Reads the header line by line up to "Values:", then the rest word by word, because line breaks
// carry no meaning among the values. Reading stops after the announced number of points, so a
// later plot in the same text is ignored.
std::variant<rawPlot, std::string> readRawFile(std::string_view text) {
  rawPlot plot;
  std::size_t variables = 0, points = 0;
  bool haveVariables = false, havePoints = false, haveFlags = false;
  std::size_t at = 0;
  const auto nextLine = [&]() -> std::optional<std::string_view> {
    if (at >= text.size())
      return std::nullopt;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line without a line feed this lands one past the end of the text, hence the min
    // where the word reader starts.
    at = end + 1;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return line;
  };
  for (;;) {
    const auto line = nextLine();
    if (!line)
      return std::string("the raw file ends before its values");
    const std::size_t colon = line->find(':');
    if (colon == std::string_view::npos)
      continue;
    // Splits at the first colon, so a value may hold colons of its own, as a time of day does.
    // Keys not named below are skipped.
    const std::string_view key = line->substr(0, colon), value = line->substr(colon + 1);
    if (key == "Plotname")
      plot.plotName = std::string(value.substr(
          value.find_first_not_of(' ') == std::string_view::npos ? value.size()
                                                                 : value.find_first_not_of(' ')));
    else if (key == "Flags") {
      haveFlags = true;
      plot.complex = value.find("complex") != std::string_view::npos;
    } else if (key == "No. Variables") {
      // The count sizes the columns later, so it is limited before anything is allocated from it.
      if (!readCount(value, variables) || variables == 0 || variables > 100000)
        return std::string("the raw file's number of variables is not valid");
      haveVariables = true;
    } else if (key == "No. Points") {
      if (!readCount(value, points) || points > 100000000)
        return std::string("the raw file's number of points is not valid");
      havePoints = true;
    } else if (key == "Variables") {
      if (!haveVariables)
        return std::string("the raw file lists variables before their number");
      for (std::size_t i = 0; i < variables; ++i) {
        const auto entry = nextLine();
        if (!entry)
          return std::string("the raw file ends within its variables");
        // An entry is an index, a name and further words that are ignored, such as "0 time time".
        // The index must equal the position, because names[i] labels column i.
        wordReader words(*entry);
        const auto index = words.next();
        const auto name = words.next();
        std::size_t number = 0;
        if (!index || !name || !readCount(*index, number) || number != i)
          return std::string("the raw file's variable list is not valid");
        plot.names.push_back(lowerAscii(std::string(*name)));
      }
    } else if (key == "Binary")
      return std::string("the raw file is binary, not text");
    else if (key == "Values")
      break;
  }
  // The flags are required since they decide whether a value is one number or a pair. Comparing
  // the sizes also catches a missing or repeated variable list.
  if (!haveVariables || !havePoints || !haveFlags || plot.names.size() != variables)
    return std::string("the raw file's header is incomplete");

  wordReader words(text.substr(std::min(at, text.size())));
  plot.real.assign(variables, {});
  if (plot.complex)
    plot.imaginary.assign(variables, {});
  // A point is its index followed by one value per variable. Checking the index notices a missing
  // or surplus value at the next point, before columns shift against their names.
  for (std::size_t point = 0; point < points; ++point) {
    const auto index = words.next();
    std::size_t number = 0;
    if (!index || !readCount(*index, number) || number != point)
      return std::string("the raw file's values end early or are out of order");
    for (std::size_t v = 0; v < variables; ++v) {
      const auto word = words.next();
      if (!word)
        return std::string("the raw file's values end early");
      double re = 0, im = 0;
      // A complex value is a single word with a comma inside, such as 1.5,-0.2.
      if (plot.complex) {
        const std::size_t comma = word->find(',');
        if (comma == std::string_view::npos || !readNumber(word->substr(0, comma), re) ||
            !readNumber(word->substr(comma + 1), im))
          return std::string("the raw file holds a value that is not a complex number");
        plot.imaginary[v].push_back(im);
      } else if (!readNumber(*word, re))
        return std::string("the raw file holds a value that is not a number");
      plot.real[v].push_back(re);
    }
  }
  return plot;
}

// Walks the deck's vectors in order and builds a trace for each one the plot can supply; the
// others are left out, so traces must be found by name, not by their index in the deck.
std::variant<simulationResult, std::string> readSimulationResult(const simulationDeck& deck,
                                                                 std::string_view rawText) {
  auto read = readRawFile(rawText);
  if (auto* problem = std::get_if<std::string>(&read))
    return std::move(*problem);
  const rawPlot& plot = std::get<rawPlot>(read);
  const auto column = [&](const std::string& name) -> std::optional<std::size_t> {
    const auto found = std::find(plot.names.begin(), plot.names.end(), name);
    if (found == plot.names.end())
      return std::nullopt;
    return static_cast<std::size_t>(found - plot.names.begin());
  };
  const std::size_t points = plot.real.empty() ? 0 : plot.real.front().size();
  simulationResult result;
  result.kind = deck.kind;
  const bool ac = deck.kind == analysisKind::acSweep;
  // Of the three kinds only an AC sweep is complex, and the later uses of plot.imaginary rely on
  // this check.
  if (ac != plot.complex)
    return std::string("the raw file holds another kind of analysis");
  if (deck.kind == analysisKind::operatingPoint) {
    if (points != 1)
      return std::string("the operating point is not one point");
    // An operating point has no axis of its own; a single 0 keeps one axis entry per point.
    result.axis = {0.0};
  } else {
    const auto axis = column(ac ? "frequency" : "time");
    if (!axis)
      return std::string("the raw file has no ") + (ac ? "frequency" : "time") + " axis";
    // In a sweep the frequency column is complex like the others, and its real part is the
    // frequency.
    result.axis = plot.real[*axis];
  }
  for (const simulationVector& v : deck.vectors) {
    simulationTrace trace;
    trace.name = v.name;
    trace.current = v.current;
    if (!v.vector.empty()) {
      const auto at = column(v.vector);
      if (!at)
        continue; // a net the simulator never saw, such as one only a connector reaches
      trace.real = plot.real[*at];
      if (ac)
        trace.imaginary = plot.imaginary[*at];
    } else {
      // A resistor's or capacitor's current in a sweep: the voltage across it times its
      // admittance G + j 2 pi f C.
      const auto from = v.from.empty() ? std::nullopt : column(v.from);
      const auto to = v.to.empty() ? std::nullopt : column(v.to);
      // A named node that is missing drops the trace, since taking it as 0 V would give a wrong
      // current. Ground on both sides is allowed and gives 0.
      if ((!v.from.empty() && !from) || (!v.to.empty() && !to) || !ac)
        continue;
      trace.real.resize(points);
      trace.imaginary.resize(points);
      for (std::size_t p = 0; p < points; ++p) {
        double re = 0, im = 0;
        if (from)
          re += plot.real[*from][p], im += plot.imaginary[*from][p];
        if (to)
          re -= plot.real[*to][p], im -= plot.imaginary[*to][p];
        const double g = v.conductance;
        // For 1 uF at 1 kHz this is about 0.00628 S. A resistor has b = 0 and a capacitor g = 0,
        // so the complex product below serves both.
        const double b = 2 * std::numbers::pi * result.axis[p] * v.capacitance;
        trace.real[p] = re * g - im * b;
        trace.imaginary[p] = re * b + im * g;
      }
    }
    result.traces.push_back(std::move(trace));
  }
  // Single traces may be missing, but losing all of them means the file does not fit the deck. A
  // deck without vectors gives an empty result, not an error.
  if (result.traces.empty() && !deck.vectors.empty())
    return std::string("the raw file holds none of the circuit's nets");
  return result;
}

namespace {

// Shortest text that reads back as the same double, with a point whatever the locale.
std::string numberText(double number) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// Copies char by char, which is right for ASCII only; the digits passed here are ASCII.
std::u16string widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

} // namespace

std::u16string quantityText(double value, std::u16string_view unit) {
  if (!std::isfinite(value))
    return u"\u2014";
  // Below the smallest prefix, femto, the value reads as a plain 0 with its unit.
  if (std::abs(value) < 1e-15)
    return unit.empty() ? u"0" : u"0 " + std::u16string(unit);
  // Three significant digits, then the prefix of the rounded value's power of a thousand.
  int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
  // The place value of the third digit: for 0.0012345 the exponent is -3 and the step 0.00001, so
  // the value rounds to 0.00123.
  const double unitStep = std::pow(10.0, exponent - 2);
  const double rounded = std::round(value / unitStep) * unitStep;
  // Rounding can raise the power of ten: 999.6 becomes 1000 and must read 1 k. The small addition
  // keeps a logarithm that falls just short of a whole number from being floored one too low.
  exponent = static_cast<int>(std::floor(std::log10(std::abs(rounded)) + 1e-9));
  // Division truncates toward zero, so negative exponents are shifted to round down: -3 gives
  // group -1 and -4 gives -2. The clamp keeps group + 5 within the ten prefixes.
  const int group = std::clamp(exponent >= 0 ? exponent / 3 : -((2 - exponent) / 3), -5, 4);
  static const char16_t* const prefixes[] = {u"f", u"p", u"n", u"\u00B5", u"m",
                                             u"",  u"k", u"M", u"G",      u"T"};
  const double mantissa = rounded / std::pow(10.0, 3 * group);
  // Three digits in total: 1.23 takes two decimals, 12.3 one and 123 none.
  const int decimals = std::max(0, 2 - (exponent - 3 * group));
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, mantissa, std::chars_format::fixed, decimals);
  std::string digits = error == std::errc() ? std::string(buffer, end) : std::string("?");
  // Zeros are trimmed only behind a point; otherwise 100 would shrink to 1.
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0')
      digits.pop_back();
    if (digits.back() == '.')
      digits.pop_back();
  }
  if (digits == "-0")
    digits = "0";
  const std::u16string suffix = prefixes[group + 5] + std::u16string(unit);
  return widened(digits) + (suffix.empty() ? u"" : u" ") + suffix;
}

// Tries exact spelling for nets and currents before ignoring case, so nets Out and OUT can each be
// picked. Within a pass a net called I(R1) wins over the current of R1. The pointer leads into
// result.traces and lasts only as long as that vector is unchanged.
const simulationTrace* findTrace(const simulationResult& result, const std::u16string& name) {
  for (const bool exact : {true, false}) {
    const auto same = [&](const std::u16string& a, const std::u16string& b) {
      return exact ? a == b : lower16(a) == lower16(b);
    };
    for (const simulationTrace& trace : result.traces)
      if (!trace.current && same(trace.name, name))
        return &trace;
    // More than three characters means at least one between the brackets: I(R1) has five and
    // leaves R1.
    if (name.size() > 3 && (name[0] == u'I' || name[0] == u'i') && name[1] == u'(' &&
        name.back() == u')') {
      const std::u16string part = name.substr(2, name.size() - 3);
      for (const simulationTrace& trace : result.traces)
        if (trace.current && same(trace.name, part))
          return &trace;
    }
  }
  return nullptr;
}

std::string simulationCsv(const simulationResult& result,
                          const std::vector<std::u16string>& names) {
  std::vector<const simulationTrace*> traces;
  for (const std::u16string& name : names)
    if (const simulationTrace* trace = findTrace(result, name))
      traces.push_back(trace);
  const bool ac = result.kind == analysisKind::acSweep;
  std::string text = ac                                            ? "frequency (Hz)"
                     : result.kind == analysisKind::operatingPoint ? "point"
                                                                   : "time (s)";
  for (const simulationTrace* trace : traces) {
    const std::string name =
        trace->current ? "I(" + utf8Of(trace->name) + ")" : utf8Of(trace->name);
    // The header must give as many columns per trace as the rows below: two in a sweep, one
    // otherwise.
    if (ac)
      text += "," + csvField(name + " (dB)") + "," + csvField(name + " phase (deg)");
    else
      text += "," + csvField(name + (trace->current ? " (A)" : " (V)"));
  }
  text += "\n";
  for (std::size_t p = 0; p < result.axis.size(); ++p) {
    text += numberText(result.axis[p]);
    for (const simulationTrace* trace : traces) {
      // A trace shorter than the axis fills its column with nan, which keeps the row's columns in
      // place.
      const double re = p < trace->real.size() ? trace->real[p] : NAN;
      if (ac) {
        const double im = p < trace->imaginary.size() ? trace->imaginary[p] : 0;
        const double magnitude = std::hypot(re, im);
        // A magnitude of 0.1 is -20 dB; a magnitude of 0 gives -inf, written as such.
        text += "," + numberText(20 * std::log10(magnitude)) + "," +
                numberText(std::atan2(im, re) * 180 / std::numbers::pi);
      } else
        text += "," + numberText(re);
    }
    text += "\n";
  }
  return text;
}
