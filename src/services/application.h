#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <memory>
#include <vector>

#include "model/schematic.h"
#include "resourceTable.h"

// The editor's pointer tools: selecting (one at a time or several, as the document's mode says),
// drawing each kind of primitive, dragging the view and showing an area.
enum class toolId { select, wire, line, pin, circle, area, text, dragView, showArea };

// The program-wide state of the running program.
struct applicationRecord {
  std::optional<resourceTable> languagePack; // none: the program's own resources are used
  std::u16string windowTitle;                // caption of the program's window and message boxes
  resourceTable instance;                    // the program's own resources, in English
  std::filesystem::path programFolderPath;   // the program's data folder, found on first use
  std::vector<std::unique_ptr<schematic>> documents; // the open documents, in opening order
  schematic* document = nullptr;                     // the current document; none before start-up
  std::unique_ptr<schematic> clipboard;              // what Copy and Cut took; none until then
  toolId currentTool = toolId::wire;
  int idleSeconds = 0;    // since the last command or pointer-down
  int workSeconds = 0;    // continuous work counted for the vision reminder
  bool landscape = false; // the window is wider than high
  int menuBarHeight = 0;  // pixels; the toolbar is as high as the menu bar

  applicationRecord();

  // Names the document as the next new one of this run ("Schematic 1", 2, 3 ... in the order
  // documents are named so); opened files, merged files and the clipboard take no number.
  void nameNewDocument(schematic& document) { document.nameAsNewDocument(++newDocuments_); }

private:
  std::uint32_t newDocuments_ = 0;
};

applicationRecord& application();

// The full path of the file name (which may name a subfolder, "help/help.htm") in the program's
// data folder (beside the program, or <prefix>/share/korvel when installed; see installLayout.h);
// none when the platform cannot tell where the program is.
std::optional<std::filesystem::path> programFilePath(std::string_view name);
