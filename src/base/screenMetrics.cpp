/*
 * Scales lengths by the dots per inch that a replaceable provider reports.
 */
#include "screenMetrics.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

screenCapsProvider& provider() {
  static screenCapsProvider p;
  return p;
}

} // namespace

int mulDivRound(int a, int b, int c) {
  // Rounding the magnitude sends halves away from zero: -3, 144, 96 gives (432 + 48) / 96 = 5, so
  // -5.
  const std::int64_t magnitude = (std::llabs(a) * std::int64_t{b} + c / 2) / c;
  return static_cast<int>(a < 0 ? -magnitude : magnitude);
}

screenCapsProvider setScreenCapsProvider(screenCapsProvider p) {
  return std::exchange(provider(), std::move(p));
}

int screenCaps(int index) { return provider() ? provider()(index) : -1; }

int screenDpi() {
  // The first answer stays, even -1, so a provider set later changes nothing here.
  static const int dpi = screenCaps(capsLogPixelsX);
  return dpi;
}

int scaledToScreen(int logical) {
  const int dpi = screenDpi();
  return dpi > 0 ? mulDivRound(logical, dpi, 96) : logical;
}
