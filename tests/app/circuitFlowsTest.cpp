/*
 * Loads a small two-resistor circuit into a window, runs menu commands on it and compares what
 * comes out: labels, messages, a findings list, exported files and a properties screen. The
 * fixture loads the circuit afresh for each test, so no edit carries over. Tests address
 * primitives by their position in the loaded records, so inserting or reordering a record shifts
 * the indices they rely on.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/mainWindow.h"
#include "editor/scrSchematic.h"
#include "files/nativeFile.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "platform/resourceTableReader.h"
#include "screens/partProperties.h"
#include "services/application.h"
#include "services/commandIds.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "services/workspace.h"
#include "support/scriptedMessages.h"
#include "ui/menuBar.h"
#include "windowFixture.h"

namespace fs = std::filesystem;

// Annotate, the rules check's window and the parts list and netlist exports, driven through
// their commands.
namespace {

class circuitFlows : public windowFixture {
protected:
  // Record order gives the indices: 0 to 3 are R1's pins, designator and value, 4 to 7 the same
  // for R?, 8 and 9 the ground pin and its label. Pins meet at x = 0 (ground) and x = 64 (both
  // resistors); x = 128 stays open.
  void SetUp() override {
    windowFixture::SetUp();
    // Two resistors in series to ground, the second not numbered; its free end is open.
    openRecords("KV5F v1.1.0\n\n"
                "p;0;1;16;0;0;0;1:\np;0;1;48;0;64;0;1:\n"
                "t;0;1;32;-16;14;0;9:R1\nt;0;1;32;4;12;0;1:1k\n"
                "p;0;2;80;0;64;0;1:\np;0;2;112;0;128;0;1:\n"
                "t;0;2;96;-16;14;0;9:R?\nt;0;2;96;4;12;0;1:4k7\n"
                "p;0;3;0;16;0;0;1:\nt;0;3;0;20;10;0;1:GND\n",
                u"Divider");
  }

  // The cast is unchecked, so i must be the index of a text primitive.
  std::u16string textAt(std::size_t i) {
    return static_cast<const gpText&>(*work.document->primitives.at(i)).text.value_or(u"");
  }
};

// Binary mode keeps \r\n as written; a file that cannot be opened yields an empty string.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(circuitFlows, AnnotateIsOneUndoableStep) {
  scriptedMessages messages;
  window->runCommand(commandAnnotate);
  EXPECT_EQ(textAt(6), u"R2");
  EXPECT_TRUE(messages.shown.empty());
  window->runCommand(commandAnnotate); // nothing left to number: it says so
  ASSERT_EQ(messages.shown.size(), 1u);
  // One undo brings back R?, so the second Annotate, which changed nothing, must not have added a
  // step.
  window->runCommand(commandUndo);
  EXPECT_EQ(textAt(6), u"R?");
}

TEST_F(circuitFlows, TheCheckListsFindingsAndChoosingOneSelectsItsPart) {
  window->runCommand(commandCheck);
  auto* check = window->findChild<QDialog*>(QStringLiteral("circuitCheck"));
  ASSERT_NE(check, nullptr);
  auto* list = check->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  // The finding already calls the part R2, though its label in the document is still R?.
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("R2: pin 2 is connected to nothing"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("Designator R2 is not numbered yet"));
  list->setCurrentRow(1);
  // Row 1 concerns the second resistor, so exactly its two pins and two texts must be selected.
  for (std::size_t i = 0; i < work.document->primitives.size(); ++i)
    EXPECT_EQ(work.document->primitives[i]->selection != 0, i >= 4 && i < 8) << i;
  check->close();
}

TEST_F(circuitFlows, PartsListAndNetlistGoToTheDocumentsFolder) {
  scriptedMessages messages;
  window->runCommand(commandExportPartsList);
  EXPECT_EQ(contents(documents / "Divider 1.csv"),
            "Quantity,Designators,Value\r\n1,R1,1k\r\n1,R2,4k7\r\n");
  window->runCommand(commandExportNetlist);
  const std::string netlist = contents(documents / "Divider 1.cir");
  // Node 0 is ground, N1 the joint at x = 64 and N2 the open end; the value 4k7 becomes 4.7k.
  EXPECT_NE(netlist.find("\nR1 0 N1 1k\nR2 N1 N2 4.7k\n"), std::string::npos) << netlist;
  EXPECT_EQ(messages.shown.size(), 2u);
}

// Edit > Part Properties opens the screen of the selected part; its OK applies the fields as one
// undoable step and its Cancel leaves without them.
TEST_F(circuitFlows, PartPropertiesApplyOnOkOnlyAsOneStep) {
  scriptedMessages messages;
  window->runCommand(commandPartProperties); // nothing selected
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(window->screens().active(), window->editor());
  // Selecting the designator alone is enough to edit the whole part: field 1 below changes the
  // value at index 7.
  work.document->primitives.at(6)->selection = selectedWhole; // R?
  // Only opens the screen and types; the caller must then apply or cancel.
  const auto edit = [&](const char* value) {
    window->runCommand(commandPartProperties);
    auto* properties = dynamic_cast<partProperties*>(window->screens().active());
    EXPECT_NE(properties, nullptr);
    if (properties)
      properties->fields().at(1)->setText(QString::fromUtf8(value));
  };
  edit("10k");
  std::vector<std::pair<QString, commandId>> menu;
  for (QAction* action : window->bottomMenuBar().actions())
    menu.emplace_back(action->text(), commandOf(action));
  EXPECT_EQ(menu, (std::vector<std::pair<QString, commandId>>{{"OK", commandPartApply},
                                                              {"Cancel", commandClose}}));
  window->runCommand(commandClose); // Cancel
  EXPECT_EQ(window->screens().active(), window->editor());
  EXPECT_EQ(textAt(7), u"4k7");
  edit("10k");
  window->runCommand(commandPartApply);
  EXPECT_EQ(window->screens().active(), window->editor());
  EXPECT_EQ(textAt(7), u"10k");
  EXPECT_EQ(textAt(3), u"1k");
  window->runCommand(commandUndo);
  EXPECT_EQ(textAt(7), u"4k7");
  EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
