// Qt's own dialog texts follow the language of the loaded strings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/programStartup.h"
#include "platform/qtPlatform.h"
#include "services/programSession.h"
#include "platform/resourceTableReader.h"
#include "services/application.h"
#include "services/messages.h"

namespace {

class qtTranslations : public testing::Test {
protected:
  void SetUp() override {
    // SetUp puts the program's English strings in place, so that the pack a test loads is what
    // changes the language.
    platform_.serve(programSession::current());
    application().instance = programResources();
  }
  void TearDown() override {
    // The pack is dropped before the reinstall because installQtTranslations goes by the strings
    // loaded at that moment; in the reverse order Russian buttons would stay for later tests in
    // the same process.
    application().languagePack.reset();
    installQtTranslations();
  }

  // The texts of the buttons a question with Yes and No shows, read while it is open.
  static QStringList questionButtons() {
    QStringList texts;
    // showMessage does not return while its box is open, so the reading is queued beforehand and
    // runs inside the box's own event loop. The click on No ends that loop, which also keeps the
    // captured reference to texts valid.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (const auto button : {QMessageBox::Yes, QMessageBox::No})
        texts << box->button(button)->text().remove(u'&');
      box->button(QMessageBox::No)->click();
    });
    showMessage(u"?", messageYesNo);
    return texts;
  }
  static QStringList dialogButtons() {
    // Built anew on each call and never shown: the buttons take their texts from the translations
    // installed when they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Save |
                             QDialogButtonBox::Cancel);
    QStringList texts;
    for (const auto button :
         {QDialogButtonBox::Open, QDialogButtonBox::Save, QDialogButtonBox::Cancel})
      texts << buttons.button(button)->text().remove(u'&');
    return texts;
  }

private:
  qtPlatform platform_;
};

TEST_F(qtTranslations, TheRussianPackGivesQtsDialogsRussianButtons) {
  application().languagePack = readResourceFile(KORVEL_PACK_FILE);
  ASSERT_TRUE(application().languagePack);
  installQtTranslations();
  EXPECT_EQ(questionButtons(), QStringList({"Да", "Нет"}));
  EXPECT_EQ(dialogButtons(), QStringList({"Открыть", "Сохранить", "Отмена"}));

  // Back in English, Qt's own texts return.
  application().languagePack.reset();
  installQtTranslations();
  EXPECT_EQ(questionButtons(), QStringList({"Yes", "No"}));
  EXPECT_EQ(dialogButtons(), QStringList({"Open", "Save", "Cancel"}));
}

} // namespace
