#include "qtMessageService.h"

#include "model/pathText.h"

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

QMessageBox::StandardButtons buttonsOf(unsigned flags) {
  switch (flags & messageButtonsMask) {
  case messageYesNo:
    return QMessageBox::Yes | QMessageBox::No;
  case messageSaveDiscardCancel:
    return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  default:
    return QMessageBox::Ok;
  }
}

} // namespace

// Closing a Yes/No question without an answer counts as No; closing the Save, Discard and Cancel
// question (or Escape) cancels, so that nothing is lost by accident.
int qtMessageService::show(const std::u16string& text, const std::u16string& caption,
                           unsigned flags) {
  // A path's bytes that are not UTF-8 show as U+FFFD.
  QMessageBox box(iconOf(flags), QString::fromStdU16String(caption),
                  QString::fromStdU16String(displayedPathText(text)), buttonsOf(flags),
                  QApplication::activeWindow());
  switch (box.exec()) {
  case QMessageBox::Ok:
    return answerOk;
  case QMessageBox::Yes:
  case QMessageBox::Save:
    return answerYes;
  case QMessageBox::Discard:
    return answerNo;
  case QMessageBox::Cancel:
    return answerCancel;
  default:
    return (flags & messageButtonsMask) == messageSaveDiscardCancel ? answerCancel
           : (flags & messageButtonsMask) == messageYesNo           ? answerNo
                                                                    : answerOk;
  }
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
