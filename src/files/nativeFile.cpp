#include "nativeFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "atomicFile.h"
#include "fileStatus.h"
#include "labelEncoding.h"
#include "model/gpArea.h"
#include "model/gpCircle.h"
#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "schRecords.h"

namespace {

constexpr std::string_view headerMark = "KV5F";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view header = "KV5F v1.1.0\n";

// A line without its line feed, cut at its first carriage return.
std::string_view cutLine(std::string_view line) { return line.substr(0, line.find('\r')); }

// Eight bytes from p as one word, the first in the lowest byte, whatever the machine's order.
std::uint64_t wordAt(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big)
    word = __builtin_bswap64(word);
  return word;
}

constexpr std::uint64_t eachByte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

// The number of line feeds in the bytes, for reserving the list once: eight bytes at a time, each
// byte of a sum counting the line feeds at its place in up to 255 words.
std::size_t lineCount(std::string_view bytes) {
  std::size_t count = 0, at = 0;
  while (bytes.size() - at >= 8) {
    std::uint64_t counts = 0;
    for (int word = 0; word < 255 && bytes.size() - at >= 8; ++word, at += 8) {
      const std::uint64_t x = wordAt(bytes.data() + at) ^ eachByte('\n'); // 0 where a line feed is
      // The high bit of each byte that is 0: the low seven bits cannot carry beyond their byte.
      const std::uint64_t zero = ~(((x & eachByte(0x7F)) + eachByte(0x7F)) | x) & eachByte(0x80);
      counts += zero >> 7;
    }
    count += (counts * eachByte(1)) >> 56; // the sum of the bytes, each at most 255
  }
  return count + static_cast<std::size_t>(std::count(bytes.begin() + at, bytes.end(), '\n'));
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
// What a record's number field may hold: anything else after a ';' ends the record's numbers.
bool belongsToNumber(char c) { return isDigit(c) || c == '-' || isBlank(c); }
bool isKind(char c) { return c == 'w' || c == 'p' || c == 'l' || c == 't' || c == 'c' || c == 'a'; }
bool hasLabel(char kind) { return kind == 'w' || kind == 'p' || kind == 't'; }

// The numbers after a record's kind letter, each introduced by ';', and the bytes of the label
// after a ':', not yet decoded. A record of up to `few` numbers (every kind but large areas) keeps
// them in place; more go to `many`.
struct recordFields {
  static constexpr std::size_t few = 16;
  std::array<std::int32_t, few> inPlace;
  std::vector<std::int32_t> many;
  std::span<const std::int32_t> numbers;
  std::optional<std::string_view> label;
};

// Reads the number field at `at` and steps over it. The value is the number as the C library's
// atol reads it (spaces, a sign, digits), kept modulo 2^32, so that values written as large
// unsigned numbers come back as the same 32-bit value. The field is stepped over from its start,
// over digits, '-' and blanks only: where atol took a '+' or a space other than a blank, `at`
// stops there, which ends the record's numbers after this one (as a decimal point does).
std::int32_t readField(std::string_view text, std::size_t& at) {
  std::size_t i = at;
  std::optional<std::size_t> stop;
  for (; i < text.size() && isSpace(text[i]); ++i)
    if (!isBlank(text[i]) && !stop)
      stop = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '+' && !stop)
      stop = i;
    negative = text[i++] == '-';
  }
  std::uint32_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  while (!stop && i < text.size() && belongsToNumber(text[i]))
    ++i;
  at = stop.value_or(i);
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// The fields of a record's line (cut at its end, without the kind letter), read by the rules
// above whatever the line holds.
void parseFields(std::string_view text, bool keepLabel, recordFields& fields) {
  fields.many.clear();
  fields.label.reset();
  std::size_t at = 0;
  while (at < text.size() && text[at] == ';') {
    ++at;
    fields.many.push_back(readField(text, at));
  }
  fields.numbers = fields.many;
  if (keepLabel && at < text.size() && text[at] == ':')
    fields.label = text.substr(at + 1);
}

// The fields of the record whose kind letter is just before `p`, on the shape every saved file
// has: up to `few` numbers, each of one or more digits after an optional '-', directly after its
// ';' and directly before the next ';', the label's ':' or the line's end. Such a record reads as
// parseFields reads it, in one pass over its bytes. A line feed lies at or after p (before
// `end`), so that the scan needs no other bound. Returns the start of the next line, or none for
// a record of another shape (blanks, a '+', a decimal point, many numbers), which parseFields
// then reads.
const char* readCommonFields(const char* p, const char* end, bool keepLabel, recordFields& fields) {
  std::size_t count = 0;
  while (*p == ';') {
    ++p;
    const bool negative = *p == '-';
    p += negative;
    const char* const digits = p;
    std::uint32_t value = 0;
    for (; isDigit(*p); ++p)
      value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    if (p == digits || (*p != ';' && *p != ':' && *p != '\n' && *p != '\r') ||
        count == recordFields::few)
      return nullptr;
    fields.inPlace[count++] = static_cast<std::int32_t>(negative ? 0u - value : value);
  }
  fields.numbers = std::span(fields.inPlace.data(), count);
  fields.label.reset();
  if (keepLabel && *p == ':') {
    const char* const label = ++p;
    while (*p != '\n' && *p != '\r')
      ++p;
    fields.label = std::string_view(label, static_cast<std::size_t>(p - label));
  }
  if (*p != '\n') // a carriage return, or what a line keeps after its numbers
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
  return p + 1;
}

// The primitive with the numbers every record starts with: colour, group and anchor; its bounds
// found from what it holds.
template <typename Primitive>
std::unique_ptr<graphPrimitive> finished(std::unique_ptr<Primitive> primitive,
                                         std::span<const std::int32_t> n) {
  primitive->color = static_cast<colorRef>(n[0]);
  primitive->group = static_cast<std::uint32_t>(n[1]);
  primitive->anchorX = n[2];
  primitive->anchorY = n[3];
  primitive->Primitive::updateBounds(); // the type is known: no virtual call
  return primitive;
}

template <typename Segment> std::unique_ptr<Segment> makeSegment(std::span<const std::int32_t> n) {
  auto s = std::make_unique<Segment>(n[2], n[3]);
  s->endX = n[4];
  s->endY = n[5];
  s->width = n[6];
  return s;
}

template <typename Segment>
std::unique_ptr<graphPrimitive> makeLabelledSegment(const recordFields& fields) {
  auto segment = makeSegment<Segment>(fields.numbers);
  if (fields.label)
    segment->text = decodeLabel(*fields.label);
  return finished(std::move(segment), fields.numbers);
}

// The primitive a record describes, or none for an unknown kind or too few numbers.
std::unique_ptr<graphPrimitive> makePrimitive(char kind, const recordFields& fields) {
  std::span<const std::int32_t> n = fields.numbers;
  switch (kind) {
  case 'l': {
    if (n.size() < 8)
      return nullptr;
    auto line = makeSegment<gpLine>(n);
    line->reserved = static_cast<std::uint32_t>(n[7]); // a plain line's label is not kept
    return finished(std::move(line), n);
  }
  case 'w':
    return n.size() < 7 ? nullptr : makeLabelledSegment<gpWire>(fields);
  case 'p':
    return n.size() < 7 ? nullptr : makeLabelledSegment<gpPin>(fields);
  case 'c': {
    if (n.size() < 8)
      return nullptr;
    auto circle = std::make_unique<gpCircle>();
    circle->width = n[4];
    circle->radius = n[5];
    circle->clipX = static_cast<std::int8_t>(n[6]);
    circle->clipY = static_cast<std::int8_t>(n[7]);
    return finished(std::move(circle), n);
  }
  case 't': {
    if (n.size() < 7)
      return nullptr;
    auto text = std::make_unique<gpText>();
    text->textSize = n[4];
    text->textAngle = n[5];
    text->textAlign = static_cast<std::uint8_t>(n[6]);
    if (fields.label)
      text->text = decodeLabel(*fields.label);
    return finished(std::move(text), n);
  }
  case 'a': {
    if (n.size() < 4)
      return nullptr;
    auto area = std::make_unique<gpArea>();
    // Vertices come in pairs; a lone last number has no partner and is dropped.
    area->vertices.reserve((n.size() - 2) / 2);
    for (std::size_t i = 2; i + 1 < n.size(); i += 2)
      area->vertices.push_back({n[i], n[i + 1]});
    return finished(std::move(area), n);
  }
  default:
    return nullptr;
  }
}

void adoptRecord(schematic& document, char kind, const recordFields& fields) {
  if (auto primitive = makePrimitive(kind, fields))
    document.adopt(std::move(primitive));
}

// Reads one line, without its line feed, whatever its shape.
void readLine(schematic& document, std::string_view line, recordFields& fields) {
  if (line.empty() || !isKind(line.front()))
    return; // an empty line, or a record of a kind not known
  parseFields(cutLine(line.substr(1)), hasLabel(line.front()), fields);
  adoptRecord(document, line.front(), fields);
}

} // namespace

bool readRecords(schematic& document, std::string_view bytes) {
  if (bytes.starts_with(byteOrderMark))
    bytes.remove_prefix(byteOrderMark.size());
  const auto firstEnd = bytes.find('\n');
  if (!bytes.substr(0, firstEnd).starts_with(headerMark))
    return false;
  bytes = firstEnd == std::string_view::npos ? std::string_view{} : bytes.substr(firstEnd + 1);
  const auto secondEnd = bytes.find('\n');
  if (const std::string_view description = cutLine(bytes.substr(0, secondEnd));
      !description.empty())
    document.description = std::string(description);
  bytes = secondEnd == std::string_view::npos ? std::string_view{} : bytes.substr(secondEnd + 1);

  document.primitives.reserve(document.primitives.size() + lineCount(bytes) + 1);
  // Every line up to the last line feed is read where it lies, so that the scans of a line stop at
  // its line feed without looking for the end of the bytes; a last line without one is read apart.
  const std::size_t lastFeed = bytes.rfind('\n');
  const std::string_view lines =
      bytes.substr(0, lastFeed == std::string_view::npos ? 0 : lastFeed + 1);
  const char* const end = lines.data() + lines.size();
  recordFields fields;
  for (const char* line = lines.data(); line != end;) {
    const char kind = *line;
    const char* next =
        isKind(kind) ? readCommonFields(line + 1, end, hasLabel(kind), fields) : nullptr;
    if (next) {
      adoptRecord(document, kind, fields);
    } else {
      next =
          static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line))) +
          1;
      readLine(document, std::string_view(line, next - 1), fields);
    }
    line = next;
  }
  readLine(document, bytes.substr(lines.size()), fields);
  return true;
}

void settleReadDocument(schematic& document) {
  document.updateConnectivity();
  document.numberTexts();
  document.clean = true;
}

std::string saveRecords(const schematic& document) {
  // Room for records of a typical length, so that a large drawing's bytes are seldom moved.
  constexpr std::size_t typicalRecordLength = 40;
  std::string bytes;
  bytes.reserve(header.size() + (document.description ? document.description->size() : 0) + 1 +
                typicalRecordLength * document.primitives.size());
  bytes += header;
  if (document.description)
    bytes += *document.description;
  bytes += '\n';
  for (const auto& p : document.primitives)
    appendSchRecord(bytes, *p);
  return bytes;
}

std::u16string charactersLostOnSave(const schematic& document) {
  std::u16string lost;
  for (const auto& p : document.primitives) {
    const auto* label = dynamic_cast<const gpHaveText*>(p.get());
    if (!label || !label->text || p->kind == 'l') // a plain line's label is never saved
      continue;
    for (char16_t c : unstorableCharacters(*label->text))
      if (lost.find(c) == std::u16string::npos)
        lost.push_back(c);
  }
  return lost;
}

namespace {

// A document not yet saved is named in the documents folder, which a fresh account may lack; it
// is made as an export makes it. Other folders are the user's to make.
void makeDocumentsFolderFor(const std::filesystem::path& file, const std::u16string& documents) {
  const std::filesystem::path folder = file.parent_path();
  std::error_code error;
  if (!documents.empty() &&
      folder.lexically_normal() == std::filesystem::path(pathBytes(documents)).lexically_normal())
    std::filesystem::create_directories(folder, error);
}

} // namespace

bool saveDocument(schematic& document, std::optional<std::u16string> path,
                  const std::u16string& documentsFolder) {
  std::u16string target = path ? std::move(*path) : document.fileName;
  const std::filesystem::path file(pathBytes(target));
  makeDocumentsFolderFor(file, documentsFolder);
  if (!writeFileAtomically(file, saveRecords(document)))
    return false;
  document.fileName = std::move(target);
  document.clean = true;
  document.diskStamp = readFileStamp(file);
  return true;
}

bool loadDocument(schematic& document, std::string_view bytes) {
  if (!readRecords(document, bytes))
    return false;
  settleReadDocument(document);
  return true;
}

std::u16string systemErrorText(int error) {
  return pathText(std::generic_category().message(error));
}

openResult openDocument(schematic& document, const std::u16string& path) {
  const std::filesystem::path file(pathBytes(path));
  // Stamped before reading, so that a change made while it is read is noticed before a save.
  document.diskStamp = readFileStamp(file);
  openResult result;
  std::string bytes;
  if ((result.unreadable = readFileBytes(file, bytes, largestDrawingFile)))
    return result;
  try {
    result.notSchematic = !readRecords(document, bytes);
    // The file's bytes go before the connectivity pass, whose buffers can be as large.
    std::string().swap(bytes);
    if (!result.notSchematic)
      settleReadDocument(document);
  } catch (const std::bad_alloc&) {
    std::string().swap(bytes);
    result.unreadable = readFailure{readFailure::kind::system, ENOMEM};
  }
  if (!result.opened())
    return result;
  document.fileName = path;
  result.readOnly = isReadOnlyFile(file);
  return result;
}
