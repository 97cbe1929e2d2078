#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include "model/gpLineAbs.h"
#include "model/gpText.h"
#include "model/schematic.h"
#include "model/stringIds.h"
#include "platform/resourceTableReader.h"
#include "screens/scrAbout.h"
#include "screens/scrProperty.h"
#include "services/application.h"
#include "services/resources.h"
#include "support/recordingOpener.h"
#include "support/segments.h"

namespace {

class screensInEnglish : public testing::Test {
protected:
  void SetUp() override { application().instance = programResources(); }
  void paint(screen& shown) {
    QImage picture(area.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    shown.paint(painter, area.width(), area.height());
  }
  QWidget area;
};

using scrPropertyTest = screensInEnglish;

TEST_F(scrPropertyTest, CountsThePrimitivesOfEachKind) {
  schematic document;
  EXPECT_EQ(statisticsText(document),
            u"Totaly on the schematic: 0 objects,\r\nlines:\t0\tpins:\t0\t"
            u"wires:\t0\tcircles.:\t0\tareas:\t0\ttexts:\t0");
  for (int k = 0; k < 3; ++k)
    addSegment<gpWire>(document.primitives, 0, 16 * k, 32, 16 * k);
  addSegment<gpPin>(document.primitives, 0, 100, 16, 100);
  addSegment<gpPin>(document.primitives, 0, 200, 16, 200);
  document.primitives.push_back(std::make_unique<gpText>());
  EXPECT_EQ(statisticsText(document),
            u"Totaly on the schematic: 6 objects,\r\nlines:\t0\tpins:\t2\t"
            u"wires:\t3\tcircles.:\t0\tareas:\t0\ttexts:\t1");
}

TEST_F(scrPropertyTest, LeavingStoresTheDescriptionAsOneLineOfTheCodePage) {
  schematic document;
  {
    scrProperty properties(document, area);
    paint(properties);
    EXPECT_TRUE(properties.descriptionField().toPlainText().isEmpty());
    EXPECT_TRUE(properties.statisticsField().isReadOnly());
    QTest::keyClicks(&properties.descriptionField(), "Amp");
    QTest::keyClick(&properties.descriptionField(), Qt::Key_Return); // a description is one line
    properties.descriptionField().insertPlainText(QString::fromUtf8(" Усилитель\n€ ✓"));
  }
  const std::string expected = "Amp \xD3\xF1\xE8\xEB\xE8\xF2\xE5\xEB\xFC \x88 ?";
  EXPECT_EQ(document.description, expected);
  EXPECT_FALSE(document.clean);

  document.clean = true;
  {
    scrProperty again(document, area);
    EXPECT_EQ(again.descriptionField().toPlainText(), QString::fromUtf8("Amp Усилитель € ?"));
  }
  EXPECT_TRUE(document.clean); // nothing changed
}

using scrAboutTest = screensInEnglish;

TEST_F(scrAboutTest, ShowsFourLinesWhenThePackHasNoExtraLine) {
  application().windowTitle = u"Korvel v1.1.105";
  scrAbout about(area);
  ASSERT_EQ(about.lines().size(), 4u);
  EXPECT_EQ(about.lines()[0], "Korvel v1.1.105");
  EXPECT_EQ(about.lines()[1], QString::fromStdU16String(loadString(stringAboutNotice)));
  EXPECT_EQ(about.lines()[3], "Electronic circuit editor");
  EXPECT_TRUE(area.accessibleDescription().contains("Electronic circuit editor"));

  resourceTable pack = application().instance;
  pack.strings[stringAboutNotice] = u"Свободная программа";
  pack.strings[stringExtraAboutLine] = u"Перевод";
  application().languagePack = pack;
  scrAbout russian(area);
  ASSERT_EQ(russian.lines().size(), 5u);
  EXPECT_EQ(russian.lines()[1], QString::fromUtf8("Свободная программа"));
  EXPECT_EQ(russian.lines()[4], QString::fromUtf8("Перевод"));
}

TEST_F(scrAboutTest, OnlyATapOnTheLinkOpensIt) {
  recordingOpener opener;
  scrAbout about(area);
  for (const int y : {5, 96, 95 + 18 + 5, 95 + 18 * 3 + 5, 95 + 18 * 4 + 5})
    about.onPointer(100, y, 'u'); // the icon, the title, the notice, the description, below
  EXPECT_TRUE(opener.opened.empty());
  about.onPointer(100, 95 + 18 * 2 + 5, 'd');
  EXPECT_TRUE(opener.opened.empty());
  about.onPointer(100, 95 + 18 * 2 + 5, 'u');
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].scheme(), "https");
  about.onKeyDown(Qt::Key_Return);
  EXPECT_EQ(opener.opened.size(), 2u);
}

} // namespace
