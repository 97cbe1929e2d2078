#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "base/screenMetrics.h"
#include "base/stringIds.h"
#include "model/schematic.h"
#include "screens/newComponent.h"
#include "services/application.h"

namespace fs = std::filesystem;

namespace {

constexpr int previewWidth = 240;
constexpr int previewHeight = 400;

// A library in a scratch folder: category folders holding component files.
class newComponentTest : public testing::Test {
protected:
  void SetUp() override {
    library = fs::path(std::getenv("HOME")) / "lib";
    fs::create_directories(library);
  }
  void TearDown() override { fs::remove_all(library); }

  void add(const std::string& category, const std::string& file, const std::string& records) {
    fs::create_directories(library / category);
    std::ofstream(library / category / file) << "KV5F v1.1.0\ncomponent\n" << records;
  }
  // Chooses category and component by their shown texts and lets the browser follow.
  void choose(newComponent& browser, const QString& category, const QString& component) {
    browser.categoryList().setCurrentIndex(browser.categoryList().findText(category));
    browser.watchSelections();
    const auto found = browser.componentList().findItems(component, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    browser.componentList().setCurrentItem(found.front());
    browser.watchSelections();
  }
  static QStringList texts(const QListWidget& list) {
    QStringList shown;
    for (int k = 0; k < list.count(); ++k)
      shown << list.item(k)->text();
    return shown;
  }
  static void paint(newComponent& browser, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    browser.paint(painter, width, height);
  }
  // The painted preview's pixels that are not white or the frame, as a bounding box.
  static QRect drawnPixels(newComponent& browser) {
    QImage picture(previewWidth, previewHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    browser.paint(painter, previewWidth, previewHeight);
    painter.end();
    const QRect inside = browser.previewFrame().adjusted(2, 2, -2, -2);
    QRect drawn;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (picture.pixel(x, y) != qRgb(255, 255, 255))
          drawn |= QRect(x, y, 1, 1);
    return drawn;
  }

  fs::path library;
  QWidget area;
};

TEST_F(newComponentTest, ListsCategoryFoldersAndEveryFileOfTheChosenOneWithoutItsExtension) {
  add("Passives", "Resistor.sch", "l;0;1;0;0;32;0;1;0:\n");
  std::ofstream(library / "Passives" / "notes.txt") << "not a drawing";
  add("Diodes", "LED.sch", "l;0;1;0;0;32;0;1;0:\n");
  std::ofstream(library / "readme.txt") << "a file, not a category";
  newComponent browser(library, area);
  ASSERT_EQ(browser.categoryList().count(), 2);
  EXPECT_EQ(browser.categoryList().itemText(0), "Diodes");
  EXPECT_EQ(browser.categoryList().itemText(1), "Passives");

  choose(browser, "Passives", "Resistor");
  EXPECT_EQ(texts(browser.componentList()), QStringList({"notes", "Resistor"}));
  ASSERT_NE(browser.preview(), nullptr);
  EXPECT_EQ(browser.preview()->primitives.size(), 1u);

  choose(browser, "Passives", "notes"); // notes.sch does not exist
  EXPECT_EQ(browser.preview(), nullptr);
}

TEST_F(newComponentTest, OpensOnTheCategoryChosenLast) {
  add("A", "x.sch", "");
  add("B", "y.sch", "");
  {
    newComponent browser(library, area);
    browser.categoryList().setCurrentIndex(1);
    browser.watchSelections();
  }
  newComponent again(library, area);
  EXPECT_EQ(again.categoryList().currentIndex(), 1);
  again.watchSelections();
  EXPECT_EQ(texts(again.componentList()), QStringList({"y"}));
}

TEST_F(newComponentTest, AMissingLibraryOrAnEmptyComponentShowsNoPreview) {
  newComponent empty(library / "missing", area);
  empty.watchSelections();
  EXPECT_EQ(empty.categoryList().count(), 0);
  EXPECT_TRUE(drawnPixels(empty).isValid()); // the grey "not available" text, nothing else

  add("A", "blank.sch", "");
  newComponent browser(library, area);
  choose(browser, "A", "blank");
  ASSERT_NE(browser.preview(), nullptr);
  EXPECT_TRUE(browser.preview()->primitives.empty());
}

// A small component is shown at one unit per pixel, a large one shrunk into the frame within its
// margin; either is centred, and a line with no height is fitted by its width alone.
TEST_F(newComponentTest, FitsThePreviewIntoTheFrameCentredWithoutEnlarging) {
  const int margin = mulDivRound(21, screenDpi(), 96);
  struct fitCase {
    const char* records;
    int width, height; // expected drawn size in pixels, within one pixel
  };
  add("A", "part.sch", "");
  const QRect frame = [&] {
    newComponent browser(library, area);
    paint(browser, previewWidth, previewHeight);
    return browser.previewFrame();
  }();
  const int room = frame.width() - 2 * margin;
  for (const fitCase& c :
       {fitCase{"l;0;1;100;100;140;100;1;0:\nl;0;1;100;100;100;120;1;0:\n", 41, 21},
        fitCase{"l;0;1;0;0;4000;0;1;0:\n", room, 1}}) {
    add("A", "part.sch", c.records);
    newComponent browser(library, area);
    choose(browser, "A", "part");
    const QRect drawn = drawnPixels(browser);
    EXPECT_NEAR(drawn.width(), c.width, 1) << c.records;
    EXPECT_NEAR(drawn.height(), c.height, 1) << c.records;
    EXPECT_NEAR(drawn.center().x(), frame.center().x(), 1) << c.records;
    EXPECT_NEAR(drawn.center().y(), frame.center().y(), 1) << c.records;
  }
}

// In an upright window the controls span its width above the preview, and the list shows many
// names; in a wide one the list and the preview stand side by side, each half the width.
TEST_F(newComponentTest, TheBrowserFillsTheWindowUprightOrWide) {
  for (int k = 0; k < 30; ++k)
    add("Passives", "Part " + std::to_string(k) + ".sch", "");
  newComponent browser(library, area);
  browser.watchSelections();
  paint(browser, 480, 720);
  const QRect list = browser.componentList().geometry();
  EXPECT_GE(list.width(), 460);
  EXPECT_GE(browser.categoryList().width(), 460);
  EXPECT_GE(browser.searchField().width(), 460);
  EXPECT_GE(list.height() / browser.componentList().sizeHintForRow(0), 10);
  EXPECT_GE(browser.previewFrame().width(), 460);
  EXPECT_GT(browser.previewFrame().top(), list.bottom());
  EXPECT_LE(browser.previewFrame().bottom(), 720);

  paint(browser, 1000, 600);
  const QRect wideList = browser.componentList().geometry();
  EXPECT_GE(wideList.width(), 480);
  EXPECT_GE(wideList.height() / browser.componentList().sizeHintForRow(0), 15);
  EXPECT_GT(browser.previewFrame().left(), wideList.right());
  EXPECT_LE(browser.previewFrame().right(), 1000);
  EXPECT_GE(browser.previewFrame().height(), 500);
}

TEST_F(newComponentTest, TheFirstComponentIsChosenAndPreviewedAtOnce) {
  add("Passives", "Capacitor.sch", "l;0;1;0;0;32;0;1;0:\n");
  add("Passives", "Resistor.sch", "");
  newComponent browser(library, area);
  browser.watchSelections();
  EXPECT_EQ(browser.componentList().currentRow(), 0);
  ASSERT_NE(browser.preview(), nullptr);
  EXPECT_EQ(browser.preview()->primitives.size(), 1u);
}

// Typing into the search field lists the matching components of every category, named with their
// category; the keyboard moves through them and the chosen one is previewed. Clearing the field
// lists the chosen category again.
TEST_F(newComponentTest, TheSearchFieldFindsComponentsAcrossCategories) {
  add("Passives", "Resistor.sch", "");
  add("Passives", "Capacitor.sch", "");
  add("Integrated circuits", "Comparator.sch", "");
  add("Semiconductors", "NPN transistor.sch", "l;0;1;0;0;32;0;1;0:\n");
  newComponent browser(library, area);
  browser.categoryList().setCurrentIndex(browser.categoryList().findText("Passives"));
  browser.watchSelections();
  QTest::keyClicks(&browser.searchField(), "tor");
  EXPECT_EQ(texts(browser.componentList()),
            QStringList({"Comparator (Integrated circuits)", "Capacitor (Passives)",
                         "Resistor (Passives)", "NPN transistor (Semiconductors)"}));
  EXPECT_EQ(browser.componentList().currentRow(), 0);
  for (int k = 0; k < 3; ++k)
    QTest::keyClick(&browser.componentList(), Qt::Key_Down);
  browser.watchSelections();
  ASSERT_NE(browser.preview(), nullptr);
  EXPECT_EQ(browser.preview()->primitives.size(), 1u); // the transistor's line

  QTest::keyClicks(&browser.searchField(), "XYZ");
  EXPECT_EQ(browser.componentList().count(), 0);
  browser.watchSelections();
  EXPECT_EQ(browser.preview(), nullptr);

  browser.searchField().clear();
  EXPECT_EQ(texts(browser.componentList()), QStringList({"Capacitor", "Resistor"}));
}

// The names file beside the library names categories and components in the user's language; a
// name it lacks stays as on the disk, and the file on the disk is what is loaded.
TEST_F(newComponentTest, NamesAreShownInTheUsersLanguageWithTheDiskNamesAsFallback) {
  add("Passives", "Resistor.sch", "l;0;1;0;0;32;0;1;0:\n");
  add("Passives", "Varistor.sch", "");
  add("Power", "Ground.sch", "");
  std::ofstream(library / "names.json")
      << R"({"ru": {"Passives": "Пассивные", "Resistor": "Резистор", "Power": "Питание"},
              "de": {"Resistor": "Widerstand"}})";
  resourceTable russian;
  russian.strings[stringLanguageCode] = u"ru";
  application().languagePack = russian;
  {
    newComponent browser(library, area);
    EXPECT_EQ(browser.categoryList().itemText(0), QString::fromUtf8("Пассивные"));
    EXPECT_EQ(browser.categoryList().itemText(1), QString::fromUtf8("Питание"));
    choose(browser, QString::fromUtf8("Пассивные"), "Varistor");
    EXPECT_EQ(texts(browser.componentList()),
              QStringList({"Varistor", QString::fromUtf8("Резистор")}));
    choose(browser, QString::fromUtf8("Пассивные"), QString::fromUtf8("Резистор"));
    ASSERT_NE(browser.preview(), nullptr);
    EXPECT_EQ(browser.preview()->primitives.size(), 1u);
    browser.searchField().insert(QString::fromUtf8("рез"));
    EXPECT_EQ(texts(browser.componentList()),
              QStringList({QString::fromUtf8("Резистор (Пассивные)")}));
  }
  application().languagePack.reset();
  newComponent english(library, area);
  EXPECT_EQ(english.categoryList().itemText(0), "Passives");
}

} // namespace
