#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sys/stat.h>

#include "base/messageFlags.h"
#include "base/stringIds.h"
#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/resources.h"
#include "services/workspace.h"
#include "support/hostileFiles.h"
#include "support/scriptedMessages.h"
#include "support/segments.h"

namespace fs = std::filesystem;

namespace {

class closingQuestion : public testing::Test {
protected:
  void SetUp() override {
    application().instance.strings = {{101, u"Schematic"},
                                      {102, u"Do you want to save changes?"},
                                      {130, u"Error saving file!"},
                                      {300, u"Saved as '?': %s"},
                                      {301, u"Save anyway?"}};
    setDocumentsFolder(u"/home/user/Documents");
    doc = std::make_unique<schematic>();
    work.nameNewDocument(*doc);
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
  workspace work;
  std::unique_ptr<schematic> doc;
};

TEST_F(closingQuestion, NewDocumentsAreNamedFromTheProgramsTexts) {
  EXPECT_EQ(doc->fileName, u"/home/user/Documents/Schematic 1.SCH");
  schematic next;
  work.nameNewDocument(next);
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
    addSegment<gpPin>(*doc, 0, 0, 10, 0).text = u"4.7\u00B5F 25\u00B0C \u2116";
    EXPECT_EQ(saveAsAsked(*doc, std::nullopt), saveOutcome::saved);
    EXPECT_TRUE(messages.shown.empty());
  }
  addSegment<gpWire>(*doc, 0, 0, 0, 10).text = u"\u03A9 \u03A9\u03B1";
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

// Saving to real files in a scratch folder, with the Save As dialog answered from a list.
class savingSafely : public testing::Test {
protected:
  void SetUp() override {
    application().instance.strings = {
        {101, u"Schematic"},       {130, u"Error saving file!"}, {420, u"Could not write \"%s\":"},
        {422, u"Save elsewhere?"}, {423, u"Read-only: %s"},      {424, u"Changed: %s"},
        {425, u"Exists: %s"},      {426, u"Overwrite"},          {427, u"Save As"},
        {428, u"Cancel"}};
    folder = fs::path(std::getenv("HOME")) / "saving";
    fs::create_directories(folder);
    setDocumentsFolder((folder / "Documents").u16string());
    setDocumentSaver([](schematic& d, const std::optional<std::u16string>& path) {
      return saveDocument(d, path, application().documentsFolder);
    });
    setSavePathChooser(this, [this](const schematic&) -> std::optional<std::u16string> {
      if (chosenPaths.empty()) {
        ADD_FAILURE() << "a Save As dialog the test does not answer";
        return std::nullopt;
      }
      auto path = chosenPaths.front();
      chosenPaths.pop_front();
      return path;
    });
  }
  void TearDown() override {
    releaseSavePathChooser(this);
    setDocumentSaver({});
    fs::remove_all(folder);
  }
  // A document opened from file, with a wire of the given length added.
  static std::unique_ptr<schematic> openedAndEdited(const fs::path& file, std::int32_t length) {
    auto document = std::make_unique<schematic>();
    EXPECT_TRUE(openDocument(*document, file.u16string()).opened());
    document->addPrimitive(makeSegment<gpWire>(0, 0, length, 0));
    return document;
  }
  static std::string bytesOf(const fs::path& file) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(file, bytes));
    return bytes;
  }

  fs::path folder;
  std::deque<std::optional<std::u16string>> chosenPaths;
  workspace work;
};

enum : int { overwrite = 0, saveAs = 1, cancel = 2 };

// Two windows on one file: the second save finds the file changed since its document read it and
// asks; each answer keeps what it says, and nothing is replaced without a question.
TEST_F(savingSafely, TheSecondOfTwoWindowsOnOneFileAsksBeforeOverwriting) {
  struct answerCase {
    int answer;
    saveOutcome outcome;
    bool fileHoldsSecond;
  };
  for (const answerCase& c : {answerCase{cancel, saveOutcome::cancelled, false},
                              answerCase{saveAs, saveOutcome::saved, false},
                              answerCase{overwrite, saveOutcome::saved, true}}) {
    const fs::path file = folder / "amp.sch";
    ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\n"));
    auto first = openedAndEdited(file, 32);
    auto second = openedAndEdited(file, 64);
    scriptedMessages messages({c.answer});
    ASSERT_EQ(saveAsAsked(*first, std::nullopt), saveOutcome::saved);
    const std::string firstBytes = bytesOf(file);
    // Stamps differ by time, and by size even on a coarse clock.
    if (c.answer == saveAs)
      chosenPaths.push_back((folder / "elsewhere.sch").u16string());
    EXPECT_EQ(saveAsAsked(*second, std::nullopt), c.outcome) << c.answer;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Changed: " + file.u16string());
    EXPECT_EQ(bytesOf(file), c.fileHoldsSecond ? saveRecords(*second) : firstBytes);
    if (c.answer == saveAs) {
      EXPECT_EQ(second->fileName, (folder / "elsewhere.sch").u16string());
      EXPECT_EQ(bytesOf(folder / "elsewhere.sch"), saveRecords(*second));
    }
    // Once saved, a document's own later saves ask nothing.
    if (c.outcome == saveOutcome::saved) {
      second->addPrimitive(makeSegment<gpWire>(0, 16, 16, 16));
      EXPECT_EQ(saveAsAsked(*second, std::nullopt), saveOutcome::saved);
      EXPECT_EQ(messages.shown.size(), 1u);
    }
    fs::remove(folder / "elsewhere.sch");
  }
}

// A new document is named after the documents folder; a file of that name it did not write is
// not replaced without a question, and a missing folder is made.
TEST_F(savingSafely, ANewDocumentMakesItsFolderAndAsksBeforeReplacingAFileOfItsName) {
  schematic fresh;
  work.nameNewDocument(fresh);
  scriptedMessages messages({cancel});
  ASSERT_EQ(saveAsAsked(fresh, std::nullopt), saveOutcome::saved);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(bytesOf(pathBytes(fresh.fileName)), saveRecords(fresh));

  schematic sameName;
  sameName.fileName = fresh.fileName;
  EXPECT_EQ(saveAsAsked(sameName, std::nullopt), saveOutcome::cancelled);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"Exists: " + fresh.fileName);
}

// A file the user may not write is replaced only after a question, and keeps its permissions.
TEST_F(savingSafely, AReadOnlyFileIsReplacedOnlyWhenTheUserSaysSo) {
  const fs::path file = folder / "locked.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\n"));
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  auto document = openedAndEdited(file, 32);
  scriptedMessages messages({cancel, overwrite});
  EXPECT_EQ(saveAsAsked(*document, std::nullopt), saveOutcome::cancelled);
  EXPECT_EQ(bytesOf(file), "KV5F v1.1.0\n\n");
  EXPECT_EQ(saveAsAsked(*document, std::nullopt), saveOutcome::saved);
  EXPECT_EQ(bytesOf(file), saveRecords(*document));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, u"Read-only: " + file.u16string());
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);
}

// A save that fails says where and why, and offers to save elsewhere.
TEST_F(savingSafely, AFailedSaveSaysWhyAndOffersSaveAs) {
  ASSERT_TRUE(writeFileAtomically(folder / "plain", "a file where a folder should be"));
  schematic document;
  document.fileName = (folder / "plain" / "a.sch").u16string();
  document.clean = false;
  for (const int answer : {answerNo, answerYes}) {
    scriptedMessages messages({answer});
    if (answer == answerYes)
      chosenPaths.push_back((folder / "b.sch").u16string());
    EXPECT_EQ(saveAsAsked(document, std::nullopt),
              answer == answerYes ? saveOutcome::saved : saveOutcome::failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Error saving file!\nCould not write \"" +
                                          (folder / "plain" / "a.sch").u16string() +
                                          u"\":\nNot a directory\n\nSave elsewhere?");
    EXPECT_EQ(messages.shown[0].flags, messageYesNo | messageError);
  }
  EXPECT_TRUE(document.clean);
  EXPECT_EQ(document.fileName, (folder / "b.sch").u16string());
}

// Opening as the user asked: a file that cannot be opened shows one error naming the path and the
// reason, and does not name the document after it, so no Save can write over the file; a file the
// user may not write opens with a warning.
TEST(openingAsAsked, AFailedOpenNamesThePathAndTheReasonAndAReadOnlyFileWarns) {
  for (const std::uint32_t id : {stringErrorOpening, stringNotRegularFile, stringFileTooLarge,
                                 stringNotSchematic, stringReadOnly}) {
    const std::string digits = std::to_string(id);
    application().instance.strings[id] = std::u16string(digits.begin(), digits.end()) + u" %s";
  }
  const fs::path home = std::getenv("HOME");
  for (const hostileFile& file : makeHostileFiles(home / "hostile", loadString)) {
    scriptedMessages messages;
    schematic doc;
    bool opened = true;
    const auto open = [&] { opened = openAsAsked(doc, pathText(file.path.native())); };
    file.unreadable ? asOrdinaryUser(open) : open();
    EXPECT_FALSE(opened) << file.what;
    EXPECT_NE(doc.fileName, pathText(file.path.native())) << file.what;
    ASSERT_EQ(messages.shown.size(), 1u) << file.what;
    EXPECT_EQ(messages.shown[0].flags & messageError, messageError) << file.what;
    const std::u16string& text = messages.shown[0].text;
    const std::u16string opening = loadString(stringErrorOpening);
    EXPECT_EQ(text.rfind(opening.substr(0, opening.find(u'%')) + pathText(file.path.native()) +
                             u"\n",
                         0),
              0u)
        << file.what;
    EXPECT_NE(text.find(file.reason), std::u16string::npos) << file.what;
  }

  const fs::path locked = home / "locked.sch";
  ASSERT_TRUE(writeFileAtomically(locked, "KV5F v1.1.0\n\nw;0;0;0;0;10;0;1:\n"));
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  scriptedMessages messages;
  schematic doc;
  EXPECT_TRUE(openAsAsked(doc, locked.u16string()));
  EXPECT_EQ(doc.fileName, locked.u16string());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, loadString(stringReadOnly));
  EXPECT_EQ(messages.shown[0].flags & messageExclamation, messageExclamation);
}

} // namespace
