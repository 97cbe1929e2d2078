#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/drawingStyle.h"

class schematic;

// The codes an import stops with.
constexpr int dxfCannotRead = 0;           // the file cannot be read, or an entity lacks a group
constexpr int dxfCodeLineTooLong = 10001;  // a group-code line of 1021 characters or more
constexpr int dxfValueLineTooLong = 10002; // a value line of 1021 characters or more

// Raised when an import stops; the caller shows the message for the code.
class importFailure : public std::exception {
public:
  explicit importFailure(int code) : code(code) {}
  const char* what() const noexcept override;

  const int code;
};

// Reads a DXF drawing into document, a new, empty schematic: LINE entities become plain lines and
// TEXT, ATTRIB and ATTDEF entities become texts, one document unit per drawing unit, with the
// drawing's origin at the centre of the drawing space and y turned downwards; the VERTEX runs of
// polylines become chains of plain lines at ten document units per drawing unit. Every other
// entity is read and ignored. Every primitive takes the style's drawing colour, and the lines of a
// polyline its line width. The document ends up unmodified, keeps the name it was created with, and
// its numbered texts (R?, R?, ...) show their numbers.
//
// On failure raises importFailure. A line that is too long leaves the document as it was; after
// an entity that lacks a group, what came before it stays in the document, which the caller then
// discards.
void importDxf(schematic& document, const std::filesystem::path& path, const drawingStyle& style = {});
// The same for the bytes of a DXF file.
void importDxfBytes(schematic& document, std::string_view bytes, const drawingStyle& style = {});

// A DXF text value as the program shows it. A value that holds "\U+" anywhere has its escapes
// "\U+XXXX" (four hexadecimal digits) turned into that UTF-16 unit; otherwise the UTF-8 forms of
// the characters of Windows-1251 (the Russian letters, µ, °, №, ...) are taken as those
// characters, the same table the native file's labels use. Every other byte is read in
// Windows-1251.
std::u16string dxfDecodeText(std::string_view bytes);
