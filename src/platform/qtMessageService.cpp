#include "qtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {

QMessageBox::Icon iconOf(unsigned flags) {
  switch (flags & messageIconMask) {
  case messageError:
    return QMessageBox::Critical;
  case messageExclamation:
    return QMessageBox::Warning;
  case messageInformation:
    return QMessageBox::Information;
  default:
    return QMessageBox::NoIcon;
  }
}

} // namespace

int qtMessageService::show(const std::u16string& text, const std::u16string& caption,
                           unsigned flags) {
  const bool question = (flags & messageButtonsMask) == messageYesNo;
  QMessageBox box(iconOf(flags), QString::fromStdU16String(caption),
                  QString::fromStdU16String(text),
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  QApplication::activeWindow());
  // Closing a question without an answer counts as No.
  const int pressed = box.exec();
  if (!question)
    return answerOk;
  return pressed == QMessageBox::Yes ? answerYes : answerNo;
}

// The answers as buttons in the order given, the first the default; Escape gives the last.
std::size_t qtMessageService::choose(const std::u16string& text, const std::u16string& caption,
                                     unsigned flags, const std::vector<std::u16string>& answers) {
  QMessageBox box(iconOf(flags), QString::fromStdU16String(caption),
                  QString::fromStdU16String(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  std::vector<QPushButton*> buttons;
  for (const std::u16string& answer : answers)
    buttons.push_back(box.addButton(QString::fromStdU16String(answer), QMessageBox::ActionRole));
  if (buttons.empty())
    return 0;
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  // Closing the box without a button counts as the last answer, which changes nothing.
  return chosen == buttons.end() ? buttons.size() - 1
                                 : static_cast<std::size_t>(chosen - buttons.begin());
}
