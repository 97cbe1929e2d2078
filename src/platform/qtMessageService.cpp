#include "qtMessageService.h"

#include "model/pathText.h"

#include <QApplication>
#include <QMessageBox>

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
  // A path's bytes that are not UTF-8 show as U+FFFD.
  QMessageBox box(iconOf(flags), QString::fromStdU16String(caption),
                  QString::fromStdU16String(displayedPathText(text)),
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  QApplication::activeWindow());
  // Closing a question without an answer counts as No.
  const int pressed = box.exec();
  if (!question)
    return answerOk;
  return pressed == QMessageBox::Yes ? answerYes : answerNo;
}
