/*
 * Groups the parts of the read circuit into rows by prefix and value, then writes the rows as CSV.
 * Designators are sorted within each row first, because the rows themselves are then ordered by
 * their first designator. Both text columns pass through the formula guard before the CSV
 * encoding.
 */
#include "partsList.h"

#include <algorithm>
#include <map>

#include "circuit.h"
#include "textOut.h"

namespace {

// Natural order of designators: by prefix, then by number, then as text.
bool naturallyBefore(const std::u16string& a, const std::u16string& b) {
  // Numbers lose their leading zeros and compare by length, then by digits, so no conversion can
  // overflow: R3 has length 1 and R10 length 2, which puts R3 first. An all-zero number becomes
  // empty.
  const auto split = [](const std::u16string& d) {
    std::size_t letters = 0;
    while (letters < d.size() && !(d[letters] >= u'0' && d[letters] <= u'9'))
      ++letters;
    std::size_t digits = letters;
    while (digits < d.size() && d[digits] >= u'0' && d[digits] <= u'9')
      ++digits;
    std::u16string number = d.substr(letters, digits - letters);
    number.erase(0, std::min(number.find_first_not_of(u'0'), number.size()));
    return std::tuple(d.substr(0, letters), number.size(), number, d.substr(digits));
  };
  return split(a) < split(b);
}

std::string safeField(const std::u16string& text) {
  std::string field = utf8Of(text);
  if (!field.empty() && std::string("=+-@").find(field.front()) != std::string::npos)
    field.insert(0, "'");
  return csvField(field);
}

} // namespace

std::string partsListCsv(const schematic& document) {
  const circuit c = readCircuit(document);
  std::map<std::pair<std::u16string, std::u16string>, std::vector<std::u16string>> rows;
  for (const circuitPart& part : c.parts)
    rows[{part.prefix, part.value}].push_back(part.designator);
  // Each row came into being with a push_back, so its list is never empty and front() in the sort
  // below is valid.
  std::vector<std::pair<std::vector<std::u16string>, std::u16string>> ordered;
  for (auto& [key, designators] : rows) {
    std::sort(designators.begin(), designators.end(), naturallyBefore);
    ordered.emplace_back(std::move(designators), key.second);
  }
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return naturallyBefore(a.first.front(), b.first.front());
  });
  std::string csv = "Quantity,Designators,Value\r\n";
  for (const auto& [designators, value] : ordered) {
    std::u16string joined;
    for (const std::u16string& d : designators)
      joined += (joined.empty() ? u"" : u", ") + d;
    csv += std::to_string(designators.size()) + "," + safeField(joined) + "," + safeField(value) +
           "\r\n";
  }
  return csv;
}
