/*
 * Looks up texts and menus by id in one table, which is chosen afresh on each call, so a language
 * pack set in application() takes effect at the next lookup. The formatters edit a copy of the
 * text and leave the table unchanged.
 */
#include "resources.h"

#include "application.h"

namespace {

const resourceTable& tableInUse() {
  const applicationRecord& app = application();
  return app.languagePack ? *app.languagePack : app.instance;
}

} // namespace

const std::u16string& loadString(std::uint32_t id) {
  static const std::u16string missing = u"???";
  const auto& strings = tableInUse().strings;
  const auto found = strings.find(id);
  return found == strings.end() ? missing : found->second;
}

std::u16string formatString(std::uint32_t id, std::u16string_view argument) {
  std::u16string text = loadString(id);
  // "%s" is tried first and only one occurrence is replaced, so in a text holding both, "%u"
  // stays.
  for (const std::u16string_view placeholder : {u"%s", u"%u"})
    if (const auto at = text.find(placeholder); at != std::u16string::npos)
      return text.replace(at, placeholder.size(), argument);
  return text;
}

std::u16string formatNumbers(std::uint32_t id, std::span<const unsigned> numbers) {
  std::u16string text = loadString(id);
  std::size_t at = 0;
  for (const unsigned number : numbers) {
    at = text.find(u"%u", at);
    if (at == std::u16string::npos)
      break;
    const std::string digits = std::to_string(number);
    text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
    // The search resumes after the inserted digits: "%u/%u" with 12 and 5 becomes "12/%u" with at
    // = 2, then "12/5".
    at += digits.size();
  }
  return text;
}

const menuResource* loadMenu(std::uint32_t id) {
  const auto& menus = tableInUse().menus;
  const auto found = menus.find(id);
  return found == menus.end() ? nullptr : &found->second;
}
