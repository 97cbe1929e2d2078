// The main window's routing of the calculator: File > Calculate... opens it on the page shown
// last, its Formul popup changes the page, and OK returns to the editor.

#include "mainWindow.h"
#include "screens/scrCalculator.h"
#include "ui/clientArea.h"

bool mainWindow::routeCalculatorCommand(commandId id) {
  const bool calculatorActive = dynamic_cast<scrCalculator*>(screens_.active()) != nullptr;
  if (id == commandCalculate) {
    if (editor())
      screens_.openAuxiliaryScreen(menuCalculator,
                                   std::make_unique<scrCalculator>(lastCalculatorPage(), *client_));
    return true;
  }
  if (id >= commandFormulaFirst && id < commandFormulaFirst + 10) {
    // The menu offers seven pages; the ids beyond them change nothing.
    const int page = id - commandFormulaFirst;
    if (calculatorActive && page < calculatorPageCount)
      screens_.replaceAuxiliaryScreen(menuCalculator,
                                      std::make_unique<scrCalculator>(page, *client_));
    return true;
  }
  if (id == commandClose && calculatorActive) {
    screens_.closeAuxiliaryScreen();
    return true;
  }
  return false;
}
