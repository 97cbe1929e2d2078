#pragma once

#include <ostream>
#include <string>
#include <vector>

// The command-line companion: exports, DXF conversion and a summary of a schematic, with no
// display. Success exits 0 and prints nothing else; a failure exits 1 with the program's own
// message, with the path and the reason, on the error stream; a command line it does not
// understand exits 2, naming the argument it did not understand before the usage, all on the
// error stream. --help (of the tool or of a command) and --version print on the output stream
// and exit 0.
// Needs the start-up done (settings, texts) and a Qt application for the drawing device.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The whole usage: every command with its options, what "-" and --force do, the exit statuses.
// `dravik-cli --help` prints it.
extern const std::string cliUsage;
// One command's usage with the notes common to all (`dravik-cli COMMAND --help`); the whole
// usage for a name that is no command.
std::string cliCommandUsage(const std::string& command);
// `dravik-cli --version`: the tool's name, the suite's and its version, on one line.
extern const std::string cliVersion;
