/*
 * Keeps one shared set of services, built on first use, and routes string lookups and messages
 * through it, with fallbacks for unset callbacks.
 */
#include "programServices.h"

programServices& currentProgramServices() {
  static programServices services;
  return services;
}

std::u16string programString(std::uint32_t id) {
  const auto& lookup = currentProgramServices().loadString;
  return lookup ? lookup(id) : u"???";
}

int programMessage(std::uint32_t stringId, unsigned flags) {
  const auto& show = currentProgramServices().showMessage;
  return show ? show(programString(stringId), flags) : 0;
}
