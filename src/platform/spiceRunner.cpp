/*
 * Writes a schematic out as a deck in a temporary folder, runs ngspice on it as a child process
 * and turns the raw file it leaves into a simulationResult or a message. One preparation, one
 * process setup and one reading of the outcome serve two ways of running: a signal-driven one for
 * the event loop and a blocking one. In the first, a generation number ties callbacks to the run
 * that made them; ending a run advances it, so late reports no longer match. The folder must
 * outlive the process and the reading of its results, which sets the order of members and locals.
 */
#include "spiceRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "base/stringIds.h"
#include "services/circuitFiles.h"
#include "services/resources.h"

namespace {

// Results larger than this are no run the program can show.
constexpr qint64 largestRawFile = 512LL * 1024 * 1024;
// What is kept of the simulator's own output, from its end.
constexpr qsizetype largestLog = 1024 * 1024;

QString stringText(std::uint32_t id) { return QString::fromStdU16String(loadString(id)); }

QString stringText(std::uint32_t id, const QString& argument) {
  return QString::fromStdU16String(formatString(id, argument.toStdU16String()));
}

// Everything a run needs: its folder (removed with it), the deck, the command.
struct preparedRun {
  // Held by pointer, so the struct can be moved into a run while the folder and the paths into it
  // stay as they are.
  std::unique_ptr<QTemporaryDir> folder;
  simulationDeck deck;
  QString program;
  QStringList arguments;
  QString rawPath;
};

// Returns the run or the message to show. The checks go from request to deck to simulator, so
// nothing is put on the disk until all three have passed.
std::variant<preparedRun, QString> prepare(const schematic& document, const std::u16string& title,
                                           const analysisRequest& request) {
  if (!requestValid(request))
    return stringText(stringSimulationBadRequest);
  preparedRun run;
  run.deck = writeSimulationDeck(document, title, request, programModelLibrary());
  if (run.deck.vectors.empty())
    return stringText(stringNothingToSimulate);
  run.program = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
  if (run.program.isEmpty())
    return stringText(stringSimulatorMissing);
  run.folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/dravik-simulation-XXXXXX"));
  if (!run.folder->isValid())
    return stringText(stringSimulationNoFolder);
  // Both paths are the program's own: nothing of the drawing names a file.
  const QString deckPath = run.folder->filePath(QStringLiteral("circuit.cir"));
  run.rawPath = run.folder->filePath(QStringLiteral("results.raw"));
  QFile deckFile(deckPath);
  // A short write fails the count. The flush matters as well: QFile buffers, so a full disk may
  // show only there.
  if (!deckFile.open(QIODevice::WriteOnly) ||
      deckFile.write(run.deck.text.data(), static_cast<qint64>(run.deck.text.size())) !=
          static_cast<qint64>(run.deck.text.size()) ||
      !deckFile.flush())
    return stringText(stringSimulationNoFolder);
  deckFile.close();
  // -b runs the deck in batch mode, without a prompt, and -r names the raw file. The arguments go
  // as a list with no shell between, so spaces in the folder's path need no quoting.
  run.arguments = {QStringLiteral("-b"), QStringLiteral("-r"), run.rawPath, deckPath};
  return run;
}

void setUp(QProcess& process, const preparedRun& run) {
  process.setProgram(run.program);
  process.setArguments(run.arguments);
  process.setWorkingDirectory(run.folder->path());
  // Should the simulator read its input, it meets the end at once instead of waiting.
  process.setStandardInputFile(QProcess::nullDevice());
}

// The lines of the simulator's output that say what went wrong; its last lines when none does.
QString simulatorMessage(const QByteArray& out, const QByteArray& err) {
  // In lower case, because they are sought in the lowered line.
  static const char* const marks[] = {
      "error",   "fatal",     "singular matrix", "too small", "aborted",   "can't",       "cannot",
      "unknown", "not found", "no such",         "could not", "undefined", "unrecognized"};
  QStringList picked;
  QStringList last;
  // The error stream goes first, so its lines are the ones kept when the message is cut to twelve.
  for (const QByteArray* stream : {&err, &out}) {
    bool cardFollows = false; // "Error on line N": the card it names comes next
    for (const QByteArray& bytes : stream->split('\n')) {
      const QString line = QString::fromUtf8(bytes).trimmed();
      if (line.isEmpty())
        continue;
      if (cardFollows && !picked.contains(line))
        picked.append(line);
      cardFollows = line.startsWith(QLatin1String("Error on line"));
      if (stream == &err)
        last.append(line);
      const QString lower = line.toLower();
      // These lines would match a mark such as "unrecognized" without telling of a failure. They
      // have already gone into last, so the fallback can still show them.
      if (lower.startsWith(QStringLiteral("warning: unrecognized variable")) ||
          lower.startsWith(QStringLiteral("note:")))
        continue;
      if (std::any_of(std::begin(marks), std::end(marks),
                      [&](const char* mark) { return lower.contains(QLatin1String(mark)); }) &&
          !picked.contains(line))
        picked.append(line);
    }
  }
  // Of 11 lines the last 8 are kept, from index 3; of 3 lines, all. An empty error stream leaves
  // the message empty.
  if (picked.isEmpty())
    picked = last.mid(std::max<qsizetype>(0, last.size() - 8));
  if (picked.size() > 12)
    picked = picked.mid(0, 12);
  return picked.join(QLatin1Char('\n'));
}

QByteArray tail(QByteArray bytes) {
  return bytes.size() > largestLog ? bytes.right(largestLog) : bytes;
}

// The outcome of a run that ended by itself.
std::variant<simulationResult, QString> outcome(const preparedRun& run, int exitCode,
                                                QProcess::ExitStatus status, const QByteArray& out,
                                                const QByteArray& err) {
  const QString message = simulatorMessage(out, err);
  if (status != QProcess::NormalExit || exitCode != 0)
    return stringText(stringSimulatorFailed, message);
  QFile raw(run.rawPath);
  if (!raw.open(QIODevice::ReadOnly))
    return stringText(stringSimulatorFailed, message);
  // Checked before readAll, so an oversized file is never loaded into memory.
  if (raw.size() > largestRawFile)
    return stringText(stringSimulationUnreadable, QStringLiteral("too large"));
  const QByteArray bytes = raw.readAll();
  auto result = readSimulationResult(
      run.deck, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // "rror" matches both "Error" and "error".
  if (auto* problem = std::get_if<std::string>(&result)) {
    // A simulator that stopped early says why better than the half-written file does.
    if (!message.isEmpty() && message.contains(QLatin1String("rror")))
      return stringText(stringSimulatorFailed, message);
    return stringText(stringSimulationUnreadable, QString::fromStdString(*problem));
  }
  return std::move(std::get<simulationResult>(result));
}

// 1500 ms gives "1.5" and 60000 ms gives "60", without trailing zeros.
QString timeLimitText(std::chrono::milliseconds limit) {
  const double seconds = static_cast<double>(limit.count()) / 1000;
  return stringText(stringSimulationTimeLimit, QString::number(seconds, 'g', 6));
}

} // namespace

// Members are destroyed in reverse order: the process goes before prepared, whose folder it works
// in.
struct spiceRunner::run {
  preparedRun prepared;
  QProcess process;
  QTimer limit;
  QByteArray out, err;
};

spiceRunner::spiceRunner(QObject* parent) : QObject(parent) {}

spiceRunner::~spiceRunner() { end(); }

bool spiceRunner::running() const { return run_ != nullptr; }

void spiceRunner::cancel() { end(); }

void spiceRunner::end() { end(false); }

void spiceRunner::end(bool fromItsSignal) {
  // Advanced even with no run: a failed preparation leaves run_ null but has a report queued, and
  // this is what lets cancel or a new start drop it.
  ++generation_;
  if (!run_)
    return;
  run_->limit.stop();
  // Disconnected before the kill, since waitForFinished can deliver finished from within itself
  // and the handler would then read the outcome of a run being ended.
  run_->process.disconnect(this);
  run_->limit.disconnect(this);
  if (run_->process.state() != QProcess::NotRunning) {
    run_->process.kill();
    run_->process.waitForFinished(5000);
  }
  if (fromItsSignal) {
    // The process or timer is still delivering the signal that ended the run: free it afterwards.
    retired_.push_back(std::move(run_));
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
    return;
  }
  run_.reset();
}

void spiceRunner::report(std::uint64_t generation,
                         std::variant<simulationResult, QString> outcomeOfRun) {
  if (generation != generation_)
    return;
  // Ended before the signal goes out, so a slot finds running() false and may call start at once.
  // This also advances the generation, so a second report of the same run, such as a finish after
  // the time limit, is dropped.
  end(true);
  if (auto* message = std::get_if<QString>(&outcomeOfRun))
    emit failed(*message);
  else
    emit finished(std::get<simulationResult>(outcomeOfRun));
}

void spiceRunner::start(const schematic& document, const std::u16string& title,
                        const analysisRequest& request, std::chrono::milliseconds timeLimit) {
  end();
  // Taken after end(), which has just advanced it; an earlier value would make this run's own
  // reports look stale.
  const std::uint64_t generation = generation_;
  auto prepared = prepare(document, title, request);
  if (auto* message = std::get_if<QString>(&prepared)) {
    // Reported once start has returned, as every report is.
    QTimer::singleShot(0, this, [this, generation, text = *message] { report(generation, text); });
    return;
  }
  run_ = std::make_unique<run>();
  run_->prepared = std::move(std::get<preparedRun>(prepared));
  QProcess& process = run_->process;
  setUp(process, run_->prepared);
  connect(&process, &QProcess::readyReadStandardOutput, this,
          [this] { run_->out = tail(run_->out + run_->process.readAllStandardOutput()); });
  connect(&process, &QProcess::readyReadStandardError, this,
          [this] { run_->err = tail(run_->err + run_->process.readAllStandardError()); });
  connect(&process, &QProcess::finished, this,
          [this, generation](int exitCode, QProcess::ExitStatus status) {
            // Takes what is still unread, so that the outcome is judged on the last lines too.
            run_->out = tail(run_->out + run_->process.readAllStandardOutput());
            run_->err = tail(run_->err + run_->process.readAllStandardError());
            report(generation, outcome(run_->prepared, exitCode, status, run_->out, run_->err));
          });
  // Only a failed start is handled here, because finished doesn't follow it; a crash arrives
  // through finished with its exit status. The text is made now, as run_ may be gone when the
  // timer fires.
  connect(&process, &QProcess::errorOccurred, this, [this, generation](QProcess::ProcessError e) {
    // Qt may say so within start(): the report waits for the event loop, as every report does.
    if (e == QProcess::FailedToStart)
      QTimer::singleShot(
          0, this,
          [this, generation,
           text = stringText(stringSimulatorNotStarted, run_->process.errorString())] {
            report(generation, text);
          });
  });
  run_->limit.setSingleShot(true);
  connect(&run_->limit, &QTimer::timeout, this,
          [this, generation, timeLimit] { report(generation, timeLimitText(timeLimit)); });
  // Started before the process, so the limit includes the time it takes to start.
  run_->limit.start(timeLimit);
  process.start();
}

std::variant<simulationResult, std::u16string> runSimulation(const schematic& document,
                                                             const std::u16string& title,
                                                             const analysisRequest& request,
                                                             std::chrono::milliseconds timeLimit) {
  auto prepared = prepare(document, title, request);
  if (auto* message = std::get_if<QString>(&prepared))
    return message->toStdU16String();
  const preparedRun& run = std::get<preparedRun>(prepared);
  QProcess process;
  setUp(process, run);
  process.start();
  if (!process.waitForStarted())
    return stringText(stringSimulatorNotStarted, process.errorString()).toStdU16String();
  QByteArray out, err;
  // Read as it comes, so that a talkative run never stalls on a full pipe.
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  // The time limit counts from the moment the process has started, on a steady clock that changes
  // to the system time don't move.
  while (process.state() != QProcess::NotRunning) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      process.kill();
      process.waitForFinished(5000);
      return timeLimitText(timeLimit).toStdU16String();
    }
    // Waits in slices of at most 200 ms, so output is collected and trimmed in between: with 450
    // ms left, about 200, 200 and 50. The return value isn't needed, as the loop tests the state.
    process.waitForFinished(static_cast<int>(std::min<long long>(left.count(), 200)));
    out = tail(out + process.readAllStandardOutput());
    err = tail(err + process.readAllStandardError());
  }
  // A process that has already ended when the loop is reached skips it, and its output is read
  // only here.
  out = tail(out + process.readAllStandardOutput());
  err = tail(err + process.readAllStandardError());
  auto result = outcome(run, process.exitCode(), process.exitStatus(), out, err);
  if (auto* message = std::get_if<QString>(&result))
    return message->toStdU16String();
  return std::move(std::get<simulationResult>(result));
}
