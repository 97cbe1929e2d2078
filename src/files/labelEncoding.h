#pragma once

#include <string>
#include <string_view>

// The 8-bit form labels take in the native file: each character as its Windows-1251 byte, and
// '?' for a character the code page lacks. One byte per UTF-16 character; every byte reads back
// as its Windows-1251 character.
std::string encodeLabel(std::u16string_view text);
// Appends the encoded text to out.
void appendEncodedLabel(std::string& out, std::u16string_view text);
std::u16string decodeLabel(std::string_view bytes);

// The characters of text that the label encoding cannot keep, each once, in order of appearance.
std::u16string unstorableCharacters(std::u16string_view text);
