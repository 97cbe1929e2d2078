#include <gtest/gtest.h>

#include "model/gpLineAbs.h"
#include "model/schematic.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "support/scriptedMessages.h"
#include "support/segments.h"

namespace {

class closingQuestion : public testing::Test {
protected:
  void SetUp() override {
    application().instance.strings = {{101, u"Schematic"},
                                      {102, u"Do you want to save changes?"},
                                      {130, u"Error saving file!"},
                                      {300, u"Saved as '?': %s"},
                                      {301, u"Save anyway?"}};
    provideModelServices(u"/home/user/Documents");
    doc = std::make_unique<schematic>();
    doc->takeNewDocumentName();
    doc->clean = false;
  }
  void saveWith(bool succeeds) {
    setDocumentSaver([this, succeeds](schematic& d, const std::optional<std::u16string>&) {
      ++saves;
      EXPECT_EQ(&d, doc.get());
      return succeeds;
    });
  }

  int saves = 0;
  std::unique_ptr<schematic> doc;
};

TEST_F(closingQuestion, NewDocumentsAreNamedFromTheProgramsTexts) {
  EXPECT_EQ(doc->fileName, u"/home/user/Documents/Schematic 1.SCH");
  schematic next;
  next.takeNewDocumentName();
  EXPECT_EQ(next.title(), u"Schematic 2");
}

TEST_F(closingQuestion, AnUnmodifiedDocumentClosesWithoutAWord) {
  scriptedMessages messages;
  doc->clean = true;
  EXPECT_TRUE(askToSaveBeforeClosing(*doc));
  EXPECT_TRUE(messages.shown.empty());
}

// The question offers Save, Discard and Cancel: Discard closes without a second question, Cancel
// keeps the document open, unsaved.
TEST_F(closingQuestion, DiscardClosesAndCancelKeepsTheDocumentWithoutSaving) {
  for (const auto& [answer, closes] : {std::pair{answerNo, true}, std::pair{answerCancel, false}}) {
    scriptedMessages messages({answer});
    saveWith(true);
    saves = 0;
    EXPECT_EQ(askToSaveBeforeClosing(*doc), closes) << answer;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Do you want to save changes?");
    EXPECT_EQ(messages.shown[0].caption, u"Schematic 1");
    EXPECT_EQ(messages.shown[0].flags, messageSaveDiscardCancel | messageExclamation);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(doc->clean);
  }
}

// A save that fails is reported, and the document stays open rather than losing the drawing.
TEST_F(closingQuestion, YesSavesAndAFailedSaveKeepsTheDocumentOpen) {
  struct saveCase {
    bool haveSaver, saved;
    std::size_t messages;
  };
  for (const saveCase& c :
       {saveCase{true, true, 1}, saveCase{true, false, 2}, saveCase{false, false, 2}}) {
    scriptedMessages messages({answerYes});
    saves = 0;
    if (c.haveSaver)
      saveWith(c.saved);
    else
      setDocumentSaver({});
    EXPECT_EQ(askToSaveBeforeClosing(*doc), c.saved);
    EXPECT_EQ(saves, c.haveSaver ? 1 : 0);
    ASSERT_EQ(messages.shown.size(), c.messages);
    if (c.messages == 2) {
      EXPECT_EQ(messages.shown[1].text, u"Error saving file!");
      EXPECT_EQ(messages.shown[1].caption, u"Schematic 1");
      EXPECT_EQ(messages.shown[1].flags, messageError);
    }
  }
}

// Label characters the file cannot store are listed once before the save, which the user may
// cancel; labels the file keeps whole save without a question.
TEST_F(closingQuestion, CharactersThatBecomeQuestionMarksAreListedBeforeSaving) {
  saveWith(true);
  {
    scriptedMessages messages;
    addSegment<gpPin>(doc->primitives, 0, 0, 10, 0).text = u"4.7\u00B5F 25\u00B0C \u2116";
    EXPECT_EQ(saveAsAsked(*doc, std::nullopt), saveOutcome::saved);
    EXPECT_TRUE(messages.shown.empty());
  }
  addSegment<gpWire>(doc->primitives, 0, 0, 0, 10).text = u"\u03A9 \u03A9\u03B1";
  for (const auto& [answer, outcome] :
       {std::pair{answerNo, saveOutcome::cancelled}, std::pair{answerYes, saveOutcome::saved}}) {
    scriptedMessages messages({answer});
    saves = 0;
    EXPECT_EQ(saveAsAsked(*doc, std::nullopt), outcome);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Saved as '?': \u03A9 \u03B1\nSave anyway?");
    EXPECT_EQ(messages.shown[0].flags, messageYesNo | messageExclamation);
    EXPECT_EQ(saves, outcome == saveOutcome::saved ? 1 : 0);
  }
}

} // namespace
