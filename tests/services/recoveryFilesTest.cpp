#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "files/atomicFile.h"
#include "files/nativeFile.h"
#include "model/gpLineAbs.h"
#include "model/pathText.h"
#include "model/schematic.h"
#include "services/application.h"
#include "services/documentServices.h"
#include "services/recoveryFiles.h"
#include "services/workspace.h"
#include "support/segments.h"

namespace fs = std::filesystem;

namespace {

// Lock files as running programs hold them: a lock in `running` is held by a program that still
// runs; any other lock can be taken, as the lock of a program that has ended can.
struct lockTable {
  std::set<fs::path> running;
  std::set<fs::path> held; // by the recoveryFiles under test

  ownershipLockMaker maker() {
    return [this](const fs::path& file) { return std::make_unique<lock>(*this, file); };
  }

  class lock : public ownershipLock {
  public:
    lock(lockTable& table, fs::path file) : table_(table), file_(std::move(file)) {}
    ~lock() override {
      if (holding_)
        table_.held.erase(file_);
    }
    bool tryLock() override {
      holding_ = !table_.running.count(file_) && table_.held.insert(file_).second;
      return holding_;
    }

  private:
    lockTable& table_;
    fs::path file_;
    bool holding_ = false;
  };
};

std::string contentsOf(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << file;
  return bytes;
}

class recoveryFilesTest : public testing::Test {
protected:
  void SetUp() override {
    application().instance.strings = {{101, u"Schematic"}};
    setDocumentsFolder(u"/home/user/Documents");
    root = fs::path(std::getenv("HOME")) / "recovery";
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  schematic& addDocument(std::u16string fileName) {
    documents.push_back(std::make_unique<schematic>());
    documents.back()->fileName = std::move(fileName);
    return *documents.back();
  }
  static void edit(schematic& document, std::int32_t x = 0) {
    document.addPrimitive(makeSegment<gpWire>(x, 0, x + 16, 0));
  }
  // The copies in every folder under root.
  std::vector<fs::path> copies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().extension() == ".sch")
        found.push_back(entry.path());
    return found;
  }
  // A folder that a program which has ended left behind, with a copy of document.
  fs::path leaveBehind(const std::string& folder, const schematic& document,
                       const std::string& pathRecord) {
    fs::create_directories(root / folder);
    const fs::path copy = root / folder / "1.sch";
    EXPECT_TRUE(writeFileAtomically(copy, saveRecords(document)));
    EXPECT_TRUE(writeFileAtomically(root / folder / "1.path", pathRecord));
    return copy;
  }

  fs::path root;
  lockTable locks;
  documentList documents;
  workspace work;
};

// Only modified documents are copied, each once until it changes again; saving or closing one
// removes its copy.
TEST_F(recoveryFilesTest, CopiesModifiedDocumentsAndDropsThemWhenSavedOrClosed) {
  recoveryFiles files(root, locks.maker());
  schematic& saved = addDocument(u"/home/user/saved.sch");
  schematic& closed = addDocument(u"/home/user/closed.sch");
  addDocument(u"/home/user/untouched.sch");
  edit(saved);
  edit(closed);
  ASSERT_TRUE(files.autosave(documents));
  ASSERT_EQ(copies().size(), 2u);
  for (const fs::path& copy : copies()) {
    const std::string path = contentsOf(fs::path(copy).replace_extension(".path"));
    const schematic& original = path == "/home/user/saved.sch" ? saved : closed;
    EXPECT_EQ(pathText(path), original.fileName);
    EXPECT_EQ(contentsOf(copy), saveRecords(original));
  }

  // An unchanged document is not written again; a changed one is.
  for (const fs::path& copy : copies())
    fs::remove(copy);
  files.autosave(documents);
  EXPECT_TRUE(copies().empty());
  edit(closed, 32);
  files.autosave(documents);
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_EQ(contentsOf(copies()[0]), saveRecords(closed));
  // A failed Save As leaves the document under its new name.
  closed.fileName = u"/home/user/renamed.sch";
  files.autosave(documents);
  EXPECT_EQ(contentsOf(fs::path(copies()[0]).replace_extension(".path")), "/home/user/renamed.sch");

  edit(saved, 64);
  files.autosave(documents);
  ASSERT_EQ(copies().size(), 2u);
  saved.clean = true;
  documents.pop_back(); // closes "untouched"
  documents.pop_back(); // closes "closed" unsaved
  files.forgetSavedAndClosed(documents);
  EXPECT_TRUE(copies().empty());
}

// What a program that ended without closing leaves is offered to the next one; what a running
// program writes is not, and a copy is recovered as a modified document named after its original.
TEST_F(recoveryFilesTest, OffersOnlyTheCopiesOfProgramsThatHaveEnded) {
  schematic drawing;
  edit(drawing);
  edit(drawing, 16);
  const std::string path = "/home/user/caf\xE9.sch"; // a Latin-1 name, not UTF-8
  const fs::path endedCopy = leaveBehind("ended", drawing, path);
  leaveBehind("running", drawing, path);
  locks.running.insert(root / "running.lock");

  recoveryFiles files(root, locks.maker());
  ASSERT_EQ(files.leftBehind().size(), 1u);
  const recoveryCopy& copy = files.leftBehind()[0];
  EXPECT_EQ(copy.file, endedCopy);
  auto recovered = recoveryFiles::recover(copy, work);
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(pathBytes(recovered->fileName), path);
  EXPECT_EQ(recovered->title(), u"caf\uFFFD");
  EXPECT_FALSE(recovered->clean);
  EXPECT_EQ(saveRecords(*recovered), saveRecords(drawing));

  // A second program started meanwhile finds nothing: the first holds what it claimed.
  recoveryFiles second(root, locks.maker());
  EXPECT_TRUE(second.leftBehind().empty());
  recoveryFiles::discard(copy);
  EXPECT_FALSE(fs::exists(endedCopy));
  EXPECT_FALSE(fs::exists(root / "ended" / "1.path"));
}

// A run that ends without removing its copies (as a crash does) leaves them to the next; a clean
// end leaves nothing behind. Folders without copies do not outlive their program.
TEST_F(recoveryFilesTest, CopiesOutliveOnlyARunThatEndsWithoutClosing) {
  schematic& document = addDocument(u"/home/user/amp.sch");
  edit(document);
  {
    recoveryFiles crashed(root, locks.maker());
    crashed.autosave(documents);
  }
  {
    recoveryFiles next(root, locks.maker());
    ASSERT_EQ(next.leftBehind().size(), 1u);
    EXPECT_EQ(next.leftBehind()[0].originalPath, u"/home/user/amp.sch");
    recoveryFiles::discard(next.leftBehind()[0]);
    next.autosave(documents);
    next.removeOwnCopies();
  }
  EXPECT_TRUE(fs::is_empty(root));
  EXPECT_TRUE(locks.held.empty());
}

TEST_F(recoveryFilesTest, ACopyWithoutItsPathRecordKeepsANewDocumentsName) {
  schematic drawing;
  edit(drawing);
  const fs::path copy = leaveBehind("ended", drawing, "");
  fs::remove(root / "ended" / "1.path");
  recoveryFiles files(root, locks.maker());
  ASSERT_EQ(files.leftBehind().size(), 1u);
  EXPECT_TRUE(files.leftBehind()[0].originalPath.empty());
  const auto recovered = recoveryFiles::recover(files.leftBehind()[0], work);
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(recovered->fileName, u"/home/user/Documents/Schematic 1.SCH");
}

// Nothing is written without a folder to write into, and nothing is offered.
TEST_F(recoveryFilesTest, AnUnusableRootWritesNothing) {
  fs::create_directories(root.parent_path());
  ASSERT_TRUE(writeFileAtomically(root, "a file where the folder belongs"));
  schematic& document = addDocument(u"/home/user/amp.sch");
  edit(document);
  recoveryFiles files(root, locks.maker());
  EXPECT_FALSE(files.autosave(documents));
  EXPECT_TRUE(files.leftBehind().empty());
  fs::remove(root);
}

// A copy keeps the stamp its original had when the document last read or wrote it: the next run
// tells whether the original changed since, and the recovered document carries the old stamp, so
// that its first save finds the newer file. A document never saved records that it had no file.
TEST_F(recoveryFilesTest, ACopyKnowsWhetherItsOriginalChangedSince) {
  const fs::path original = fs::path(std::getenv("HOME")) / "stamped.sch";
  for (const bool changed : {false, true}) {
    ASSERT_TRUE(writeFileAtomically(original, "KV5F v1.1.0\n\n"));
    documents.clear();
    documents.push_back(std::make_unique<schematic>());
    schematic& document = *documents.back();
    ASSERT_TRUE(openDocument(document, original.u16string()).opened());
    const auto stamp = document.diskStamp;
    ASSERT_TRUE(stamp);
    edit(document);
    edit(addDocument(u"/home/user/never saved.sch"));
    {
      recoveryFiles crashed(root, locks.maker());
      ASSERT_TRUE(crashed.autosave(documents));
    }
    if (changed) {
      ASSERT_TRUE(writeFileAtomically(original, "KV5F v1.1.0\nchanged elsewhere\n"));
    }
    recoveryFiles next(root, locks.maker());
    ASSERT_EQ(next.leftBehind().size(), 2u);
    for (const recoveryCopy& copy : next.leftBehind()) {
      EXPECT_TRUE(copy.stampKnown);
      const bool fromFile = copy.originalPath == original.u16string();
      EXPECT_EQ(copy.originalStamp, fromFile ? stamp : std::nullopt);
      EXPECT_EQ(recoveryFiles::originalChanged(copy), fromFile && changed);
      const auto recovered = recoveryFiles::recover(copy, work);
      ASSERT_NE(recovered, nullptr);
      EXPECT_EQ(recovered->diskStamp, copy.originalStamp);
      recoveryFiles::discard(copy);
    }
  }
  fs::remove(original);
}

// Which programs still run, as the temporary files of saves name them: this one and any whose
// lock is held; not those that have ended, whose folders this one claimed or whose locks are free.
TEST_F(recoveryFilesTest, TellsWhichProgramsStillRun) {
  leaveBehind("00000000000000e1", schematic(), "/home/user/a.sch");
  locks.running.insert(root / "00000000000000a1.lock");
  recoveryFiles files(root, locks.maker());
  ASSERT_EQ(files.instanceName().size(), 16u);
  EXPECT_TRUE(files.instanceRuns(files.instanceName()));
  EXPECT_TRUE(files.instanceRuns("00000000000000a1"));
  EXPECT_FALSE(files.instanceRuns("00000000000000e1"));
  EXPECT_FALSE(files.instanceRuns("00000000000000f1"));
  // A name not of the folders' form is never looked up.
  EXPECT_TRUE(files.instanceRuns("../../etc/passwd"));
  EXPECT_TRUE(locks.held.size() == 2u); // its own lock and the claimed one
}

} // namespace
