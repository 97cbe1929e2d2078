#include "textNumbering.h"

#include <map>
#include <set>

std::optional<designatorText> readDesignator(std::u16string_view text) {
  std::size_t letters = 0;
  while (letters < text.size() && ((text[letters] >= u'A' && text[letters] <= u'Z') ||
                                   (text[letters] >= u'a' && text[letters] <= u'z')))
    ++letters;
  if (letters == 0 || letters == text.size())
    return std::nullopt;
  designatorText found{std::u16string(text.substr(0, letters)), 0};
  const std::u16string_view rest = text.substr(letters);
  if (rest == u"?")
    return found;
  std::uint64_t number = 0;
  for (char16_t c : rest) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - u'0');
    if (number > 0xFFFFFFFFu)
      return std::nullopt;
  }
  // "R0" holds no number a '?' could take, but it is a designator all the same.
  found.number = static_cast<std::uint32_t>(number);
  return found;
}

void numberTextSeries(const std::vector<gpText*>& texts) {
  struct series {
    std::set<std::uint32_t> fixed; // numbers that fixed designators hold
    std::uint32_t next = 1;        // no number below it is free
  };
  // Only a label whose number changed needs laying out again: a paste into a drawing of
  // thousands of numbered texts renumbers them all, and most keep their numbers.
  const auto show = [](gpText& t, std::uint32_t number) {
    if (t.autoNumber != number) {
      t.autoNumber = number;
      t.textDirty = true;
    }
  };
  std::map<std::u16string, series> byPrefix;
  std::vector<std::pair<gpText*, series*>> unnumbered;
  for (gpText* t : texts) {
    const auto designator = t->text ? readDesignator(*t->text) : std::nullopt;
    if (!designator || designator->number != 0)
      show(*t, 0);
    if (!designator)
      continue;
    series& s = byPrefix[designator->prefix];
    if (designator->number != 0)
      s.fixed.insert(designator->number);
    else
      unnumbered.emplace_back(t, &s);
  }
  for (auto& [t, s] : unnumbered) {
    while (s->fixed.contains(s->next))
      ++s->next;
    show(*t, s->next++);
  }
}
