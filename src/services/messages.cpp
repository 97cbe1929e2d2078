/*
 * Routes every message and question through the one service pointer held by the current session,
 * and supplies the default answers when it is null.
 */
#include "messages.h"

#include <utility>

#include "application.h"
#include "programSession.h"

namespace {

// Returns a reference to the session's pointer, so setMessageService can swap it in place.
messageService*& service() { return programSession::current().messages; }

} // namespace

messageService* setMessageService(messageService* current) {
  return std::exchange(service(), current);
}

int showMessage(const std::u16string& text, unsigned flags) {
  return showMessageWithCaption(text, application().windowTitle, flags);
}

int showMessageWithCaption(const std::u16string& text, const std::u16string& caption,
                           unsigned flags) {
  return service() ? service()->show(text, caption, flags) : 0;
}

std::size_t askChoice(const std::u16string& text, const std::u16string& caption, unsigned flags,
                      const std::vector<std::u16string>& answers) {
  if (service())
    return service()->choose(text, caption, flags, answers);
  // With three answers this is 2; an empty list gives 0, which is then no valid position.
  return answers.empty() ? 0 : answers.size() - 1;
}
