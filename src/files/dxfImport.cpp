#include "dxfImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <memory>
#include <optional>
#include <vector>

#include "atomicFile.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "model/utf8.h"
#include "model/windows1251.h"

namespace {

// A line is refused when it takes more than this many characters, its line feed counted: the
// format's readers hold a line in a fixed buffer of 1024 bytes.
constexpr std::size_t maxLineTaken = 1021;

// The drawing's origin lands on the centre of the drawing space.
constexpr std::int64_t drawingCentre = 9000;

// One group of the file: its code and its value line. The value's kind follows from the code
// alone: codes 0 to 9 are texts, 10 to 59 reals, 60 and above integers. Numbers are parsed when a
// lookup reads them, since most groups are never looked at.
struct dxfPair {
  std::string_view value;
  std::uint16_t code;
};

bool isTextCode(std::uint16_t code) { return code < 10; }

enum entityKind : std::uint8_t {
  kindBlock,
  kindLine,
  kindPoint,
  kindCircle,
  kindArc,
  kindTrace,
  kindSolid,
  kindText,
  kindAttrib,
  kindAttdef,
  kindInsert,
  kindShape,
  kindVertex,
  kindSeqend,
};

constexpr std::array<std::string_view, 14> entityNames{
    "BLOCK", "LINE",   "POINT",  "CIRCLE", "ARC",   "TRACE",  "SOLID",
    "TEXT",  "ATTRIB", "ATTDEF", "INSERT", "SHAPE", "VERTEX", "SEQEND",
};

std::optional<entityKind> entityKindNamed(std::string_view name) {
  const auto row = std::find(entityNames.begin(), entityNames.end(), name);
  if (row == entityNames.end())
    return std::nullopt;
  return static_cast<entityKind>(row - entityNames.begin());
}

// ---- Numbers, read as the C library's atol and atof read them, in any locale.

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view skipBlanks(std::string_view s) {
  const auto start = std::find_if_not(s.begin(), s.end(), isBlank);
  return s.substr(static_cast<std::size_t>(start - s.begin()));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// atol with the 32-bit long of the format's home platform: out-of-range values saturate.
std::int32_t parseInteger(std::string_view line) {
  std::string_view s = skipBlanks(line);
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+'))
    s.remove_prefix(1);
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (const char c : s) {
    if (!isDigit(c))
      break;
    value = std::min(value * 10 + (c - '0'), limit);
  }
  return saturate32(negative ? -value : value);
}

// A number too large or too small for a double: parsed again by strtod in the "C" locale, which
// gives infinity or zero as atof would.
double parseOutOfRange(std::string_view number) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string terminated(number);
  return strtod_l(terminated.c_str(), nullptr, cLocale);
}

double parseReal(std::string_view line) {
  std::string_view s = skipBlanks(line);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
      return 0; // a second sign makes no number
  }
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error == std::errc::result_out_of_range)
    return parseOutOfRange(s.substr(0, static_cast<std::size_t>(end - s.data())));
  return value;
}

// Real to integer truncates toward zero; values beyond the 32-bit range saturate (as the
// conversion instruction of the format's home processor does) and NaN gives 0.
std::int32_t truncated(double v) {
  if (std::isnan(v))
    return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Drawing coordinates to document coordinates: the origin moves to the centre and y turns down.
std::int32_t documentX(double x) { return saturate32(drawingCentre + truncated(x)); }
std::int32_t documentY(double y) { return saturate32(drawingCentre - truncated(y)); }

// ---- Reading the pairs.

// Hands out the lines of the file as a text-mode stream reads them: a carriage return before a
// line feed is dropped, and the end of the file is reached when a read finds no line feed.
class lineReader {
public:
  explicit lineReader(std::string_view bytes) : rest_(bytes) {}

  // The next line without its line end; empty once the bytes are used up. A line too long for
  // the format raises failureCode.
  std::string_view next(int failureCode) {
    if (rest_.empty()) {
      atEnd_ = true;
      return {};
    }
    const std::size_t feed = rest_.find('\n');
    const bool hasFeed = feed != std::string_view::npos;
    std::string_view line = rest_.substr(0, feed);
    rest_.remove_prefix(hasFeed ? feed + 1 : rest_.size());
    atEnd_ = !hasFeed;
    if (hasFeed && line.ends_with('\r'))
      line.remove_suffix(1);
    if (line.size() + (hasFeed ? 1 : 0) > maxLineTaken)
      throw importFailure(failureCode);
    return line;
  }

  bool atEnd() const { return atEnd_; }

private:
  std::string_view rest_;
  bool atEnd_ = false;
};

// A text value is a C string: a zero byte ends it.
std::string_view upToZeroByte(std::string_view value) { return value.substr(0, value.find('\0')); }

// ---- Text decoding.

// The Windows-1251 byte of the character whose UTF-8 form starts at i, and that form's length;
// none when no such form starts there or the code page lacks the character.
std::optional<std::pair<unsigned char, std::size_t>> foldedUtf8(std::string_view bytes,
                                                                std::size_t i) {
  const auto decoded = decodeUtf8At(bytes, i);
  if (!decoded || decoded->first > 0xFFFF)
    return std::nullopt;
  const auto byte = utf16ToWindows1251(static_cast<char16_t>(decoded->first));
  if (!byte)
    return std::nullopt;
  return std::pair{*byte, decoded->second};
}

// The UTF-8 forms of the code page's characters (the Russian letters, µ, °, №, €, ...) become
// their Windows-1251 bytes, so a file written in UTF-8 and one written in the code page both read
// right; then every byte is read in Windows-1251.
std::u16string decodeFolded(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x80)
      if (const auto folded = foldedUtf8(bytes, i)) {
        byte = folded->first;
        i += folded->second - 1;
      }
    text.push_back(windows1251ToUtf16(byte));
  }
  return text;
}

constexpr std::string_view escapeStart = "\\U+";
constexpr std::size_t escapeLength = escapeStart.size() + 4;

// The UTF-16 unit of an escape "\U+XXXX" at position i, or none when none starts there.
std::optional<char16_t> escapeAt(std::string_view bytes, std::size_t i) {
  if (bytes.substr(i, escapeStart.size()) != escapeStart || bytes.size() - i < escapeLength)
    return std::nullopt;
  const char* digits = bytes.data() + i + escapeStart.size();
  std::uint16_t unit = 0;
  const auto [end, error] = std::from_chars(digits, digits + 4, unit, 16);
  if (error != std::errc{} || end != digits + 4)
    return std::nullopt;
  return unit;
}

// Escapes become their units; a backslash that starts no complete escape stays a backslash, and
// other bytes are read in Windows-1251. A zero unit ends the text, as it ends a wide string.
std::u16string decodeEscapes(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::optional<char16_t> unit = escapeAt(bytes, i);
    if (unit == char16_t{0})
      break;
    text.push_back(unit ? *unit : windows1251ToUtf16(static_cast<unsigned char>(bytes[i])));
    i += unit ? escapeLength : 1;
  }
  return text;
}

// ---- Converting the entities.

// The group codes a BLOCK's base point is read from.
constexpr std::uint16_t baseXCode = 10;
constexpr std::uint16_t baseYCode = 20;

// Reads the pairs in file order and converts each entity when the code 0 pair that ends it
// arrives, while its bytes are fresh; only the pairs of the entity being read are kept.
//
// Every code 0 pair naming one of the known entities starts one, wherever it stands (sections
// are not interpreted), and the next code 0 pair ends it. A BLOCK ends at the next "ENDBLK", or
// with the last pair when none follows; the lines inside the first BLOCK still open are moved by
// its base point: the first groups 10 and 20 after the BLOCK pair. Those always stand before
// the line's own groups 10 and 20 at the latest, so they are known when the line is converted.
//
// The whole file is read before a failure of an entity is raised, so a line that is too long
// anywhere wins over a missing group, as it would if all pairs were read first; after a line
// that is too long the document gets nothing.
class dxfImporter {
public:
  dxfImporter(schematic& document, const drawingStyle& style)
      : document_(document), style_(style), firstAdded_(document.primitives.size()) {}

  void run(std::string_view bytes) {
    try {
      readAll(bytes);
    } catch (const importFailure&) {
      document_.primitives.resize(firstAdded_);
      throw;
    }
    if (entityFailure_)
      throw importFailure(*entityFailure_);
  }

private:
  void readAll(std::string_view bytes) {
    lineReader lines(bytes);
    for (;;) {
      const std::string_view codeLine = lines.next(dxfCodeLineTooLong);
      const std::string_view valueLine = lines.next(dxfValueLineTooLong);
      const auto code = static_cast<std::uint16_t>(parseInteger(codeLine));
      const std::string_view value = isTextCode(code) ? upToZeroByte(valueLine) : valueLine;
      if (code == 0)
        codeZero(value);
      else
        takePair({value, code});
      if (lines.atEnd() || (code == 0 && value == "EOF"))
        break;
    }
    endEntity();
  }

  void codeZero(std::string_view value) {
    endEntity();
    if (value == "ENDBLK")
      block_.reset();
    const std::optional<entityKind> kind = entityKindNamed(value);
    if (kind == kindBlock && !block_)
      block_.emplace();
    current_ = kind;
  }

  void takePair(const dxfPair& pair) {
    if (block_) {
      if (pair.code == baseXCode && !block_->x)
        block_->x = pair.value;
      if (pair.code == baseYCode && !block_->y)
        block_->y = pair.value;
    }
    if (current_)
      pairs_.push_back(pair);
  }

  void endEntity() {
    if (current_ && !entityFailure_) {
      try {
        convert(*current_);
      } catch (const importFailure& failure) {
        entityFailure_ = failure.code;
      }
    }
    current_.reset();
    pairs_.clear();
  }

  void convert(entityKind kind) {
    switch (kind) {
    case kindLine:
      return addLine();
    case kindText:
    case kindAttrib:
    case kindAttdef:
      return addText();
    case kindVertex:
      return extendChain(required(10), required(20));
    case kindSeqend:
      return closeChain();
    default:
      return; // block definitions and INSERT references, points, circles, arcs, solids, shapes
    }
  }

  // The value of the entity's first pair with this code.
  std::optional<std::string_view> group(std::uint16_t code) const {
    const auto found = std::find_if(pairs_.begin(), pairs_.end(),
                                    [code](const dxfPair& pair) { return pair.code == code; });
    if (found == pairs_.end())
      return std::nullopt;
    return found->value;
  }

  std::string_view requiredText(std::uint16_t code) const {
    const std::optional<std::string_view> value = group(code);
    if (!value)
      throw importFailure(dxfCannotRead);
    return *value;
  }

  double required(std::uint16_t code) const { return parseReal(requiredText(code)); }

  double real(std::uint16_t code, double fallback) const {
    const std::optional<std::string_view> value = group(code);
    return value ? parseReal(*value) : fallback;
  }

  std::int32_t integer(std::uint16_t code) const {
    const std::optional<std::string_view> value = group(code);
    return value ? parseInteger(*value) : 0;
  }

  void add(std::unique_ptr<graphPrimitive> primitive) {
    primitive->color = style_.drawingColor;
    primitive->updateBounds();
    document_.adopt(std::move(primitive));
  }

  // A line inside a block definition is moved by the block's base point, in document units.
  void addLine() {
    auto line = std::make_unique<gpLine>(documentX(required(10)), documentY(required(20)));
    line->endX = documentX(required(11));
    line->endY = documentY(required(21));
    line->width = truncated(real(39, 1));
    if (block_)
      line->apply('M', truncated(block_->x ? parseReal(*block_->x) : 0),
                  truncated(block_->y ? parseReal(*block_->y) : 0));
    add(std::move(line));
  }

  // Horizontal justification 0 is left and 2 right, anything else centres; vertical 1 is bottom
  // and 3 top, anything else (baseline, middle) centres.
  static std::uint8_t alignment(std::int32_t horizontal, std::int32_t vertical) {
    const std::uint8_t x = horizontal == 0 ? 0 : horizontal == 2 ? alignRight : alignCentreX;
    const std::uint8_t y = vertical == 1 ? alignBottom : vertical == 3 ? 0 : alignCentreY;
    return static_cast<std::uint8_t>(x | y);
  }

  // The label comes from the file, so the text starts without the text tool's label.
  void addText() {
    auto text = std::make_unique<gpText>();
    text->anchorX = documentX(required(10));
    text->anchorY = documentY(required(20));
    text->text = dxfDecodeText(requiredText(1));
    text->textSize = std::max(1, truncated(3 * required(40)));
    text->textAngle = truncated(real(50, 0));
    text->textAlign = alignment(integer(72), integer(73));
    add(std::move(text));
  }

  // Polyline vertices are in tenths of a document unit. The segment starts at the remembered
  // point and ends at the vertex's truncated position times ten.
  void extendChain(double x, double y) {
    if (chainOpen_) {
      auto segment = std::make_unique<gpLine>(documentX(chainX_), documentY(chainY_));
      segment->endX = documentX(10.0 * truncated(x));
      segment->endY = documentY(10.0 * truncated(y));
      segment->width = style_.lineWidth;
      add(std::move(segment));
    }
    chainX_ = 10 * x;
    chainY_ = 10 * y;
    chainOpen_ = true;
  }

  // A SEQEND with a position draws the last segment to it; in every case it ends the chain.
  void closeChain() {
    const std::optional<std::string_view> x = group(10);
    const std::optional<std::string_view> y = group(20);
    if (chainOpen_ && x && y)
      extendChain(parseReal(*x), parseReal(*y));
    chainOpen_ = false;
  }

  // The first BLOCK not yet ended: its base point's groups once they have been read.
  struct openBlock {
    std::optional<std::string_view> x;
    std::optional<std::string_view> y;
  };

  schematic& document_;
  const drawingStyle style_;
  const std::size_t firstAdded_;
  std::optional<entityKind> current_; // the entity being read
  std::vector<dxfPair> pairs_;        // its pairs after the one that names it
  std::optional<openBlock> block_;
  std::optional<int> entityFailure_;
  bool chainOpen_ = false;
  double chainX_ = 0; // the last vertex, already in tenths
  double chainY_ = 0;
};

} // namespace

const char* importFailure::what() const noexcept { return "DXF import failed"; }

void importDxfBytes(schematic& document, std::string_view bytes, const drawingStyle& style) {
  dxfImporter(document, style).run(bytes);
  document.numberTexts();
  document.clean = true;
}

void importDxf(schematic& document, const std::filesystem::path& path, const drawingStyle& style) {
  std::string bytes;
  if (!readWholeFile(path, bytes))
    throw importFailure(dxfCannotRead);
  importDxfBytes(document, bytes, style);
}

std::u16string dxfDecodeText(std::string_view bytes) {
  if (bytes.find(escapeStart) != std::string_view::npos)
    return decodeEscapes(bytes);
  return decodeFolded(bytes);
}
