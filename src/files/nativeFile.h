#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "atomicFile.h"

class schematic;

// The native .SCH file: a header line, the description line, then one record per primitive in
// drawing order. Every line ends with a line feed; a carriage return before it is accepted.

// The whole file's bytes for a document.
std::string saveRecords(const schematic& document);

// The characters of the labels the file keeps (those of wires, pins and texts) that the label
// encoding cannot store and that a save turns into '?', each once, in order of appearance.
std::u16string charactersLostOnSave(const schematic& document);

// Writes the document to `path` (which becomes its file name once written) or, without one, to its
// own file name, making the documents folder (none: no folder is made) when the file lies there
// and it is missing. A failed save leaves the previous file and the document's name as they were,
// and lastWriteFailure says why it failed. On success the document is clean and carries its
// file's new stamp.
bool saveDocument(schematic& document, std::optional<std::u16string> path = std::nullopt,
                  const std::u16string& documentsFolder = {});

// Reads a file's bytes into an empty document, then finds its connections and numbers its texts.
// A leading UTF-8 byte-order mark, which some editors add, is read as nothing. False when the
// header is wrong (not a schematic); records it does not know are skipped.
bool loadDocument(schematic& document, std::string_view bytes);

// loadDocument in its two steps, for a caller that lets the bytes go between them or times them:
// readRecords reads the description and the primitives (false when the header is wrong), then
// settleReadDocument finds the connections and the text numbers and marks the document clean.
bool readRecords(schematic& document, std::string_view bytes);
void settleReadDocument(schematic& document);

// The largest file read as a drawing, a schematic or a DXF drawing to import. Real schematics take
// kilobytes; a million wires take a 30 MB file and, loaded, under 460 MB (measured with the
// sanitizers on, so an upper bound). 256 MB is thus eight times the largest drawing measured,
// while what one file can demand of memory stays at a few gigabytes; larger files are refused
// before they are read.
inline constexpr std::uintmax_t largestDrawingFile = std::uintmax_t{256} << 20;

// The system's text for an error number (strerror's).
std::u16string systemErrorText(int error);

// How opening a file went: opened (perhaps from a file the user may not write), or why not.
struct openResult {
  std::optional<readFailure> unreadable; // the file could not be read whole
  bool notSchematic = false;             // it was read but is not a schematic
  bool readOnly = false;                 // opened from a file the user may not write
  bool opened() const { return !unreadable && !notSchematic; }
};

// Opens a file into an empty document, which takes its path as file name. A file that cannot be
// read whole (missing, unreadable, a folder, a device or pipe, beyond largestDrawingFile, more
// than memory holds) or is not a schematic is not opened: the document then keeps the name it
// had, and may hold part of the file, so that the caller throws it away. A file the user may not
// write is opened all the same. The caller tells the user (openAsAsked does).
openResult openDocument(schematic& document, const std::u16string& path);
