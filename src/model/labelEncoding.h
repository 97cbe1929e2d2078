#pragma once

#include <string>
#include <string_view>

// The 8-bit form labels take in the native file: ASCII as it is, the Cyrillic letters at their
// Windows-1251 positions, and '?' for anything else. One byte per UTF-16 character.
std::string encodeLabel(std::u16string_view text);
void appendEncodedLabel(std::string& out, std::u16string_view text);
std::u16string decodeLabel(std::string_view bytes);
