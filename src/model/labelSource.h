#pragma once

#include <functional>
#include <string>

// Where new pins and texts take their label from: the toolbar's label field sets this hook to
// report its current text. While no field exists the text is empty.
using labelSourceHook = std::function<std::u16string()>;
void setLabelSource(labelSourceHook source);

// The label for a newly created pin or text: the field's text with its first number (when below
// 1000) counted up by one and whatever followed the number dropped. The field is not changed.
std::u16string nextLabelText();
