/*
 * Records each message in shown and takes the replies to questions from the front of answers. The
 * constructor installs the object and keeps the service it displaces, which the destructor puts
 * back, so nested instances must end in reverse order.
 */
#include "scriptedMessages.h"

#include <gtest/gtest.h>

scriptedMessages::scriptedMessages(std::deque<int> script)
    : answers(std::move(script)), previous_(setMessageService(this)) {}

scriptedMessages::~scriptedMessages() { setMessageService(previous_); }

int scriptedMessages::show(const std::u16string& text, const std::u16string& caption,
                           unsigned flags) {
  shown.push_back({text, caption, flags});
  if ((flags & messageButtonsMask) != messageYesNo &&
      (flags & messageButtonsMask) != messageSaveDiscardCancel)
    return answerOk;
  if (answers.empty()) {
    ADD_FAILURE() << "a question was asked that the script does not answer";
    return 0;
  }
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::size_t scriptedMessages::choose(const std::u16string& text, const std::u16string& caption,
                                     unsigned flags, const std::vector<std::u16string>& choices) {
  shown.push_back({text, caption, flags});
  if (answers.empty()) {
    ADD_FAILURE() << "a question was asked that the script does not answer";
    // ADD_FAILURE does not stop the test, so the caller still gets a usable position, the last;
    // choices must not be empty.
    return choices.size() - 1;
  }
  const int answer = answers.front();
  answers.pop_front();
  return static_cast<std::size_t>(answer);
}
