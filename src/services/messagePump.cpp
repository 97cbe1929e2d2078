/*
 * Keeps the pump in the current session, so a nested session starts without one.
 */
#include "messagePump.h"

#include <utility>

#include "programSession.h"

void setMessagePump(messagePump pump) { programSession::current().pump = std::move(pump); }

bool pumpMessages() {
  const messagePump& pump = programSession::current().pump;
  return pump && pump();
}
