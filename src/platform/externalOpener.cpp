/*
 * Hands an address to the installed opener if there is one, else to the desktop; the opener is
 * borrowed and never deleted here.
 */
#include "externalOpener.h"

#include <QDesktopServices>
#include <utility>

namespace {

externalOpener*& installed() {
  static externalOpener* current = nullptr;
  return current;
}

} // namespace

bool openExternally(const QUrl& address) {
  return installed() ? installed()->open(address) : QDesktopServices::openUrl(address);
}

externalOpener* setExternalOpener(externalOpener* opener) {
  return std::exchange(installed(), opener);
}
