#pragma once

#include <QFrame>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "circuit/simulation.h"
#include "editor/drawingTags.h"
#include "mainWindow.h"
#include "platform/spiceRunner.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The bar between the drawing and the menu bar while a simulation runs (its text, a moving
// progress bar and Cancel) and while nets are chosen for a plot (what to do, the nets chosen,
// Plot and Done). Its buttons run their commands through the window.
class simulationBar : public QFrame {
public:
  simulationBar(QWidget* parent, std::function<void(commandId)> run);
  void showRunning();
  void showPicking(const std::vector<std::u16string>& nets);

  QLabel& label() { return *label_; }
  QPushButton& cancelButton() { return *cancel_; }
  QPushButton& plotButton() { return *plot_; }
  QPushButton& doneButton() { return *done_; }

private:
  QLabel* label_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QPushButton* plot_;
  QPushButton* done_;
};

struct mainWindow::simulationState {
  spiceRunner* runner = nullptr; // a child of the window, named "simulationRunner"
  simulationBar* bar = nullptr;

  // The run going: its document (compared, never followed once it may be gone) as it was then.
  const schematic* runDocument = nullptr;
  documentStamp runStamp;

  // A transient run's or AC sweep's result while its nets are chosen and plotted, for the
  // document as it was when the run began.
  enum class phase { none, picking, plotting };
  phase shown = phase::none;
  std::optional<simulationResult> result;
  const schematic* resultDocument = nullptr;
  documentStamp resultStamp;
  // The nets chosen, in order, each with the point its mark stands at; kept for the next run of
  // the same document.
  std::vector<std::pair<std::u16string, docPoint>> picks;
  const schematic* picksDocument = nullptr;

  // The form's texts as last run, by kind.
  std::map<analysisKind, std::vector<std::u16string>> formTexts;
};
