#pragma once

#include <string>

// The label for a newly created pin or text, from the text of the editor's label field: its first
// number (when below 1000) counted up by one and whatever followed the number dropped.
std::u16string nextLabelText(std::u16string field);
