#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/geometry.h"
#include "model/schematic.h"

// The editor's pointer tools: selecting (one at a time or several, as the document's mode says),
// drawing each kind of primitive, dragging the view and showing an area.
enum class toolId { select, wire, line, pin, circle, area, text, dragView, showArea };

// What the running editor works on: its open documents, the current one, the clipboard, the chosen
// tool, the idle and work timers, and facts of the window. The program makes one at start and
// hands it by reference to the window, its screens and its editors; each test makes its own.
class workspace {
public:
  std::vector<std::unique_ptr<schematic>> documents; // the open documents, in opening order
  schematic* document = nullptr;                     // the current document; none before start-up
  std::unique_ptr<schematic> clipboard;              // what Copy and Cut took; none until then
  toolId currentTool = toolId::wire;
  // Moving, turning and flipping the selection take the connected wires along, unless the Free
  // Move toggle is on or Shift was held as the pointer went down.
  bool freeMove = false;
  bool shiftHeld = false;
  int idleSeconds = 0;    // since the last command or pointer-down
  int workSeconds = 0;    // continuous work counted for the vision reminder
  bool landscape = false; // the window is wider than high
  int menuBarHeight = 0;  // pixels; the toolbar is as high as the menu bar
  // The drawing area at the last paint of any editor: a new editor fits its document into it
  // before it has painted itself.
  pixelSize lastViewSize;

  // Names the document as the next new one of this workspace ("Schematic 1", 2, 3 ... in the order
  // documents are named so, in the documents folder); opened files, merged files and the clipboard
  // take no number.
  void nameNewDocument(schematic& document);
  // The entry of the current document in documents; documents.end() when there is none.
  std::vector<std::unique_ptr<schematic>>::iterator currentEntry();

private:
  std::uint32_t newDocuments_ = 0;
};

// An empty document with the grid step the settings choose, as new and opened documents start.
std::unique_ptr<schematic> makeDocument();
