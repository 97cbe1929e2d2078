#pragma once

#include <ostream>
#include <string>
#include <vector>

// The command-line companion: exports, DXF conversion and a summary of a schematic, with no
// display. Success exits 0 and prints nothing else; a failure exits 1 with the program's own
// message, with the path and the reason, on the error stream; a command line it does not
// understand exits 2, naming the argument it did not understand before the usage.
// Needs the start-up done (settings, texts) and a Qt application for the drawing device.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const cliUsage;
