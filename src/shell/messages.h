#pragma once

#include <string>

// Flags of a message box: one icon, optionally with Yes and No instead of OK.
constexpr unsigned messageYesNo = 0x04;
constexpr unsigned messageError = 0x10;
constexpr unsigned messageExclamation = 0x30;
constexpr unsigned messageInformation = 0x40;

// The buttons a message box answers with.
constexpr int answerOk = 1;
constexpr int answerYes = 6;
constexpr int answerNo = 7;

// Shows message boxes. The platform shows real ones; tests answer from a script.
class messageService {
public:
  virtual ~messageService() = default;
  // Shows text under caption with the icon and buttons that flags name; returns the answer.
  virtual int show(const std::u16string& text, const std::u16string& caption, unsigned flags) = 0;
};

// The service every message goes through; the caller keeps it alive. Without one no message is
// shown and every answer is 0.
void setMessageService(messageService* service);

// A message box with the program's title as its caption.
int showMessage(const std::u16string& text, unsigned flags);
int showMessageWithCaption(const std::u16string& text, const std::u16string& caption,
                           unsigned flags);
