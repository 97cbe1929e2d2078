// A program session owns what a run sets up: a session made inside another is current while it
// lives, keeps its own settings, title and seams, and leaves the outer one as it was.

#include <gtest/gtest.h>

#include <memory>

#include "base/settingsTable.h"
#include "model/schematic.h"
#include "services/documentServices.h"
#include "services/messages.h"
#include "services/programSession.h"
#include "services/settingsStore.h"
#include "support/memorySettings.h"
#include "support/scriptedMessages.h"

namespace {

TEST(programSession, ASessionWithinAnotherHasItsOwnStateAndLeavesTheOuterOneAsItWas) {
  programSession& outer = programSession::current();
  memorySettings outerValues;
  outer.settings.open(std::make_unique<memorySettingsBackend>(outerValues), [] { return true; });
  outer.record.windowTitle = u"Outer";
  scriptedMessages outerMessages;
  {
    programSession inner;
    EXPECT_EQ(&programSession::current(), &inner);
    EXPECT_FALSE(programSettings().readable()); // nothing of the outer session's settings
    EXPECT_NE(application().windowTitle, u"Outer");
    EXPECT_EQ(showMessage(u"unseen", messageInformation), 0); // no message service of its own
    programSettings().open(std::make_unique<memorySettingsBackend>(), [] { return true; });
    programSettings().setNumber(settingGridSize, 3);
    setDocumentSaver([](schematic&, const std::optional<std::u16string>&) { return true; });
  }
  EXPECT_EQ(&programSession::current(), &outer);
  EXPECT_NE(programSettings().number(settingGridSize), 3);
  EXPECT_EQ(application().windowTitle, u"Outer");
  EXPECT_FALSE(outer.saver);
  showMessage(u"seen", messageInformation);
  ASSERT_EQ(outerMessages.shown.size(), 1u);
  EXPECT_EQ(outerMessages.shown[0].caption, u"Outer");
}

// Two windows may open and close in any order: the latest window's Save As dialog is the one
// used, and a window that closes takes away only its own.
TEST(programSession, AnOwnerThatGoesAwayReleasesOnlyItsOwnHook) {
  const auto chooserAnswering = [](std::u16string path) {
    return [path](const schematic&) -> std::optional<std::u16string> { return path; };
  };
  const schematic document;
  const auto chosen = [&] {
    const savePathChooser& chooser = programSession::current().choosePath.function();
    return chooser ? chooser(document) : std::nullopt;
  };
  int first = 0, second = 0;
  setSavePathChooser(&first, chooserAnswering(u"first"));
  setSavePathChooser(&second, chooserAnswering(u"second"));
  releaseSavePathChooser(&first); // the first window closes after the second opened
  EXPECT_EQ(chosen(), u"second");
  releaseSavePathChooser(&second);
  EXPECT_EQ(chosen(), std::nullopt);
}

} // namespace
