#pragma once

#include <string>
#include <string_view>

// Windows-1251, the 8-bit code page the program uses for texts that other programs write or read:
// DXF texts and document descriptions. Every byte has a character; 0x98, which the code page
// leaves undefined, stands for the control character U+0098, as the system's own conversion does.
char16_t windows1251ToUtf16(unsigned char byte);

// One UTF-16 character per byte.
std::u16string decodeWindows1251(std::string_view bytes);
