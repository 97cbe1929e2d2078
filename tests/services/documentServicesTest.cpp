#include <gtest/gtest.h>

#include "model/schematic.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "support/scriptedMessages.h"

namespace {

class closingQuestion : public testing::Test {
protected:
  void SetUp() override {
    application().instance.strings = {
        {101, u"Schematic"}, {102, u"Do you want to save changes?"}, {130, u"Error saving file!"}};
    provideModelServices(u"/home/user/Documents");
    doc = std::make_unique<schematic>();
    doc->clean = false;
  }

  int saves = 0;
  std::unique_ptr<schematic> doc;
};

TEST_F(closingQuestion, NewDocumentsAreNamedFromTheProgramsTexts) {
  EXPECT_EQ(doc->fileName, u"/home/user/Documents/Schematic 1.SCH");
  EXPECT_EQ(schematic().title(), u"Schematic 2");
}

TEST_F(closingQuestion, AnUnmodifiedDocumentClosesWithoutAWord) {
  scriptedMessages messages;
  doc->clean = true;
  askToSaveBeforeClosing(*doc);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(closingQuestion, NoDiscardsTheChangesWithoutASecondQuestion) {
  scriptedMessages messages({answerNo});
  setDocumentSaver([this](schematic&) {
    ++saves;
    return true;
  });
  askToSaveBeforeClosing(*doc);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"Do you want to save changes?");
  EXPECT_EQ(messages.shown[0].caption, u"Schematic 1");
  EXPECT_EQ(messages.shown[0].flags, messageYesNo | messageExclamation);
  EXPECT_EQ(saves, 0);
}

TEST_F(closingQuestion, YesSavesAndAFailedSaveIsReported) {
  struct saveCase {
    bool haveSaver, saved;
    std::size_t messages;
  };
  for (const saveCase& c :
       {saveCase{true, true, 1}, saveCase{true, false, 2}, saveCase{false, false, 2}}) {
    scriptedMessages messages({answerYes});
    saves = 0;
    setDocumentSaver(c.haveSaver ? documentSaver([&](schematic& d) {
      ++saves;
      EXPECT_EQ(&d, doc.get());
      return c.saved;
    })
                                 : documentSaver{});
    askToSaveBeforeClosing(*doc);
    EXPECT_EQ(saves, c.haveSaver ? 1 : 0);
    ASSERT_EQ(messages.shown.size(), c.messages);
    if (c.messages == 2) {
      EXPECT_EQ(messages.shown[1].text, u"Error saving file!");
      EXPECT_EQ(messages.shown[1].caption, u"Schematic 1");
      EXPECT_EQ(messages.shown[1].flags, messageError);
    }
  }
}

} // namespace
