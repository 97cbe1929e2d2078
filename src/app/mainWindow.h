#pragma once

#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <map>
#include <memory>
#include <string_view>
#include <optional>
#include <string>

#include "model/editCommand.h"
#include "model/fileStamp.h"
#include "model/geometry.h"
#include "platform/sheetDrawing.h"
#include "recentFiles.h"
#include "services/commandIds.h"
#include "ui/screenHost.h"

class QVBoxLayout;
class clientArea;
struct analysisRequest;
struct simulationResult;
class workspace;
class scrSchematic;
class schematic;

// The program's one window: the client area that belongs to the active screen, the menu bar at
// the bottom, the routing of every command by its id, the file and export flows, and the
// one-second timer of the vision reminder and the toolbar's hiding.
class mainWindow : public QMainWindow {
public:
  explicit mainWindow(workspace& work);
  ~mainWindow() override;

  // The documents, clipboard and tool the window works on.
  workspace& work() { return workspace_; }

  // Carries out a command from the menu bar, the toolbar or the program itself.
  void runCommand(commandId id);
  // What happens once a second.
  void timerTick();
  // Opens the schematic named on the command line (the system's bytes) in place of the current
  // document; true when it did.
  bool openFromCommandLine(std::string_view commandLine);
  // The start of a run: opens the schematic named on the command line, if any, in place of the
  // first document, shows the window and paints it at its size.
  void showAtStart(std::string_view commandLine);
  // Makes the editor for the current document active.
  void replaceEditorScreen();

  screenHost& screens() { return screens_; }
  clientArea& client() { return *client_; }
  QMenuBar& bottomMenuBar() { return *menuBar_; }
  // The active screen when it is the editor, else nullptr.
  scrSchematic* editor() const;
  // The editor of the current document, active or set aside; nullptr when there is none.
  scrSchematic* documentEditor() const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void showMenuBar(std::uint32_t menuId);
  void showDocumentState();
  void setCheckMarks(QMenu& popup);
  void updateCheckMarks();
  bool routeFileCommand(commandId id);
  bool routeEditCommand(commandId id);
  bool routeViewCommand(commandId id);
  bool routeToolCommand(commandId id);
  bool routeScreenCommand(commandId id);
  void openAuxiliaryScreen(std::uint32_t menuId, std::unique_ptr<::screen> auxiliary);
  // Leaves the active auxiliary screen for the editor set aside.
  void leaveAuxiliaryScreen();
  void placeComponent();
  void openHelp();
  void changeCalculatorPage(int page);
  // Redo and the recent files.
  bool routeDesktopCommand(commandId id);
  // Annotate, the parts list and netlist exports, and the rules check's window.
  bool routeCircuitCommand(commandId id);
  // Tools > Simulate (simulationFlows.cpp): the runs with their bar, the values on the drawing,
  // the choice of nets on it and their plot.
  void setUpSimulation(QVBoxLayout& layout);
  bool routeSimulationCommand(commandId id);
  void startSimulation(const analysisRequest& request);
  void simulationFinished(const simulationResult& result);
  void simulationFailed(const QString& message);
  void startPickingNets();
  void pickNetAt(docPoint p);
  void showPickedNets();
  // Ends the choice of nets and the plot's result, and takes their marks off the drawing.
  void endPicking();
  void openPlot();
  void exportPlot(bool picture);
  // After every command: a run whose document has gone ends; a result the drawing has moved on
  // from, or whose plot was closed, goes.
  void checkSimulation();
  void openRecentFile(std::size_t position);
  // Puts a file just opened or saved at the top of the recent files.
  void rememberFile(const std::u16string& path);
  // What the menus show that changes with the documents: the recent files, the names of Undo and
  // Redo, Redo's state.
  void updateDesktopMenus();
  void updateUndoItems();
  void newDocument();
  void openDocumentFlow();
  // Opens the file as a new current document and remembers it; a failure leaves no document.
  void openFile(const std::u16string& path);
  void saveAsFlow();
  // The Save As dialog: the path chosen, or none.
  std::optional<std::u16string> chooseSavePath(const schematic& document);
  // Names the window after the current document again after a save, and remembers its file when
  // it was saved.
  void noteSave(bool saved);
  // The program is in front again: each unmodified document whose file something else changed
  // offers to read it again.
  void offerReloads();
  void reloadDocument(std::size_t position);
  void closeFlow();
  void stepDocument(int step);
  void exportFlow(commandId id);
  void importDxfFlow();
  void addDocument(std::unique_ptr<schematic> document);
  void rotateOrFlip(char op);
  // Merges the source's primitives into the current document at the middle of the editor's view.
  void mergeIntoCurrent(const schematic& source, editKind kind);
  void mergeFileFlow();
  void setGrid(bool snapX, bool snapY);
  void setGridSize(int size);

  workspace& workspace_;
  screenHost screens_;
  clientArea* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QTimer secondTimer_;
  recentFiles recent_;
  // The file stamps whose reload the user declined, by document.
  std::map<const schematic*, fileStamp> declinedReloads_;
  bool offeringReloads_ = false;
  sheetOptions printChoices_; // the last made in the print or preview dialog
  struct simulationState;
  std::unique_ptr<simulationState> simulation_;
};
