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
  for (const std::u16string_view placeholder : {u"%s", u"%u"})
    if (const auto at = text.find(placeholder); at != std::u16string::npos)
      return text.replace(at, placeholder.size(), argument);
  return text;
}

const menuResource* loadMenu(std::uint32_t id) {
  const auto& menus = tableInUse().menus;
  const auto found = menus.find(id);
  return found == menus.end() ? nullptr : &found->second;
}
