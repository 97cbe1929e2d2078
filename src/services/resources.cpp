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

const menuResource* loadMenu(std::uint32_t id) {
  const auto& menus = tableInUse().menus;
  const auto found = menus.find(id);
  return found == menus.end() ? nullptr : &found->second;
}
