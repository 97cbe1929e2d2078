#pragma once

#include <optional>
#include <string>
#include <string_view>

class schematic;

// The native .SCH file: a header line, the description line, then one record per primitive in
// drawing order. Every line ends with a line feed; a carriage return before it is accepted.

// The whole file's bytes for a document.
std::string saveRecords(const schematic& document);

// The characters of the labels the file keeps (those of wires, pins and texts) that the label
// encoding cannot store and that a save turns into '?', each once, in order of appearance.
std::u16string charactersLostOnSave(const schematic& document);

// Writes the document to `path` (which becomes its file name) or, without one, to its own file
// name, making the documents folder when the file lies there and it is missing. The previous file
// survives a failed save, and lastWriteFailure says why it failed. On
// success the document is clean and carries its file's new stamp.
bool saveDocument(schematic& document, std::optional<std::u16string> path = std::nullopt);

// Reads a file's bytes into an empty document, then finds its connections and numbers its texts.
// False, with the "not a schematic" message, when the header is wrong; records it does not know
// are skipped.
bool loadDocument(schematic& document, std::string_view bytes);

// Opens a file into an empty document; its path becomes the document's file name even when the
// file cannot be read. Warns when the user may not write the file, and loads it all the same.
bool openDocument(schematic& document, const std::u16string& path);
