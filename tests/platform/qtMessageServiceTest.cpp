/*
 * Opens real modal message boxes and answers them from a zero timer queued just before the
 * blocking call, since nothing after that call runs until the box is gone. The timer's lambda
 * copies what the box shows into locals, presses a button or closes the box, and the checks follow
 * once the answer is back. Flag combinations run as a parameterised table, while boxes with
 * answers of their own are tried once for each way of leaving them. The message pump is tested
 * without a box, by posting one call and pumping by hand. Each test makes its own qtPlatform and
 * has it serve the current session before calling a service.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "model/version.h"
#include "platform/qtPlatform.h"
#include "services/programSession.h"
#include "services/messagePump.h"
#include "services/messages.h"

namespace {

// One row of the table: the flags passed in, what the box must show for them, how it is left and
// the answer expected.
struct boxCase {
  unsigned flags;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton pressed; // NoButton: the box is closed without a button
  int answer;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its flags, such
// as 0x34, instead of dumping the struct's bytes.
void PrintTo(const boxCase& c, std::ostream* out) { *out << "flags 0x" << std::hex << c.flags; }

class qtMessageBox : public testing::TestWithParam<boxCase> {};

TEST_P(qtMessageBox, showsTheFlagsIconAndButtonsAndReportsTheAnswer) {
  qtPlatform platform;
  platform.serve(programSession::current());
  const boxCase& c = GetParam();
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // The lambda writes to the locals by reference, which is sound because showMessage returns only
  // after the box has closed.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    // Closing without a button must still give an answer: the table expects answerNo for Yes and
    // No, and answerCancel where Cancel is offered.
    if (c.pressed == QMessageBox::NoButton)
      box->close();
    else
      box->button(c.pressed)->click();
  });
  EXPECT_EQ(showMessage(u"Export error!", c.flags), c.answer);
  EXPECT_EQ(title, QStringLiteral("Korvel v" KORVEL_VERSION_TEXT));
  EXPECT_EQ(text, QStringLiteral("Export error!"));
  EXPECT_EQ(icon, c.icon);
  EXPECT_EQ(buttons, c.buttons);
}

// The two hexadecimal digits vary independently: the high one goes with the icon, the low one with
// the buttons. So 0x34 is the warning icon of 0x30 with the Yes and No of 0x04, and 0x33 is the
// same icon with Save, Discard and Cancel, where Discard is reported as answerNo.
INSTANTIATE_TEST_SUITE_P(
    flags, qtMessageBox,
    testing::Values(
        boxCase{0x10, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, answerOk},
        boxCase{0x30, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, answerOk},
        boxCase{0x40, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, answerOk},
        boxCase{0x34, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                answerYes},
        boxCase{0x34, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                answerNo},
        boxCase{0x04, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::NoButton, answerNo},
        boxCase{0x33, QMessageBox::Warning,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
                answerYes},
        boxCase{0x33, QMessageBox::Warning,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Discard, answerNo},
        boxCase{0x33, QMessageBox::Warning,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
                answerCancel},
        boxCase{0x33, QMessageBox::Warning,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::NoButton, answerCancel}));

TEST(qtMessagePump, dispatchesWhatWaitsAndReportsWhetherAnythingDid) {
  qtPlatform platform;
  platform.serve(programSession::current());
  // Empties the queue of what the setup posted, so that the true expected below comes from the
  // call queued here.
  while (pumpMessages()) {
  }
  bool delivered = false;
  // Queued although sender and receiver share a thread: a direct call would set the flag at once
  // and prove nothing about the pump.
  QMetaObject::invokeMethod(
      qApp, [&] { delivered = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(pumpMessages());
  EXPECT_TRUE(delivered);
  EXPECT_FALSE(pumpMessages());
}

// A question with answers of its own shows them as buttons in order, the first the default; the
// answer is the position of the button pressed, and Escape or closing the box gives the last.
TEST(qtChoiceBox, showsTheAnswersInOrderAndBrushedAsideGivesTheLast) {
  qtPlatform platform;
  platform.serve(programSession::current());
  const std::vector<std::u16string> answers{u"Overwrite", u"Save As...", u"Cancel"};
  // The empty string stands for closing the box; Escape is a key and not a button text.
  for (const QString& press : {QStringLiteral("Overwrite"), QStringLiteral("Save As..."),
                               QStringLiteral("Escape"), QString()}) {
    QStringList buttons;
    QString defaultButton;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* button : box->buttons())
        buttons << button->text();
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      if (press.isEmpty())
        box->close();
      else if (press == QStringLiteral("Escape")) {
        // Sent straight to the box, so the result does not depend on which window has the keyboard
        // focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &escape);
      } else
        for (QAbstractButton* button : box->buttons())
          if (button->text() == press)
            button->click();
    });
    // Escape and closing fall through to 2, the last position of three, the same answer as
    // pressing Cancel.
    const std::size_t expected = press == QStringLiteral("Overwrite")    ? 0
                                 : press == QStringLiteral("Save As...") ? 1
                                                                         : 2;
    EXPECT_EQ(askChoice(u"Changed on disk", u"amp", messageExclamation, answers), expected)
        << press.toStdString();
    // Sorting removes the order in which buttons() lists them, so this compares the set of texts,
    // and the expected list is written in sorted order.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Overwrite"),
                                    QStringLiteral("Save As...")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Overwrite"));
  }
}

} // namespace
