#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <variant>
#include <vector>

#include "circuit/simulation.h"

// Runs the circuit simulator as a child process, so that a fault in it can never take the
// program or the drawing down.
class spiceRunner : public QObject {
  Q_OBJECT
public:
  explicit spiceRunner(QObject* parent = nullptr);
  ~spiceRunner() override; // ends a run still going

  // Starts a run of the document's circuit; reports through finished or failed, never both and
  // never before start returns. A run already going is ended first.
  void start(const schematic& document, const std::u16string& title, const analysisRequest& request,
             std::chrono::milliseconds timeLimit);
  void cancel(); // ends the run; reports nothing
  bool running() const;

signals:
  void finished(const simulationResult& result);
  // The simulator's own message, or why it could not run (not installed, time limit reached).
  void failed(const QString& message);

private:
  struct run;
  void report(std::uint64_t generation, std::variant<simulationResult, QString> outcome);
  void end(); // ends the process, if any, without a report
  void end(bool fromItsSignal);

  std::unique_ptr<run> run_;
  // Runs ended from their own process's or timer's signal, freed once that signal is delivered
  // (or with the runner).
  std::vector<std::unique_ptr<run>> retired_;
  std::uint64_t generation_ = 0; // a report of an earlier run is dropped
};

// Runs to the end and returns the result or the failure's message: for the command line.
std::variant<simulationResult, std::u16string> runSimulation(const schematic& document,
                                                             const std::u16string& title,
                                                             const analysisRequest& request,
                                                             std::chrono::milliseconds timeLimit);
