#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "app/autosave.h"
#include "app/mainWindow.h"
#include "base/settingsTable.h"
#include "editor/scrSchematic.h"
#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "platform/qtSettingsBackend.h"
#include "platform/resourceTableReader.h"
#include "services/application.h"
#include "services/workspace.h"
#include "services/documentServices.h"
#include "services/settingsStore.h"
#include "support/scriptedMessages.h"
#include "support/segments.h"

namespace fs = std::filesystem;

namespace {

// A window over one document, amp.sch, with the settings in a scratch file and the recovery
// folder in the scratch home.
class autosaveTest : public testing::Test {
protected:
  void SetUp() override {
    application().instance = programResources();
    const fs::path home(std::getenv("HOME"));
    documents = home / "Documents";
    root = home / "recovery";
    settingsFile = home / "autosave.ini";
    fs::create_directories(documents);
    setDocumentsFolder(documents.u16string());
    setDocumentSaver([](schematic& document, const std::optional<std::u16string>& path) {
      return saveDocument(document, path, application().documentsFolder);
    });
    programSettings().open(std::make_unique<qtSettingsBackend>(QFile::decodeName(settingsFile.c_str())),
                      [] { return true; });
    window = std::make_unique<mainWindow>(work);
    work.documents.push_back(std::make_unique<schematic>());
    work.document = work.documents.back().get();
    document().fileName = (documents / "amp.sch").u16string();
    window->replaceEditorScreen();
  }
  void TearDown() override {
    autosave.reset();
    window.reset();
    for (const fs::path& folder : {documents, root, settingsFile})
      fs::remove_all(folder);
  }

  void start(std::deque<recoveryChoice> answers = {}) {
    autosave.reset();
    autosave = std::make_unique<documentAutosave>(
        *window, QFile::decodeName(root.c_str()),
        [this, answers](const std::u16string& path, bool originalChanged) {
          asked.push_back(path);
          askedChanged.push_back(originalChanged);
          if (asked.size() > answers.size()) {
            ADD_FAILURE() << "a recovery question the script does not answer";
            return recoveryChoice::keep;
          }
          return answers[asked.size() - 1];
        });
  }
  static void setInterval(std::int32_t seconds) {
    programSettings().setNumber(settingAutosaveSeconds, seconds);
  }
  schematic& document() { return *work.document; }
  void edit() { document().addPrimitive(makeSegment<gpWire>(0, 0, 32, 0)); }
  std::vector<fs::path> copies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().extension() == ".sch")
        found.push_back(entry.path());
    return found;
  }
  void leaveBehind(const std::string& name, const std::string& original, int age) {
    schematic drawing;
    drawing.addPrimitive(makeSegment<gpPin>(0, 0, 16, 0));
    const fs::path copy = root / "ended" / (name + ".sch");
    fs::create_directories(copy.parent_path());
    ASSERT_TRUE(writeFileAtomically(copy, saveRecords(drawing)));
    ASSERT_TRUE(writeFileAtomically(fs::path(copy).replace_extension(".path"), original));
    fs::last_write_time(copy, fs::file_time_type::clock::now() - std::chrono::hours(age));
  }

  fs::path documents, root, settingsFile;
  workspace work;
  std::unique_ptr<mainWindow> window;
  std::unique_ptr<documentAutosave> autosave;
  std::vector<std::u16string> asked;
  std::vector<bool> askedChanged;
};

TEST_F(autosaveTest, AModifiedDocumentIsCopiedEveryIntervalUntilItIsSaved) {
  setInterval(3);
  start();
  edit();
  autosave->tick();
  autosave->tick();
  EXPECT_TRUE(copies().empty());
  autosave->tick();
  ASSERT_EQ(copies().size(), 1u);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(copies()[0], bytes));
  EXPECT_EQ(bytes, saveRecords(document()));

  // Saving removes the copy at once, not at the next tick.
  scriptedMessages messages;
  window->runCommand(commandSave);
  EXPECT_TRUE(document().clean);
  EXPECT_TRUE(copies().empty());

  // 0 turns autosave off.
  setInterval(0);
  edit();
  for (int second = 0; second < 100; ++second)
    autosave->tick();
  EXPECT_TRUE(copies().empty());
}

// A new user and one whose settings file predates the setting are both copied every minute.
TEST_F(autosaveTest, WithoutTheSettingTheIntervalIsAMinute) {
  start();
  edit();
  for (int second = 1; second < 60; ++second)
    autosave->tick();
  EXPECT_TRUE(copies().empty());
  autosave->tick();
  EXPECT_EQ(copies().size(), 1u);
}

// Copies of a run that ended without closing are offered oldest first: a recovered one opens as a
// modified document named after its original, a discarded one goes, a kept one is offered again at
// the next start. A clean end leaves nothing of this run's own.
TEST_F(autosaveTest, AtStartTheCopiesOfAnEndedRunAreRecoveredDiscardedOrKept) {
  leaveBehind("1", (documents / "kept.sch").string(), 1);
  leaveBehind("2", (documents / "filter.sch").string(), 3);
  leaveBehind("3", (documents / "gone.sch").string(), 2);
  start({recoveryChoice::recover, recoveryChoice::discard, recoveryChoice::keep});
  autosave->offerLeftBehind();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], (documents / "filter.sch").u16string());
  EXPECT_EQ(asked[2], (documents / "kept.sch").u16string());

  ASSERT_EQ(work.documents.size(), 2u);
  EXPECT_EQ(document().title(), u"filter");
  EXPECT_FALSE(document().clean);
  ASSERT_EQ(document().primitives.size(), 1u);
  EXPECT_EQ(document().primitives[0]->kind, 'p');
  EXPECT_EQ(window->windowTitle(), QStringLiteral("filter[*]"));
  EXPECT_TRUE(window->isWindowModified());
  ASSERT_NE(window->editor(), nullptr);
  EXPECT_EQ(&window->editor()->document(), &document());
  // The recovered document has a copy of this run's own; the discarded copy is gone.
  EXPECT_EQ(copies().size(), 2u);
  EXPECT_FALSE(fs::exists(root / "ended" / "2.sch"));
  EXPECT_FALSE(fs::exists(root / "ended" / "3.sch"));

  autosave->endCleanly();
  asked.clear();
  start({recoveryChoice::keep});
  autosave->offerLeftBehind();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (documents / "kept.sch").u16string());
}

// The question names the document and offers three answers by name, Recover first; Escape or
// closing the box keeps the copy, so that nothing is lost by a question brushed aside.
TEST_F(autosaveTest, TheQuestionNamesItsAnswersAndKeepsTheCopyWhenBrushedAside) {
  struct answerCase {
    QString press; // a button's text, "Escape", or empty to close the box
    recoveryChoice choice;
  };
  for (const answerCase& c : {answerCase{QStringLiteral("Recover"), recoveryChoice::recover},
                              answerCase{QStringLiteral("Discard"), recoveryChoice::discard},
                              answerCase{QStringLiteral("Escape"), recoveryChoice::keep},
                              answerCase{QString(), recoveryChoice::keep}}) {
    QString text;
    QStringList buttons;
    QString defaultButton;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      for (QAbstractButton* button : box->buttons())
        buttons << button->text();
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      if (c.press.isEmpty())
        box->close();
      else if (c.press == QStringLiteral("Escape"))
        QTest::keyClick(box, Qt::Key_Escape);
      else
        for (QAbstractButton* button : box->buttons())
          if (button->text() == c.press)
            button->click();
    });
    EXPECT_EQ(askWithMessageBox(u"/home/user/amp.sch", false), c.choice) << c.press.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"/home/user/amp.sch\""))) << text.toStdString();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Discard"), QStringLiteral("Keep for later"),
                                    QStringLiteral("Recover")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Recover"));
  }
}

// Edit, a crash, the file changed from outside, a new start: the question says the file changed
// after the copy was made, and the recovered drawing's first save asks before it replaces the
// newer file.
TEST_F(autosaveTest, RecoveryAfterTheOriginalChangedAsksBeforeReplacingIt) {
  const fs::path file = documents / "amp.sch";
  ASSERT_TRUE(writeFileAtomically(file, "KV5F v1.1.0\n\n"));
  ASSERT_TRUE(openDocument(document(), file.u16string()).opened());
  setInterval(1);
  start();
  edit();
  autosave->tick();
  ASSERT_EQ(copies().size(), 1u);
  autosave.reset(); // the run ends without closing: its copies stay
  const std::string outside = "KV5F v1.1.0\nchanged from outside\n";
  ASSERT_TRUE(writeFileAtomically(file, outside));

  start({recoveryChoice::recover});
  autosave->offerLeftBehind();
  ASSERT_EQ(askedChanged, std::vector<bool>{true});
  ASSERT_FALSE(document().clean);
  scriptedMessages messages({2 /* Cancel */, 0 /* Overwrite */});
  window->runCommand(commandSave);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(u"changed on disk"), std::u16string::npos);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, outside);
  window->runCommand(commandSave);
  ASSERT_TRUE(readWholeFile(file, bytes));
  EXPECT_EQ(bytes, saveRecords(document()));
  EXPECT_TRUE(document().clean);
}

TEST_F(autosaveTest, TheQuestionSaysWhenTheOriginalChangedSinceTheCopy) {
  for (const bool changed : {false, true}) {
    QString text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      box->close();
    });
    askWithMessageBox(u"/home/user/amp.sch", changed);
    EXPECT_EQ(text.contains(QStringLiteral("changed since this copy was made")), changed);
  }
}

} // namespace
