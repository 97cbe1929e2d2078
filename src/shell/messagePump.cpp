/*
 * Keeps one replaceable pump for the whole program; until one is set, pumpMessages returns false.
 */
#include "messagePump.h"

#include <utility>

namespace {

messagePump& pump() {
  static messagePump current;
  return current;
}

} // namespace

void setMessagePump(messagePump pump_) { pump() = std::move(pump_); }

bool pumpMessages() { return pump() && pump()(); }
