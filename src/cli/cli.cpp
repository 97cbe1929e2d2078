#include "cli.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>

#include "files/atomicFile.h"
#include "files/bmpExport.h"
#include "files/dxfImport.h"
#include "files/fileStatus.h"
#include "files/labelLayout.h"
#include "files/nativeFile.h"
#include "files/pngExport.h"
#include "files/svgExport.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "model/settingsTable.h"
#include "model/stringIds.h"
#include "platform/pdfExport.h"
#include "platform/qtRasterSurface.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/resources.h"
#include "services/writeFailureText.h"

const char* const cliUsage =
    "Usage: dravik-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  svg IN.sch OUT.svg [--border N]\n"
    "      Export a schematic as an SVG drawing, N px of margin on every side (0 to 100).\n"
    "  bmp IN.sch OUT.bmp [--scale 0|1|2|3] [--border N] [--dpi N] [--remove-selection]\n"
    "      Export a schematic as a 24-bit BMP picture at 50%, 100%, 200% or 400%, N pixels of\n"
    "      margin (0 to 100) and N dots per inch written into the file; --remove-selection\n"
    "      leaves the selection marks out.\n"
    "  png IN.sch OUT.png [--scale 0|1|2|3] [--border N] [--dpi N] [--remove-selection]\n"
    "      Export a schematic as a PNG picture, with the options of bmp; the width is not\n"
    "      rounded up.\n"
    "  pdf IN.sch OUT.pdf [--border N] [--remove-selection]\n"
    "      Export a schematic as a one-page PDF drawing, one unit to 1/96 inch, with N units\n"
    "      of margin on every side (0 to 100); --remove-selection leaves the selection marks out.\n"
    "  dxf IN.dxf OUT.sch\n"
    "      Import the lines and texts of a DXF drawing and save them as a schematic.\n"
    "  info IN.sch\n"
    "      Print how many objects of each kind the schematic has, its junctions and its bounds.\n"
    "\n"
    "Every command that writes a file also takes --force, without which it refuses to replace\n"
    "a read-only file.\n"
    "Options the command line leaves out take the values of the program's settings.\n"
    "Exit status: 0 on success (nothing is printed), 1 when the command fails (the reason is\n"
    "printed on standard error), 2 when the command line is not understood.\n";

namespace {

class usageError {};

// Messages go to the error stream while a command runs; only errors are printed, since a warning
// (a read-only input, say) concerns the editor, not a conversion. The service in place before is
// put back afterwards.
class errorStreamMessages : public messageService {
public:
  explicit errorStreamMessages(std::ostream& err) : err_(err), previous_(setMessageService(this)) {}
  ~errorStreamMessages() override { setMessageService(previous_); }
  errorStreamMessages(const errorStreamMessages&) = delete;
  errorStreamMessages& operator=(const errorStreamMessages&) = delete;

  int show(const std::u16string& text, const std::u16string&, unsigned flags) override {
    if ((flags & messageIconMask) == messageError) {
      err_ << QString::fromStdU16String(text).toStdString() << '\n';
      ++errorsShown;
    }
    return answerOk;
  }

  int errorsShown = 0;

private:
  std::ostream& err_;
  messageService* previous_;
};

std::string utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toStdString();
}

// The error text of a string-table entry with its one "%s" filled in.
std::string formatted(std::uint32_t id, const std::string& argument) {
  std::string text = utf8(loadString(id));
  if (const auto at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, argument);
  return text;
}

// Every command that writes takes it: a read-only output file is replaced only when it is given.
const std::string forceOption = "--force";

// The command's arguments: the positional ones in order, and the options by name.
struct parsedArguments {
  std::vector<std::string> positional;
  std::map<std::string, std::optional<std::string>> options;
};

parsedArguments parse(const std::vector<std::string>& arguments,
                      const std::map<std::string, bool>& known /* name -> takes a value */) {
  parsedArguments parsed;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (!a.starts_with("--")) {
      parsed.positional.push_back(a);
      continue;
    }
    const auto option = known.find(a);
    if (option == known.end() || parsed.options.contains(a))
      throw usageError{};
    if (option->second && i + 1 >= arguments.size())
      throw usageError{};
    parsed.options[a] = option->second ? std::optional(arguments[++i]) : std::nullopt;
  }
  return parsed;
}

// Refuses, on the error stream, an output file that exists and may not be written, unless
// --force was given; the replaced file keeps its permissions either way.
bool mayReplace(const parsedArguments& parsed, const std::string& output, std::ostream& err) {
  if (parsed.options.contains(forceOption) || !isReadOnlyFile(output))
    return true;
  err << formatted(stringForceNeeded, output) << '\n';
  return false;
}

int integerOption(const parsedArguments& parsed, const std::string& name, int fallback, int low,
                  int high) {
  const auto found = parsed.options.find(name);
  if (found == parsed.options.end())
    return fallback;
  const std::string& text = *found->second;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    throw usageError{};
  return value;
}

// An option that stands for a number setting, within the setting's range.
int settingOption(const parsedArguments& parsed, const std::string& name, std::uint32_t setting,
                  int fallback) {
  const settingDescriptor& range = *findSetting(setting);
  return integerOption(parsed, name, fallback, range.minimum, range.maximum);
}

// Opens a schematic; a failure is reported on the error stream once.
bool openSchematic(schematic& document, const std::string& path, errorStreamMessages& messages,
                   std::ostream& err) {
  const int errorsBefore = messages.errorsShown;
  if (!openDocument(document, pathText(path))) {
    // A file that is not a schematic has been reported already; one that cannot be read not.
    if (messages.errorsShown == errorsBefore)
      err << formatted(stringErrorOpening, path) << '\n';
    return false;
  }
  return true;
}

int exportFailed(std::ostream& err) {
  err << utf8(loadString(stringExportError)) << '\n';
  return 1;
}

int runSvg(const std::vector<std::string>& arguments, errorStreamMessages& messages,
           std::ostream& err) {
  const parsedArguments parsed = parse(arguments, {{"--border", true}, {forceOption, false}});
  if (parsed.positional.size() != 2)
    throw usageError{};
  svgExportOptions options = svgExportOptionsFromSettings();
  options.border = settingOption(parsed, "--border", settingSvgBorder, options.border);
  schematic document;
  if (!openSchematic(document, parsed.positional[0], messages, err))
    return 1;
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  qtRasterSurface surface;
  return exportSvg(document, parsed.positional[1], options, surface) ? 0 : exportFailed(err);
}

using rasterExport = bool (*)(schematic&, const std::filesystem::path&, const bmpExportOptions&,
                              rasterSurface&);

// bmp and png: the same options, the same rendering, different files.
int runRaster(const std::vector<std::string>& arguments, rasterExport exportTo,
              errorStreamMessages& messages, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, {{"--scale", true},
                                                   {"--border", true},
                                                   {"--dpi", true},
                                                   {"--remove-selection", false},
                                                   {forceOption, false}});
  if (parsed.positional.size() != 2)
    throw usageError{};
  bmpExportOptions options = bmpExportOptionsFromSettings();
  options.scaleIndex = integerOption(parsed, "--scale", options.scaleIndex, 0, 3);
  options.border = settingOption(parsed, "--border", settingBmpBorder, options.border);
  options.dpi = settingOption(parsed, "--dpi", settingBmpDpi, options.dpi);
  options.removeSelection =
      options.removeSelection || parsed.options.contains("--remove-selection");
  schematic document;
  if (!openSchematic(document, parsed.positional[0], messages, err))
    return 1;
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  qtRasterSurface surface;
  return exportTo(document, parsed.positional[1], options, surface) ? 0 : exportFailed(err);
}

int runPdf(const std::vector<std::string>& arguments, errorStreamMessages& messages,
           std::ostream& err) {
  const parsedArguments parsed =
      parse(arguments, {{"--border", true}, {"--remove-selection", false}, {forceOption, false}});
  if (parsed.positional.size() != 2)
    throw usageError{};
  pdfExportOptions options = pdfExportOptionsFromSettings();
  options.border = settingOption(parsed, "--border", settingSvgBorder, options.border);
  options.removeSelection =
      options.removeSelection || parsed.options.contains("--remove-selection");
  schematic document;
  if (!openSchematic(document, parsed.positional[0], messages, err))
    return 1;
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  return exportPdf(document, parsed.positional[1], options) ? 0 : exportFailed(err);
}

// The two texts a failed import shows; they are the same in every language.
const char* dxfFailureText(int code) {
  return code == dxfCannotRead ? "Error opening file" : "Erron file format";
}

int runDxf(const std::vector<std::string>& arguments, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, {{forceOption, false}});
  if (parsed.positional.size() != 2)
    throw usageError{};
  schematic document;
  try {
    importDxf(document, parsed.positional[0]);
  } catch (const importFailure& failure) {
    err << dxfFailureText(failure.code) << '\n';
    return 1;
  }
  if (!mayReplace(parsed, parsed.positional[1], err))
    return 1;
  // The file cannot hold every character a drawing may carry; the user is told which become '?'.
  if (const std::u16string lost = charactersLostOnSave(document); !lost.empty())
    err << utf8(unstorableCharactersWarning(lost)) << '\n';
  if (!saveDocument(document, pathText(parsed.positional[1]))) {
    err << utf8(loadString(stringErrorSaving)) << '\n'
        << utf8(writeFailureText(lastWriteFailure())) << '\n';
    return 1;
  }
  return 0;
}

int runInfo(const std::vector<std::string>& arguments, errorStreamMessages& messages,
            std::ostream& out, std::ostream& err) {
  const parsedArguments parsed = parse(arguments, {});
  if (parsed.positional.size() != 1)
    throw usageError{};
  schematic document;
  if (!openSchematic(document, parsed.positional[0], messages, err))
    return 1;
  // The bounds take in the labels, laid out as the editor's first paint at 100% lays them out.
  qtRasterSurface scratch;
  layOutLabelsOnScratch(document, scratch);
  std::map<char, std::size_t> counts;
  for (const auto& p : document.primitives)
    ++counts[p->kind];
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

} // namespace

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  errorStreamMessages messages(err);
  const std::string command = arguments.empty() ? "" : arguments.front();
  try {
    if (command == "--help" || command == "-h" || command == "help") {
      out << cliUsage;
      return 0;
    }
    if (command == "svg")
      return runSvg(arguments, messages, err);
    if (command == "bmp")
      return runRaster(arguments, exportBmp, messages, err);
    if (command == "png")
      return runRaster(arguments, exportPng, messages, err);
    if (command == "pdf")
      return runPdf(arguments, messages, err);
    if (command == "dxf")
      return runDxf(arguments, err);
    if (command == "info")
      return runInfo(arguments, messages, out, err);
    throw usageError{};
  } catch (const usageError&) {
    err << cliUsage;
    return 2;
  }
}
