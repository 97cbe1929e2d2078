/*
 * Runs one command of a command-line program for schematics and gives its exit status. runCli
 * installs a message service for the error stream, runCommand picks the handler by the first
 * argument, and each run function parses its arguments, loads a drawing and writes its result.
 * Command lines that are not understood travel as a thrown usageError up to runCli, which prints
 * the usage and returns 2; other failures are printed where they occur and come back as a status.
 * Handlers parse before they open a file, so a mistyped option costs no work. outputFile is the
 * shared way out for exports, circuit texts and CSV.
 */
#include "cli.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <new>
#include <optional>

#include "base/settingsTable.h"
#include "circuit/netlist.h"
#include "circuit/partsList.h"
#include "circuit/rulesCheck.h"
#include "circuit/simulation.h"
#include "circuit/textOut.h"
#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "files/bmpExport.h"
#include "files/byteSink.h"
#include "files/dxfImport.h"
#include "files/fileStatus.h"
#include "files/labelLayout.h"
#include "files/nativeFile.h"
#include "files/pngExport.h"
#include "files/svgExport.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "model/version.h"
#include "platform/pdfExport.h"
#include "platform/qtRasterSurface.h"
#include "platform/spiceRunner.h"
#include "services/documentServices.h"
#include "services/exportSettings.h"
#include "services/messages.h"
#include "services/circuitFiles.h"
#include "services/openFailureText.h"
#include "services/resources.h"
#include "services/settingsStore.h"
#include "services/writeFailureText.h"

namespace {

// What each command takes and does; the usage and every command's --help are made from it.
struct commandHelp {
  // Compared exactly, case included, with the first argument.
  const char* name;
  const char* synopsis; // after "dravik-cli "
  const char* text;     // what it does, indented lines ending in line feeds
};

// This table feeds only the help texts and findCommand; the dispatch in runCommand is a separate
// chain of comparisons. A new command needs an entry here and a branch there: without the entry
// its --help is not recognised and its usage errors print the whole usage.
const commandHelp commands[] = {
    {"svg", "svg IN.sch OUT.svg [--border N] [--force]",
     "      Export a schematic as an SVG drawing, N px of margin on every side (0 to 100).\n"},
    {"bmp",
     "bmp IN.sch OUT.bmp [--scale 0|1|2|3] [--border N] [--dpi N] [--remove-selection]\n"
     "      [--force]",
     "      Export a schematic as a 24-bit BMP picture at 50%, 100%, 200% or 400%, N pixels of\n"
     "      margin (0 to 100) and N dots per inch written into the file; --remove-selection\n"
     "      leaves the selection marks out.\n"},
    {"png",
     "png IN.sch OUT.png [--scale 0|1|2|3] [--border N] [--dpi N] [--remove-selection]\n"
     "      [--force]",
     "      Export a schematic as a PNG picture, with the options of bmp; the width is not\n"
     "      rounded up.\n"},
    {"pdf",
     "pdf IN.sch OUT.pdf [--border N] [--remove-selection] [--page SIZE] [--landscape]\n"
     "      [--title-block] [--force]",
     "      Export a schematic as a one-page PDF drawing. Without --page the page is the\n"
     "      drawing with N units of margin on every side (0 to 100), one unit to 1/96 inch.\n"
     "      --page A5|A4|A3|A2|A1|A0|Letter|Legal|Tabloid fits the drawing to a page of that\n"
     "      size instead, upright or with --landscape across; --title-block draws a frame with\n"
     "      a title block (name, description, date, sheet). --landscape and --title-block\n"
     "      alone take an A4 page. --remove-selection leaves the selection marks out.\n"},
    {"dxf", "dxf IN.dxf OUT.sch [--force]",
     "      Import the lines and texts of a DXF drawing and save them as a schematic.\n"},
    {"info", "info IN.sch",
     "      Print how many objects of each kind the schematic has, its junctions and its\n"
     "      bounds.\n"},
    {"erc", "erc IN.sch",
     "      Check the circuit's rules: pins connected to nothing, designators used twice or\n"
     "      not numbered, nets with a single pin or two names, parts without a value or\n"
     "      that cannot be netlisted. Prints one finding per line with its place; exits 1\n"
     "      when there are findings, 0 when there are none and 2 when the file cannot be\n"
     "      read.\n"},
    {"bom", "bom IN.sch OUT.csv [--force]",
     "      Write the parts list as CSV (UTF-8): quantity, designators and value, one row\n"
     "      per kind of part and value.\n"},
    {"netlist", "netlist IN.sch OUT.cir [--force]",
     "      Write the circuit as a SPICE netlist with an operating point analysis; the\n"
     "      integrated circuits' models come from the model library beside the program.\n"},
    {"simulate",
     "simulate IN.sch --op | --tran STOP[,STEP] | --ac START,STOP,POINTS\n"
     "      [--nets A,B,...] [--csv OUT.csv] [--time-limit SECONDS] [--force]",
     "      Simulate the circuit with ngspice (Debian package ngspice). --op prints each\n"
     "      net's voltage, then each two-pin part's current, one per line: the name, a tab,\n"
     "      the value with three significant digits, a metric prefix and its unit (OUT\t4.73 V,\n"
     "      I(R1)\t1.2 mA). --tran runs STOP seconds in steps of STEP (STOP/1000 without it);\n"
     "      --ac sweeps START to STOP hertz with POINTS points per decade. Numbers take a\n"
     "      prefix (f p n u m k M G: 10m is 0.01, 1M is a million) and may end in s or Hz.\n"
     "      --nets picks the nets to keep, I(R1) a part's current (all nets without it);\n"
     "      --csv writes them as CSV, full precision: time in seconds and the volts, or\n"
     "      frequency in hertz and each net's magnitude in dB and phase in degrees (--tran\n"
     "      and --ac write the CSV to standard output without --csv). --time-limit ends a\n"
     "      run that takes longer (1 to 3600 s; the setting, 30 s, by default). Exits 1 when\n"
     "      the simulator fails, with its message and the rules check's findings.\n"},
};

// A linear search; null means the word is not a command, which callers use both to refuse it and
// to fall back to the whole usage.
const commandHelp* findCommand(const std::string& name) {
  for (const commandHelp& c : commands)
    if (name == c.name)
      return &c;
  return nullptr;
}

std::string commandUsage(const commandHelp& c) {
  return std::string("Usage: dravik-cli ") + c.synopsis + "\n\n" + c.text;
}

const std::string closingNotes =
    "An OUT of \"-\" writes to standard output (not for pdf). Every command that writes a file\n"
    "also takes --force, without which it refuses to replace a read-only file. An argument\n"
    "\"--\" makes every argument after it a file name.\n"
    "Options the command line leaves out take the values of the program's settings.\n"
    "Exit status: 0 on success (nothing is printed), 1 when the command fails (the reason is\n"
    "printed on standard error), 2 when the command line is not understood. erc exits 1 when it\n"
    "finds anything and 2 when the schematic cannot be read; simulate exits 1 when the simulator\n"
    "fails.\n";

std::string wholeUsage() {
  std::string text = "Usage: dravik-cli COMMAND ARGUMENTS\n"
                     "       dravik-cli COMMAND --help\n"
                     "       dravik-cli --help | --version\n"
                     "\n"
                     "Commands:\n";
  for (const commandHelp& c : commands)
    text += std::string("  ") + c.synopsis + "\n" + c.text;
  return text + "\n" + closingNotes;
}

} // namespace

// Built during static initialization, so it has to stay below closingNotes: objects in one source
// file are initialized in the order they are defined, and wholeUsage reads that string.
const std::string cliUsage = wholeUsage();

// An unknown or empty name gets the whole usage instead of an error. runCli relies on this,
// passing the command on without checking it first.
std::string cliCommandUsage(const std::string& command) {
  const commandHelp* c = findCommand(command);
  return c ? commandUsage(*c) + "\n" + closingNotes : cliUsage;
}

// The version macro must expand to a string literal, because it is joined to its neighbours by
// literal concatenation.
const std::string cliVersion = "dravik-cli (Korvel) " KORVEL_VERSION_TEXT "\n";

namespace {

// A command line not understood: what to say about it before the usage (nothing when there is
// no command at all).
struct usageError {
  std::u16string message;
};

// Builds the error but does not throw it, so that callers write the throw themselves and the end
// of control flow stays visible there.
usageError notUnderstood(const std::string& argument) {
  return {formatString(stringNotUnderstood, pathText(argument))};
}

// Text for the error stream. Paths in it are the system's bytes as pathText keeps them, so a file
// name that is not UTF-8 is printed as it was given.
std::string printable(const std::u16string& text) { return pathBytes(text); }

// Messages go to the error stream while a command runs; only errors are printed, since a warning
// (a read-only input, say) concerns the editor, not a conversion. The service in place before is
// put back afterwards.
class errorStreamMessages : public messageService {
public:
  // The constructor makes this object the current service and keeps the one it displaced. The
  // stream is held by reference and must outlive the object.
  explicit errorStreamMessages(std::ostream& err) : err_(err), previous_(setMessageService(this)) {}
  // Restoring the previous service is right only when such objects end in the reverse order of
  // their creation, as they do when they are local variables.
  ~errorStreamMessages() override { setMessageService(previous_); }
  // A copy would put the previous service back a second time when it is destroyed, so copying is
  // ruled out.
  errorStreamMessages(const errorStreamMessages&) = delete;
  errorStreamMessages& operator=(const errorStreamMessages&) = delete;

  int show(const std::u16string& text, const std::u16string&, unsigned flags) override {
    // The icon is a field of several bits within the flags, hence the mask and the comparison
    // instead of a test for a single bit.
    if ((flags & messageIconMask) == messageError)
      err_ << printable(text) << '\n';
    // Every message is answered with OK at once, printed or not, so a command never waits for a
    // user.
    return answerOk;
  }

private:
  std::ostream& err_;
  messageService* previous_;
};

// The text of a string-table entry with its "%s" placeholders filled in order.
std::u16string formatted(std::uint32_t id, std::initializer_list<std::u16string> arguments) {
  std::u16string text = loadString(id);
  std::size_t at = 0;
  for (const std::u16string& argument : arguments) {
    // When there are more arguments than placeholders, the search fails and the rest are dropped;
    // placeholders left over stay in the text as they are.
    at = text.find(u"%s", at);
    if (at == std::u16string::npos)
      break;
    text.replace(at, 2, argument);
    // Skipping the inserted text keeps a "%s" inside an argument from being filled. With "%s: %s"
    // and the arguments "a%s" and "b" the result is "a%s: b"; searching again from the start would
    // put "b" into the file name.
    at += argument.size();
  }
  return text;
}

// Every command that writes takes it: a read-only output file is replaced only when it is given.
const std::string forceOption = "--force";

// The command's arguments: the positional ones in order, and the options by name.
struct parsedArguments {
  std::vector<std::string> positional;
  // An option is present as a key once given; its value is empty for options that take none.
  // Functions that dereference the value therefore must be asked only about options declared with
  // true.
  std::map<std::string, std::optional<std::string>> options;
};

// The options a command knows: name -> whether it takes a value.
using knownOptions = std::map<std::string, bool>;

// Reads the arguments after the command, which takes exactly `files` file names.
parsedArguments parse(const std::vector<std::string>& arguments, std::size_t files,
                      const knownOptions& known) {
  // Example for two files: "svg a.sch --border 5 b.svg" gives the positionals a.sch and b.svg and
  // the option --border with "5". Options and file names may be mixed in any order.
  parsedArguments parsed;
  bool optionsEnded = false;
  // Starts at 1 because the first argument is the command itself.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Only the first "--" ends the options; a second one is taken as a file name.
    if (a == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    // A single dash does not make an option, so "-" gets through as a positional argument and can
    // stand for standard output.
    if (optionsEnded || !a.starts_with("--")) {
      // The surplus argument is refused here, where it can be named in the message; too few can be
      // known only after the loop.
      if (parsed.positional.size() == files)
        throw notUnderstood(a);
      parsed.positional.push_back(a);
      continue;
    }
    const auto option = known.find(a);
    // An option given twice is refused, so neither of two values silently wins.
    if (option == known.end() || parsed.options.contains(a))
      throw notUnderstood(a);
    if (option->second && i + 1 >= arguments.size())
      throw usageError{formatString(stringOptionNeedsValue, pathText(a))};
    // The value is taken as it stands, even when it begins with "--": "--border --force" makes
    // "--force" the value of --border, which the number check then refuses. The increment moves
    // the loop past the value, while the reference a still names the option.
    parsed.options[a] = option->second ? std::optional(arguments[++i]) : std::nullopt;
  }
  if (parsed.positional.size() < files)
    throw usageError{formatString(stringFileNamesMissing, pathText(arguments.front()))};
  return parsed;
}

// Refuses, on the error stream, an output file that exists and may not be written, unless
// --force was given; the replaced file keeps its permissions either way.
bool mayReplace(const parsedArguments& parsed, const std::string& output, std::ostream& err) {
  // The file system is asked last, and not at all for standard output or when --force was given.
  if (output == "-" || parsed.options.contains(forceOption) || !isReadOnlyFile(output))
    return true;
  err << printable(formatted(stringForceNeeded, {pathText(output)})) << '\n';
  return false;
}

int integerOption(const parsedArguments& parsed, const std::string& name, int fallback, int low,
                  int high) {
  const auto found = parsed.options.find(name);
  // The fallback is returned without a range check, so a caller that needs it within the range
  // must see to that itself.
  if (found == parsed.options.end())
    return fallback;
  const std::string& text = *found->second;
  int value = 0;
  // from_chars reads no leading blanks or plus sign and reports a number too large for int as an
  // error instead of wrapping it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached as well: "12x" reads as 12 but stops at the x, and is refused. Both
  // limits are themselves allowed.
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    throw notUnderstood(name + " " + text);
  return value;
}

// An option that stands for a number setting, within the setting's range.
int settingOption(const parsedArguments& parsed, const std::string& name, std::uint32_t setting,
                  int fallback) {
  // The descriptor is dereferenced without a check, so the setting must be one that the table has.
  const settingDescriptor& range = *findSetting(setting);
  return integerOption(parsed, name, fallback, range.minimum, range.maximum);
}

// Opens a schematic; the loader reports a failure on the error stream, once.
bool openSchematic(schematic& document, const std::string& path) {
  // The path goes through pathText, which keeps the system's bytes, so a name that is not UTF-8
  // still finds its file.
  return openAsAsked(document, pathText(path));
}

// The system's error number for a failed write; a target that is not a regular file reads as a
// folder (EISDIR) or as something that cannot be written over (ENXIO: a device, a pipe).
int writeFailureError(const writeFailure& failure) {
  if (!failure.notRegularFile)
    return failure.systemError;
  // The overload with an error code does not throw; if the path cannot be examined the answer is
  // false and the result ENXIO.
  std::error_code error;
  return std::filesystem::is_directory(failure.path, error) ? EISDIR : ENXIO;
}

// Where a command's output goes: standard output for "-", else a file that replaces its namesake
// only when complete. It keeps the system's reason when the bytes could not be written.
class outputFile : public byteSink {
public:
  // A file that cannot be opened does not throw. The error is kept, and callers test failed()
  // before they spend time on drawing.
  outputFile(const std::string& path, std::ostream& out) {
    if (path == "-") {
      stream_ = &out;
      return;
    }
    file_.emplace(path);
    keepFileErrorIf(!file_->isOpen());
  }

  bool write(std::string_view bytes) override {
    // After the first failure nothing more is written, and the first reason is the one that stays.
    if (error_)
      return false;
    if (stream_) {
      // An ostream gives no system error number, so a failure on standard output is reported as
      // EIO.
      stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return keepErrorIf(!*stream_, EIO);
    }
    return keepFileErrorIf(!file_->write(bytes));
  }

  // True when every byte has reached its place.
  bool finish() {
    // An earlier failure ends here, before the commit, so an incomplete file does not take the
    // place of the old one.
    if (error_)
      return false;
    // The flush brings out failures that buffering has hidden until now, such as a full disk
    // behind a redirection.
    if (stream_)
      return keepErrorIf(!stream_->flush(), EIO);
    return keepFileErrorIf(!file_->commit());
  }

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

private:
  // Returns success, the opposite of its argument, so that callers can return it directly. An
  // error number of 0 becomes EIO: error_ must not stay 0 after a failure, or failed() would deny
  // it and exportFailureReason would blame the drawing.
  bool keepErrorIf(bool failed, int error) {
    if (failed)
      error_ = error ? error : EIO;
    return !failed;
  }
  bool keepFileErrorIf(bool failed) {
    // The argument is evaluated before the call, so failure() is also read after a successful
    // step; its value is then ignored.
    return keepErrorIf(failed, writeFailureError(file_->failure()));
  }

  // Exactly one of stream_ and file_ is set, by the constructor; the stream is borrowed and has to
  // outlive this object.
  std::ostream* stream_ = nullptr;
  std::optional<atomicFileWriter> file_;
  // 0 as long as nothing has failed.
  int error_ = 0;
};

// Why an export went wrong: the system's reason for the output, else what the drawing lacks.
std::u16string exportFailureReason(const schematic& document, int error) {
  // An error of 0 means that the output did not fail, so the cause is sought in the drawing: no
  // bounds means that it is empty, and otherwise its picture is taken to be too large.
  if (error)
    return systemErrorText(error);
  if (!document.documentBounds(false))
    return loadString(stringNothingToExport);
  return loadString(stringPictureTooLarge);
}

// Always returns 1, so a handler can print the reason and end with the status in one statement.
int exportFailed(const schematic& document, const std::string& path, int error, std::ostream& err) {
  err << printable(
             formatted(stringExportFailed, {pathText(path), exportFailureReason(document, error)}))
      << '\n';
  return 1;
}

// Exports the document through `draw` to the output; the exit status.
template <typename Draw>
int exportTo(const schematic& document, const std::string& path, std::ostream& out,
             std::ostream& err, Draw draw) {
  // The output lives inside the try block, so when memory runs out it is destroyed before the
  // message is printed.
  try {
    outputFile output(path, out);
    // The order matters: nothing is drawn into an output that failed to open, and finish(), which
    // commits the file, is reached only after draw succeeded. When draw fails by itself, error()
    // is still 0 and the message describes the drawing.
    if (!output.failed() && draw(static_cast<byteSink&>(output)) && output.finish())
      return 0;
    return exportFailed(document, path, output.error(), err);
  } catch (const std::bad_alloc&) {
    return exportFailed(document, path, ENOMEM, err);
  }
}

int runSvg(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, 2, {{"--border", true}, {forceOption, false}});
  svgExportOptions options = svgExportOptionsFromSettings(programSettings());
  // The settings' value is the fallback, so an option on the command line overrides it for this
  // run only.
  options.border = settingOption(parsed, "--border", settingSvgBorder, options.border);
  schematic document;
  if (!openSchematic(document, parsed.positional[0]))
    return 1;
  // Asked before exportTo creates its output, so a refusal leaves the target untouched.
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  qtRasterSurface surface;
  return exportTo(document, parsed.positional[1], out, err,
                  [&](byteSink& sink) { return exportSvg(document, sink, options, surface); });
}

using rasterExport = bool (*)(schematic&, byteSink&, const bmpExportOptions&, rasterSurface&);

// bmp and png: the same options, the same rendering, different files.
int runRaster(const std::vector<std::string>& arguments, rasterExport exportPicture,
              std::ostream& out, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, 2,
                                       {{"--scale", true},
                                        {"--border", true},
                                        {"--dpi", true},
                                        {"--remove-selection", false},
                                        {forceOption, false}});
  bmpExportOptions options = bmpExportOptionsFromSettings(programSettings());
  // An index into the four scales and not a percentage: 0 is 50%, 1 is 100%, 2 is 200% and 3 is
  // 400%.
  options.scaleIndex = integerOption(parsed, "--scale", options.scaleIndex, 0, 3);
  options.border = settingOption(parsed, "--border", settingBmpBorder, options.border);
  options.dpi = settingOption(parsed, "--dpi", settingBmpDpi, options.dpi);
  // The option can only switch this on; when the settings already ask for it, the command line has
  // no way to switch it off.
  options.removeSelection =
      options.removeSelection || parsed.options.contains("--remove-selection");
  schematic document;
  if (!openSchematic(document, parsed.positional[0]))
    return 1;
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  qtRasterSurface surface;
  return exportTo(document, parsed.positional[1], out, err,
                  [&](byteSink& sink) { return exportPicture(document, sink, options, surface); });
}

// The PDF writer needs a file it can go back in, so a PDF is never written to standard output.
int runPdf(const std::vector<std::string>& arguments, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, 2,
                                       {{"--border", true},
                                        {"--remove-selection", false},
                                        {"--page", true},
                                        {"--landscape", false},
                                        {"--title-block", false},
                                        {forceOption, false}});
  // Checked ahead of the load, so it counts as a usage error with status 2.
  if (parsed.positional[1] == "-")
    throw usageError{loadString(stringNoStandardOutput)};
  pdfExportOptions options = pdfExportOptionsFromSettings();
  options.border = settingOption(parsed, "--border", settingSvgBorder, options.border);
  options.removeSelection =
      options.removeSelection || parsed.options.contains("--remove-selection");
  // Any one of the three options is enough to ask for a sheet. With none of them options.sheet
  // keeps what the settings gave it.
  if (parsed.options.contains("--page") || parsed.options.contains("--landscape") ||
      parsed.options.contains("--title-block")) {
    // Without --page the sheet keeps its default size, so "--landscape" alone turns that default
    // page on its side.
    pdfSheet sheet;
    if (const auto page = parsed.options.find("--page"); page != parsed.options.end()) {
      if (!pdfPageSizeKnown(*page->second))
        throw notUnderstood("--page " + *page->second);
      sheet.pageSize = *page->second;
    }
    sheet.landscape = parsed.options.contains("--landscape");
    sheet.titleBlock = parsed.options.contains("--title-block");
    options.sheet = sheet;
  }
  schematic document;
  if (!openSchematic(document, parsed.positional[0]))
    return 1;
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  try {
    // exportPdf reports only success or failure, so the reason is read from errno. Clearing it
    // first keeps an old value from being taken for the cause; if it is still 0 afterwards, the
    // message describes the drawing.
    errno = 0;
    if (exportPdf(document, parsed.positional[1], options))
      return 0;
    return exportFailed(document, parsed.positional[1], errno, err);
  } catch (const std::bad_alloc&) {
    return exportFailed(document, parsed.positional[1], ENOMEM, err);
  }
}

// Reads a DXF drawing into the document; false, the reason printed, when it cannot.
bool importDrawing(schematic& document, const std::string& path, std::ostream& err) {
  std::string bytes;
  // The size limit is passed to the reader, so a file beyond it is refused as a failure to open
  // and is not parsed.
  if (const auto failure = readFileBytes(path, bytes, largestDrawingFile)) {
    err << printable(openFailureText(pathText(path), *failure)) << '\n';
    return false;
  }
  try {
    // A DXF import takes its drawing style from the program's settings, so the same input can give
    // different schematics under different settings.
    importDxfBytes(document, bytes, drawingStyleOf(programSettings()));
  } catch (const importFailure&) {
    err << printable(openFailureText(pathText(path), loadString(stringDxfFormatError))) << '\n';
    return false;
  }
  return true;
}

int runDxf(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, 2, {{forceOption, false}});
  const std::string& target = parsed.positional[1];
  schematic document;
  if (!importDrawing(document, parsed.positional[0], err))
    return 1;
  // The file cannot hold every character a drawing may carry; the user is told which become '?'.
  if (const std::u16string lost = charactersLostOnSave(document); !lost.empty())
    err << printable(unstorableCharactersWarning(lost)) << '\n';
  if (target == "-") {
    // Flushed before the stream is tested, since a write error may show only when the buffer is
    // emptied. No replacement check is needed on this path.
    out << saveRecords(document) << std::flush;
    return out ? 0 : 1;
  }
  if (!mayReplace(parsed, target, err))
    return 1;
  if (!saveDocument(document, pathText(target))) {
    // lastWriteFailure describes the most recent write, so it has to be read before anything else
    // is saved.
    const int error = writeFailureError(lastWriteFailure());
    const std::u16string reason = error ? systemErrorText(error) : loadString(stringReasonUnknown);
    err << printable(formatted(stringSaveFailed, {pathText(target), reason})) << '\n';
    return 1;
  }
  return 0;
}

int runInfo(const std::vector<std::string>& arguments, std::ostream& out) {
  const parsedArguments parsed = parse(arguments, 1, {});
  schematic document;
  if (!openSchematic(document, parsed.positional[0]))
    return 1;
  // The bounds take in the labels, laid out as the editor's first paint at 100% lays them out.
  qtRasterSurface scratch;
  // Must come before documentBounds below, which would otherwise measure labels that have not been
  // laid out.
  layOutLabelsOnScratch(document, scratch);
  std::map<char, std::size_t> counts;
  for (const auto& p : document.primitives)
    ++counts[p->kind];
  // Objects of a kind not listed below still count in this total, so the lines need not add up to
  // it. Indexing the map gives 0 for a kind that does not occur.
  out << "objects: " << document.primitives.size() << '\n'
      << "lines: " << counts['l'] << '\n'
      << "pins: " << counts['p'] << '\n'
      << "wires: " << counts['w'] << '\n'
      << "circles: " << counts['c'] << '\n'
      << "areas: " << counts['a'] << '\n'
      << "texts: " << counts['t'] << '\n'
      << "junctions: " << document.junctions.size() << '\n';
  if (const auto b = document.documentBounds(false))
    out << "bounds: " << b->left << ' ' << b->top << ' ' << b->right << ' ' << b->bottom << '\n';
  else
    out << "bounds: none\n";
  return 0;
}

// The rules check: one finding per line with its place; 1 with findings, 0 without, 2 when the
// drawing cannot be read.
int runErc(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, 1, {});
  schematic document;
  // 2 here and not 1, because 1 already means that the check found something.
  if (!openSchematic(document, parsed.positional[0]))
    return 2;
  const std::vector<finding> findings = checkRules(document);
  for (const finding& f : findings)
    out << printable(findingText(f, true)) << '\n';
  (void)err;
  return findings.empty() ? 0 : 1;
}

// bom and netlist: a text made from the drawing, written to the output.
int runCircuitFile(const std::string& command, const std::vector<std::string>& arguments,
                   std::ostream& out, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, 2, {{forceOption, false}});
  schematic document;
  if (!openSchematic(document, parsed.positional[0]))
    return 1;
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  // The whole text is made before the output is opened, so a failure while making it cannot touch
  // the target. Any command other than "bom" yields a netlist, so the caller must pass only these
  // two.
  const std::string text = command == "bom" ? partsListCsv(document)
                                            : writeNetlist(document, document.title(),
                                                           programModelLibrary())
                                                  .text;
  try {
    outputFile output(parsed.positional[1], out);
    // Unlike a drawing, a finished text can fail only in the output, so error() is not 0 in the
    // message below.
    if (!output.failed() && output.write(text) && output.finish())
      return 0;
    return exportFailed(document, parsed.positional[1], output.error(), err);
  } catch (const std::bad_alloc&) {
    return exportFailed(document, parsed.positional[1], ENOMEM, err);
  }
}


// A figure of the simulate command: a decimal number, then a metric prefix (f p n u µ m k M G,
// or meg), then the unit s or Hz, each optional. None for anything else.
std::optional<double> figure(std::string text) {
  // The unit goes first, then the prefix: "10ms" becomes "10m", then "10" with a factor of 1e-3,
  // giving 0.01. In the same way "5kHz" gives 5000. The size test keeps a bare "s" from becoming
  // an empty text.
  for (const char* unit : {"Hz", "hz", "HZ", "s"})
    if (text.ends_with(unit) && text.size() > std::string(unit).size()) {
      text.resize(text.size() - std::string(unit).size());
      break;
    }
  double scale = 1;
  // Case decides between m, a thousandth, and M, a million. The micro sign is matched as its two
  // UTF-8 bytes.
  static const std::pair<const char*, double> prefixes[] = {
      {"meg", 1e6}, {"\xC2\xB5", 1e-6}, {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6},
      {"m", 1e-3},  {"k", 1e3},          {"K", 1e3},   {"M", 1e6},   {"G", 1e9}};
  for (const auto& [prefix, factor] : prefixes)
    if (text.ends_with(prefix) && text.size() > std::string(prefix).size()) {
      text.resize(text.size() - std::string(prefix).size());
      scale = factor;
      break;
    }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Something must be left, and all of it must be number. The finite test refuses "infinity",
  // which from_chars accepts, and products beyond the range of a double, such as "1e308k".
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      !std::isfinite(number * scale))
    return std::nullopt;
  return number * scale;
}

// Empty items are kept: "a,,b" gives three items, and an empty text gives one empty item, so the
// result is never an empty list. For figures this means that a stray comma is refused, since
// figure() rejects an empty text.
std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos)
      return items;
    start = comma + 1;
  }
}

// The analysis the options ask for: exactly one of --op, --tran and --ac, its figures valid.
analysisRequest analysisOf(const parsedArguments& parsed) {
  // Counts how many of the three were given; none is refused just like two.
  const int asked = static_cast<int>(parsed.options.contains("--op")) +
                    static_cast<int>(parsed.options.contains("--tran")) +
                    static_cast<int>(parsed.options.contains("--ac"));
  if (asked != 1)
    throw usageError{loadString(stringSimulationBadRequest)};
  analysisRequest request;
  // Reads an option's list and checks how many numbers it has. The option must be present and take
  // a value. Errors quote the whole option, not just the item that failed.
  const auto figures = [&](const std::string& option, std::size_t least, std::size_t most) {
    const std::string& text = *parsed.options.at(option);
    std::vector<double> numbers;
    for (const std::string& item : commaList(text)) {
      const auto number = figure(item);
      if (!number)
        throw notUnderstood(option + " " + text);
      numbers.push_back(*number);
    }
    if (numbers.size() < least || numbers.size() > most)
      throw notUnderstood(option + " " + text);
    return numbers;
  };
  if (parsed.options.contains("--tran")) {
    const auto numbers = figures("--tran", 1, 2);
    request.kind = analysisKind::transient;
    request.stopTime = numbers[0];
    // "--tran 10m,1u" gives a stop time of 0.01 and a step of 1e-6. A step of 0 stands for one
    // that was not given.
    request.timeStep = numbers.size() > 1 ? numbers[1] : 0;
  } else if (parsed.options.contains("--ac")) {
    const auto numbers = figures("--ac", 3, 3);
    request.kind = analysisKind::acSweep;
    request.startFrequency = numbers[0];
    request.stopFrequency = numbers[1];
    // Checked before the conversion below, because converting a double that does not fit an int is
    // undefined. "20" and "10k" pass, "2.5" and "0" do not.
    if (numbers[2] != std::floor(numbers[2]) || numbers[2] < 1 || numbers[2] > 10000)
      throw notUnderstood("--ac " + *parsed.options.at("--ac"));
    request.pointsPerDecade = static_cast<int>(numbers[2]);
  }
  // The checks above look at single figures; this one judges the request as a whole.
  if (!requestValid(request))
    throw usageError{loadString(stringSimulationBadRequest)};
  return request;
}

std::u16string widenedUtf8(const std::string& text) { return pathText(text); }

// simulate: runs the analysis; prints an operating point, writes the traces as CSV.
int runSimulate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const parsedArguments parsed =
      parse(arguments, 1,
            {{"--op", false},  {"--tran", true},      {"--ac", true},     {"--nets", true},
             {"--csv", true},  {"--time-limit", true}, {forceOption, false}});
  const analysisRequest request = analysisOf(parsed);
  // integerOption does not check its fallback, so the setting is fetched through
  // numberWithinRange.
  const int seconds = settingOption(parsed, "--time-limit", settingSimulationSeconds,
                                    programSettings().numberWithinRange(settingSimulationSeconds));
  std::vector<std::u16string> names;
  if (const auto nets = parsed.options.find("--nets"); nets != parsed.options.end())
    for (const std::string& name : commaList(*nets->second))
      names.push_back(widenedUtf8(name));
  const auto csv = parsed.options.find("--csv");
  // Asked before the simulation starts, so a long run is not thrown away because its CSV may not
  // be written.
  if (csv != parsed.options.end() && !mayReplace(parsed, *csv->second, err))
    return 1;
  schematic document;
  if (!openSchematic(document, parsed.positional[0]))
    return 1;
  auto run = runSimulation(document, document.title(), request, std::chrono::seconds(seconds));
  // The run yields either a message, which means failure, or a result. The findings of the rules
  // check follow the message because a fault in the circuit may explain it.
  if (const auto* message = std::get_if<std::u16string>(&run)) {
    err << printable(*message) << '\n';
    for (const finding& f : checkRules(document))
      err << printable(findingText(f, true)) << '\n';
    return 1;
  }
  const simulationResult& result = std::get<simulationResult>(run);
  // All names are checked before anything is printed, so an unknown one leaves no partial output.
  // It counts as a usage error, with status 2, although the simulation itself succeeded.
  for (const std::u16string& name : names)
    if (!findTrace(result, name))
      throw usageError{formatString(stringSimulationNoTrace, name)};
  if (names.empty())
    for (const simulationTrace& trace : result.traces)
      if (!trace.current || request.kind == analysisKind::operatingPoint)
        names.push_back(trace.current ? u"I(" + trace.name + u")" : trace.name);
  if (request.kind == analysisKind::operatingPoint) {
    for (const std::u16string& name : names) {
      // Not tested for null: each name was either found above or made from a trace of this same
      // result.
      const simulationTrace* trace = findTrace(result, name);
      const std::u16string shown = trace->current ? u"I(" + trace->name + u")" : trace->name;
      out << utf8Of(shown) << '\t'
          << utf8Of(quantityText(trace->real.empty() ? NAN : trace->real.front(),
                                 trace->current ? u"A" : u"V"))
          << '\n';
    }
    // With --csv an operating point goes on and writes the file as well, after the printed lines.
    if (csv == parsed.options.end())
      return 0;
  }
  const std::string text = simulationCsv(result, names);
  // Only a transient or a sweep gets here without --csv, and its traces then go to standard
  // output.
  const std::string path = csv == parsed.options.end() ? "-" : *csv->second;
  try {
    outputFile output(path, out);
    if (!output.failed() && output.write(text) && output.finish())
      return 0;
    return exportFailed(document, path, output.error(), err);
  } catch (const std::bad_alloc&) {
    return exportFailed(document, path, ENOMEM, err);
  }
}

} // namespace

namespace {

// Whether the arguments after the command ask for its help: "--help" or "-h" before any "--".
bool asksForHelp(const std::vector<std::string>& arguments) {
  // Runs before any parsing, so "svg --help" works without file names. An argument "-h" counts
  // wherever it stands ahead of "--", even where an option's value would be.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--")
      return false;
    if (arguments[i] == "--help" || arguments[i] == "-h")
      return true;
  }
  return false;
}

int runCommand(const std::string& command, const std::vector<std::string>& arguments,
               std::ostream& out, std::ostream& err) {
  // Whatever follows is ignored here, while --version and help refuse surplus arguments.
  if (command == "--help" || command == "-h") {
    out << cliUsage;
    return 0;
  }
  if (command == "--version") {
    if (arguments.size() > 1)
      throw notUnderstood(arguments[1]);
    out << cliVersion;
    return 0;
  }
  if (command == "help") {
    if (arguments.size() > 2)
      throw notUnderstood(arguments[2]);
    // Tested first because cliCommandUsage would answer an unknown name with the whole usage and
    // status 0.
    if (arguments.size() == 2 && !findCommand(arguments[1]))
      throw notUnderstood(arguments[1]);
    out << (arguments.size() == 2 ? cliCommandUsage(arguments[1]) : cliUsage);
    return 0;
  }
  // The command must be known, so "foo --help" falls through to the end and is refused as not
  // understood.
  if (findCommand(command) && asksForHelp(arguments)) {
    out << cliCommandUsage(command);
    return 0;
  }
  if (command == "svg")
    return runSvg(arguments, out, err);
  if (command == "bmp")
    return runRaster(arguments, exportBmp, out, err);
  if (command == "png")
    return runRaster(arguments, exportPng, out, err);
  if (command == "pdf")
    return runPdf(arguments, err);
  if (command == "dxf")
    return runDxf(arguments, out, err);
  if (command == "info")
    return runInfo(arguments, out);
  if (command == "erc")
    return runErc(arguments, out, err);
  if (command == "bom" || command == "netlist")
    return runCircuitFile(command, arguments, out, err);
  if (command == "simulate")
    return runSimulate(arguments, out, err);
  // With no command at all the error carries no message, and runCli prints just the usage.
  throw command.empty() ? usageError{} : notUnderstood(command);
}

} // namespace

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // Declared outside the try block, so the service stays in place while the handlers below print
  // and is put back only on return.
  errorStreamMessages messages(err);
  // An empty argument list becomes an empty command, which matches no branch and ends in the usage
  // with status 2.
  const std::string command = arguments.empty() ? "" : arguments.front();
  try {
    return runCommand(command, arguments, out, err);
  } catch (const usageError& error) {
    if (!error.message.empty())
      err << printable(error.message) << "\n\n";
    // A known command's own usage; the whole usage when the command itself was not understood.
    err << cliCommandUsage(command);
    return 2;
  } catch (const std::bad_alloc&) {
    // Memory ran out outside an export or an open, which say so themselves.
    err << printable(systemErrorText(ENOMEM)) << '\n';
    return 1;
  }
}
