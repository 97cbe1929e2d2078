#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services/messages.h"

// A message service for tests: it records every message and answers questions from a script.
// A message with only an OK button is answered OK without taking from the script; a question the
// script does not answer fails the test. Installs itself for its lifetime.
class scriptedMessages : public messageService {
public:
  scriptedMessages(const scriptedMessages&) = delete;
  scriptedMessages& operator=(const scriptedMessages&) = delete;
  struct shownMessage {
    std::u16string text;
    std::u16string caption;
    unsigned flags = 0;
  };

  explicit scriptedMessages(std::deque<int> answers = {});
  ~scriptedMessages() override;

  int show(const std::u16string& text, const std::u16string& caption, unsigned flags) override;
  // The script's next answer is the position of the answer chosen.
  std::size_t choose(const std::u16string& text, const std::u16string& caption, unsigned flags,
                     const std::vector<std::u16string>& choices) override;

  std::vector<shownMessage> shown;
  std::deque<int> answers;

private:
  messageService* previous_;
};
