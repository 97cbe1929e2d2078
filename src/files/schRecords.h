#pragma once

#include <string>

class graphPrimitive;

// Appends p's record of the native .SCH file to out: its kind letter, its numbers each after a
// ';', and for segments and texts a ':' and the label line. Every record ends with a line feed.
// The loader in nativeFile.cpp reads these records back.
void appendSchRecord(std::string& out, const graphPrimitive& p);
