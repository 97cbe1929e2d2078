#pragma once

#include <string>

#include "model/messageFlags.h"

// Shows message boxes. The platform shows real ones; tests answer from a script.
class messageService {
public:
  virtual ~messageService() = default;
  // Shows text under caption with the icon and buttons that flags name; returns the answer.
  virtual int show(const std::u16string& text, const std::u16string& caption, unsigned flags) = 0;
};

// The service every message goes through; the caller keeps it alive. Without one no message is
// shown and every answer is 0. Returns the service it replaces, for the caller to put back.
messageService* setMessageService(messageService* service);

// A message box with the program's title as its caption.
int showMessage(const std::u16string& text, unsigned flags);
int showMessageWithCaption(const std::u16string& text, const std::u16string& caption,
                           unsigned flags);
