#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/messageFlags.h"

// Shows message boxes. The platform shows real ones; tests answer from a script.
class messageService {
public:
  virtual ~messageService() = default;
  // Shows text under caption with the icon and buttons that flags name; returns the answer.
  virtual int show(const std::u16string& text, const std::u16string& caption, unsigned flags) = 0;
  // Asks a question with answers of its own (button texts), the icon as flags names it; returns
  // the position of the answer chosen. Closing the box gives the last answer, which is the one
  // that changes nothing. A service that cannot ask gives it too.
  virtual std::size_t choose(const std::u16string& text, const std::u16string& caption,
                             unsigned flags, const std::vector<std::u16string>& answers) {
    (void)text, (void)caption, (void)flags;
    return answers.empty() ? 0 : answers.size() - 1;
  }
};

// The service every message of the current program session goes through; the caller keeps it
// alive. Without one no message is shown and every answer is 0. Returns the service it replaces,
// for the caller to put back.
messageService* setMessageService(messageService* service);

// A message box with the program's title as its caption.
int showMessage(const std::u16string& text, unsigned flags);
int showMessageWithCaption(const std::u16string& text, const std::u16string& caption,
                           unsigned flags);

// A question with the answers given, as messageService::choose; without a service, the last.
std::size_t askChoice(const std::u16string& text, const std::u16string& caption, unsigned flags,
                      const std::vector<std::u16string>& answers);
