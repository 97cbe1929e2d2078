#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1251, the 8-bit code page of the labels in the native file, of DXF texts and of
// document descriptions. Every byte has a character; 0x98, which the code page
// leaves undefined, stands for the control character U+0098, as the system's own conversion does.
char16_t windows1251ToUtf16(unsigned char byte);

// One UTF-16 character per byte.
std::u16string decodeWindows1251(std::string_view bytes);

// The byte of a character in the code page; none for a character the code page lacks.
std::optional<unsigned char> utf16ToWindows1251(char16_t character);
