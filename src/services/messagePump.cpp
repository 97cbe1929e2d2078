#include "messagePump.h"

#include <utility>

namespace {

messagePump& pump() {
  static messagePump current;
  return current;
}

} // namespace

void setMessagePump(messagePump current) { pump() = std::move(current); }

bool pumpMessages() { return pump() && pump()(); }
