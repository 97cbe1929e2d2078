/*
 * Replaces the first run of digits and all after it with its successor: "D7x" gives "D8".
 */
#include "nextLabel.h"

#include <algorithm>

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::u16string nextLabelText(std::u16string text) {
  const auto first = std::find_if(text.begin(), text.end(), isDigit);
  if (first == text.end())
    return text;
  int number = 0;
  // Stops as soon as the value reaches 1000, so a long run of digits cannot overflow the int.
  for (auto it = first; it != text.end() && isDigit(*it) && number < 1000; ++it)
    number = number * 10 + (*it - u'0');
  if (number >= 1000)
    return text;
  text.erase(first, text.end());
  for (char c : std::to_string(number + 1))
    text.push_back(static_cast<char16_t>(c));
  return text;
}
