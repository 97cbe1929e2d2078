// The auxiliary screens: entering them from the editor, changing the calculator's page, and
// leaving them for the editor.
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "base/stringIds.h"
#include "editor/scrSchematic.h"
#include "mainWindow.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "screens/newComponent.h"
#include "screens/scrAbout.h"
#include "screens/scrCalculator.h"
#include "screens/scrHelp.h"
#include "screens/scrProperty.h"
#include "screens/settingEditor.h"
#include "services/application.h"
#include "services/workspace.h"
#include "services/messages.h"
#include "services/resources.h"
#include "ui/clientArea.h"
#include "ui/settingItem.h"

bool mainWindow::routeScreenCommand(commandId id) {
  switch (id) {
  case commandComponent:
    openAuxiliaryScreen(menuComponentLibrary,
                        std::make_unique<newComponent>(
                            programFilePath("lib").value_or(std::filesystem::path()), *client_));
    return true;
  case commandProperty:
    if (workspace_.document)
      openAuxiliaryScreen(menuAuxiliary,
                          std::make_unique<scrProperty>(*workspace_.document, *client_));
    return true;
  case commandAbout:
    openAuxiliaryScreen(menuAuxiliary, std::make_unique<scrAbout>(*client_));
    return true;
  case commandHelp:
    openHelp();
    return true;
  case commandSettings:
    openAuxiliaryScreen(menuAuxiliary, std::make_unique<CSettingEditor>(*client_));
    return true;
  case commandOpenComponent:
    placeComponent();
    return true;
  case commandCalculate:
    openAuxiliaryScreen(menuCalculator,
                        std::make_unique<scrCalculator>(lastCalculatorPage(), *client_));
    return true;
  default:
    if (id >= commandFormulaFirst && id < commandFormulaFirst + 10) {
      changeCalculatorPage(id - commandFormulaFirst);
      return true;
    }
    return false;
  }
}

// The calculator's Formulas menu offers seven pages; the ids beyond them change nothing.
void mainWindow::changeCalculatorPage(int page) {
  if (dynamic_cast<scrCalculator*>(screens_.active()) && page < calculatorPageCount)
    screens_.replaceAuxiliaryScreen(menuCalculator,
                                    std::make_unique<scrCalculator>(page, *client_));
}

// The user guide beside the program, in the language of the menus, shown inside the program: a
// desktop without a web browser still shows it, and the desktop's opener reports success once it
// has started, even when no program then shows the page.
void mainWindow::openHelp() {
  const auto path = programFilePath(pathBytes(loadString(stringHelpFile)));
  if (!path || !std::filesystem::is_regular_file(*path)) {
    showMessage(loadString(stringErrorOpeningHelp), messageError);
    return;
  }
  const QUrl page = QUrl::fromLocalFile(QString::fromStdString(path->string()));
  openAuxiliaryScreen(menuAuxiliary, std::make_unique<scrHelp>(page, *client_, [this] {
                        if (dynamic_cast<scrHelp*>(screens_.active()))
                          leaveAuxiliaryScreen();
                      }));
}

void mainWindow::openAuxiliaryScreen(std::uint32_t menuId, std::unique_ptr<::screen> auxiliary) {
  // Auxiliary screens are entered from the editor only: its menu is the one that offers them.
  if (editor())
    screens_.openAuxiliaryScreen(menuId, std::move(auxiliary));
}

void mainWindow::leaveAuxiliaryScreen() {
  // A value still being typed is stored, and so reaches the editor, before the screen closes.
  endEdit(true);
  screens_.closeAuxiliaryScreen();
}

// Open in the component library: the previewed component lands selected in the middle of the
// editor's view, ready to be dragged with the Select tool.
void mainWindow::placeComponent() {
  auto* browser = dynamic_cast<newComponent*>(screens_.active());
  if (!browser)
    return;
  workspace& work = workspace_;
  if (work.document && browser->preview())
    mergeIntoCurrent(*browser->preview(), editKind::place);
  leaveAuxiliaryScreen();
  work.currentTool = toolId::select;
  if (work.document)
    work.document->multiSelect = false;
}
