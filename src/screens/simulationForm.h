#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "circuit/simulation.h"
#include "ui/screen.h"

class QLabel;
class QLineEdit;
class QWidget;

// The figures a transient run or an AC sweep needs, as the user types them: a transient's stop
// time and time step (empty: the simulator's own choice), an AC sweep's start and stop frequency
// and points per decade. Times and frequencies take SPICE's scale letters and a unit (10m, 10ms,
// 4k7, 1Meg, 1kHz); in a frequency M is mega (1MHz), in a time milli (10M is 10ms), as m is in
// both.
struct analysisFormError {
  std::size_t field = 0;  // the field at fault
  std::u16string message; // what is wrong, in the user's language
};
std::variant<analysisRequest, analysisFormError>
readAnalysisForm(analysisKind kind, const std::vector<std::u16string>& texts);
// The texts a form shows the first time: a 10 ms run in 10 µs steps, or 10 Hz to 1 MHz with 20
// points per decade.
std::vector<std::u16string> defaultAnalysisTexts(analysisKind kind);

// The form of a transient run or an AC sweep: a field a figure, and below them what is wrong with
// them after a Run that could not start.
class simulationForm : public screen {
public:
  // The fields are children of parent, the client area, and show texts (as many as the kind has);
  // Enter in a field calls submit, as Run in the menu does.
  simulationForm(analysisKind kind, const std::vector<std::u16string>& texts, QWidget& parent,
                 std::function<void()> submit = {});
  ~simulationForm() override;
  simulationForm(const simulationForm&) = delete;
  simulationForm& operator=(const simulationForm&) = delete;

  void paint(QPainter& painter, int width, int height) override;
  void onPointer(int, int, char) override {}

  analysisKind kind() const { return kind_; }
  // The request the fields describe; none when a figure is wrong, which the form then says, the
  // field at fault taking the keyboard.
  std::optional<analysisRequest> read();
  std::vector<std::u16string> texts() const;
  const std::vector<QLineEdit*>& fields() const { return fields_; }
  QLabel& problem() { return *problem_; }

private:
  analysisKind kind_;
  QWidget* panel_;
  std::vector<QLineEdit*> fields_;
  QLabel* problem_ = nullptr;
};
