/*
 * Checks the lookup of texts and menus, the building of paths in the program folder, and the
 * message functions. The resource tests fill the instance table of the shared application() object
 * and read it back through loadString and loadMenu, with or without a language pack over it. The
 * message tests create a scriptedMessages object, which supplies the listed answers and records
 * what was shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/version.h"
#include "services/application.h"
#include "services/resources.h"
#include "support/scriptedMessages.h"

namespace {

menuItem command(std::u16string text, std::uint16_t id) {
  return {menuItem::kind::command, std::move(text), id, {}};
}

class resourcesTest : public testing::Test {
protected:
  void SetUp() override {
    application().instance.strings = {{101, u"Schematic"},
                                      {142, u"Do you want close the program?"}};
    application().instance.menus[40007] = {command(u"OK", 32780)};
  }
};

TEST_F(resourcesTest, withoutPackTheProgramsOwnTableAnswers) {
  EXPECT_EQ(loadString(101), u"Schematic");
  EXPECT_EQ(loadString(143), u"???");
  ASSERT_NE(loadMenu(40007), nullptr);
  EXPECT_EQ(loadMenu(40007)->front().command, 32780);
  EXPECT_EQ(loadMenu(40009), nullptr);
}

// The pack holds string 101 alone, so 142 gives the placeholder although the instance table has
// it, and menu 40007 is gone too.
TEST_F(resourcesTest, aLoadedPackIsNeverEkedOutWithTheProgramsTable) {
  application().languagePack = resourceTable{{{101, u"Схема"}}, {}};
  EXPECT_EQ(loadString(101), u"Схема");
  EXPECT_EQ(loadString(142), u"???");
  EXPECT_EQ(loadMenu(40007), nullptr);
}

TEST(programFilePath, namesFilesInTheProgramsFolder) {
  application().programFolderPath = "/opt/korvel";
  EXPECT_EQ(programFilePath("lexi0419.json"), std::filesystem::path("/opt/korvel/lexi0419.json"));
  EXPECT_EQ(programFilePath("help/help.htm"), std::filesystem::path("/opt/korvel/help/help.htm"));
  EXPECT_EQ(programFilePath("schemes/"), std::filesystem::path("/opt/korvel/schemes/"));
}

// Needs the real folder of the test program: with /opt/korvel from the test above still set, the
// file would not be found there.
TEST(programFilePath, findsTheFolderOfTheRunningProgram) {
  const auto path = programFilePath("korvel_services_tests");
  ASSERT_TRUE(path);
  EXPECT_TRUE(std::filesystem::is_regular_file(*path));
}

TEST(messages, showMessageTakesTheProgramsTitleAsCaption) {
  scriptedMessages messages({answerNo});
  EXPECT_EQ(showMessage(u"Do you want close the program?", messageYesNo), answerNo);
  // The one scripted answer is used up by now, so this call gets answerOk.
  EXPECT_EQ(showMessageWithCaption(u"Error saving file!", u"Schematic1", messageError), answerOk);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].caption, u"Korvel v" KORVEL_VERSION_TEXT);
  EXPECT_EQ(messages.shown[0].flags, messageYesNo);
  EXPECT_EQ(messages.shown[1].caption, u"Schematic1");
  EXPECT_EQ(messages.shown[1].text, u"Error saving file!");
}

TEST(messages, withoutServiceNothingIsShownAndNothingAnswered) {
  EXPECT_EQ(showMessage(u"Export error!", messageError), 0);
}

} // namespace
