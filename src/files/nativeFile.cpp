#include "nativeFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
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

// Splits the bytes into lines, each handed to `take` without its line feed.
template <typename Take> void forEachLine(std::string_view bytes, Take take) {
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    take(cutLine(bytes.substr(0, end)));
    if (end == std::string_view::npos)
      break;
    bytes.remove_prefix(end + 1);
  }
}

// Line feeds found with memchr, which scans many bytes at a time.
std::size_t lineCount(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at, ++count) {
    const void* found = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    if (!found)
      break;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
  }
  return count;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// What a record's number field may hold: anything else after a ';' ends the record's numbers.
bool belongsToNumber(char c) { return isDigit(c) || c == '-' || isBlank(c); }

// The numbers after a record's kind letter, each introduced by ';', and the label after a ':'.
struct recordFields {
  std::vector<std::int32_t> numbers;
  std::optional<std::u16string> label;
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

void parseFields(std::string_view text, bool keepLabel, recordFields& fields) {
  fields.numbers.clear();
  fields.label.reset();
  std::size_t at = 0;
  while (at < text.size() && text[at] == ';') {
    ++at;
    fields.numbers.push_back(readField(text, at));
  }
  if (keepLabel && at < text.size() && text[at] == ':')
    fields.label = decodeLabel(text.substr(at + 1));
}

std::unique_ptr<gpLineAbs> makeSegment(char kind, const std::vector<std::int32_t>& n) {
  std::unique_ptr<gpLineAbs> s;
  if (kind == 'l')
    s = std::make_unique<gpLine>(n[2], n[3]);
  else if (kind == 'w')
    s = std::make_unique<gpWire>(n[2], n[3]);
  else
    s = std::make_unique<gpPin>(n[2], n[3]);
  s->endX = n[4];
  s->endY = n[5];
  s->width = n[6];
  return s;
}

// The primitive a record describes, or none for an unknown kind or too few numbers.
std::unique_ptr<graphPrimitive> makePrimitive(char kind, recordFields& fields) {
  const std::vector<std::int32_t>& n = fields.numbers;
  switch (kind) {
  case 'l': {
    if (n.size() < 8)
      return nullptr;
    auto line = makeSegment(kind, n);
    line->reserved = static_cast<std::uint32_t>(n[7]); // a plain line's label is not kept
    return line;
  }
  case 'w':
  case 'p': {
    if (n.size() < 7)
      return nullptr;
    auto segment = makeSegment(kind, n);
    segment->text = std::move(fields.label);
    return segment;
  }
  case 'c': {
    if (n.size() < 8)
      return nullptr;
    auto circle = std::make_unique<gpCircle>();
    circle->width = n[4];
    circle->radius = n[5];
    circle->clipX = static_cast<std::int8_t>(n[6]);
    circle->clipY = static_cast<std::int8_t>(n[7]);
    return circle;
  }
  case 't': {
    if (n.size() < 7)
      return nullptr;
    auto text = std::make_unique<gpText>();
    text->textSize = n[4];
    text->textAngle = n[5];
    text->textAlign = static_cast<std::uint8_t>(n[6]);
    text->text = std::move(fields.label);
    return text;
  }
  case 'a': {
    if (n.size() < 4)
      return nullptr;
    auto area = std::make_unique<gpArea>();
    // Vertices come in pairs; a lone last number has no partner and is dropped.
    for (std::size_t i = 2; i + 1 < n.size(); i += 2)
      area->vertices.push_back({n[i], n[i + 1]});
    return area;
  }
  default:
    return nullptr;
  }
}

// The primitives and description of the bytes, before their connections are found; false when the
// header is wrong.
bool parseRecords(schematic& document, std::string_view bytes) {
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

  document.primitives.reserve(document.primitives.size() + lineCount(bytes));
  recordFields fields;
  forEachLine(bytes, [&](std::string_view line) {
    if (line.empty())
      return;
    const char kind = line.front();
    parseFields(line.substr(1), kind == 'w' || kind == 'p' || kind == 't', fields);
    auto primitive = makePrimitive(kind, fields);
    if (!primitive)
      return;
    primitive->color = static_cast<colorRef>(fields.numbers[0]);
    primitive->group = static_cast<std::uint32_t>(fields.numbers[1]);
    primitive->anchorX = fields.numbers[2];
    primitive->anchorY = fields.numbers[3];
    primitive->updateBounds();
    document.adopt(std::move(primitive));
  });
  return true;
}

// What a document read from a file finds from its primitives: connections and text numbers.
void settleReadDocument(schematic& document) {
  document.updateConnectivity();
  document.numberTexts();
  document.clean = true;
}

} // namespace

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
  if (!parseRecords(document, bytes))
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
    result.notSchematic = !parseRecords(document, bytes);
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
