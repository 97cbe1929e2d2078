#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "model/schematic.h"
#include "model/screenMetrics.h"
#include "screens/newComponent.h"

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
  // The painted preview's pixels that are not white or the frame, as a bounding box.
  static QRect drawnPixels(newComponent& browser) {
    QImage picture(previewWidth, previewHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    browser.paint(painter, previewWidth, previewHeight);
    painter.end();
    const int frameTop = mulDivRound(121, screenDpi(), 96);
    QRect drawn;
    for (int y = frameTop + 2; y < previewHeight - 8; ++y)
      for (int x = 8; x < mulDivRound(235, screenDpi(), 96) - 2; ++x)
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
  const int frameLeft = mulDivRound(5, screenDpi(), 96);
  const int frameRight = mulDivRound(235, screenDpi(), 96);
  const int frameTop = mulDivRound(121, screenDpi(), 96);
  const int frameBottom = previewHeight - mulDivRound(5, screenDpi(), 96);
  const int margin = mulDivRound(21, screenDpi(), 96);
  struct fitCase {
    const char* records;
    int width, height; // expected drawn size in pixels, within one pixel
  };
  const int room = frameRight - frameLeft - 2 * margin;
  for (const fitCase& c :
       {fitCase{"l;0;1;100;100;140;100;1;0:\nl;0;1;100;100;100;120;1;0:\n", 41, 21},
        fitCase{"l;0;1;0;0;4000;0;1;0:\n", room, 1}}) {
    add("A", "part.sch", c.records);
    newComponent browser(library, area);
    choose(browser, "A", "part");
    const QRect drawn = drawnPixels(browser);
    EXPECT_NEAR(drawn.width(), c.width, 1) << c.records;
    EXPECT_NEAR(drawn.height(), c.height, 1) << c.records;
    EXPECT_NEAR(drawn.center().x(), (frameLeft + frameRight) / 2, 1) << c.records;
    EXPECT_NEAR(drawn.center().y(), (frameTop + frameBottom) / 2, 1) << c.records;
  }
}

} // namespace
