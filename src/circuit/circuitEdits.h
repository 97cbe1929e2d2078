#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class schematic;

// Edit > Annotate: every designator still written with '?' (R?) takes the number the drawing
// shows for it, the lowest that no fixed designator of its prefix holds, written into its text,
// so that numbers stay as they are from then on. One undoable step; false when there was no '?'
// designator.
bool annotate(schematic& document);

// Gives texts of the document new strings (a part's designator, value and notes, from its
// properties screen) as one undoable step; texts that already read so, and ids of no text, are
// left alone. False when nothing changed.
bool editTexts(schematic& document,
               const std::vector<std::pair<std::uint32_t, std::u16string>>& changes);
