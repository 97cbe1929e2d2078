#pragma once

#include <vector>

#include "gpText.h"

// Numbers the texts of each series, in list order. A text with a '?' whose string no earlier
// series' prefix begins starts a series with the prefix up to its '?'. Every text from the start
// of a series onwards that begins with its prefix counts in that series; the number it shows is
// its count in the latest series that counts it. Texts whose number changes are laid out anew.
//
// Started prefixes are kept in a trie, so each text is matched against all of them in one walk
// along its own string, and a drawing with many distinct series stays fast.
void numberTextSeries(const std::vector<gpText*>& texts);
