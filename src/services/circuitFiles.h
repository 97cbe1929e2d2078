#pragma once

#include <string>

#include "circuit/netlist.h"
#include "circuit/rulesCheck.h"

// The model library beside the program (models/models.lib) with its path for the netlist's
// .include; empty when it is missing or cannot be read.
modelLibrary programModelLibrary();

// A finding of the rules check in the user's language, with its place in drawing units after it
// when withPlace is set.
std::u16string findingText(const finding& f, bool withPlace);
