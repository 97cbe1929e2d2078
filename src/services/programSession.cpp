#include "programSession.h"

#include <cstdio>
#include <cstdlib>

namespace {

programSession* currentSession = nullptr;

} // namespace

programSession::programSession() : previous_(currentSession) { currentSession = this; }

programSession::~programSession() { currentSession = previous_; }

programSession& programSession::current() {
  if (!currentSession) {
    // A program that reaches its settings or messages before making its session is wrong in a
    // way no caller can recover from.
    std::fputs("Korvel: the program's session was used before it was made\n", stderr);
    std::abort();
  }
  return *currentSession;
}
