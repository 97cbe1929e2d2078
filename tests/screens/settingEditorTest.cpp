/*
 * Drives a settings list by pointer taps and key presses and checks what reaches the settings
 * store, what the rows show and what a screen reader is told. Each test starts from default
 * settings in a temporary file. A tap on a value opens an editor, which editorWindow() returns
 * until it closes; closing it stores the value unless Escape was pressed. Taps are aimed through
 * the list of visible rows, so a heading must be expanded before a row under it can be found.
 * Colours go through a scripted dialog installed in place of the real one.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "platform/fileDialogs.h"
#include "platform/qtSettingsBackend.h"
#include "platform/resourceTableReader.h"
#include "screens/settingEditor.h"
#include "services/application.h"
#include "services/settingsStore.h"

namespace {

std::int32_t stored(std::uint32_t id) { return programSettings().number(id); }

TEST(typedSettingNumber, ReadsTheLeadingIntegerAndLimitsItToTheSettingsRange) {
  struct typedCase {
    std::uint32_t setting;
    std::u16string typed;
    std::int32_t stores;
  };
  // Limits apply after the leading integer is read: 50 is raised to the minimum 101 and 20000 is
  // cut to 12800. Compared as unsigned, -5 is a huge number, so it gives the maximum 99 and not
  // the minimum 3. A number too long for 32 bits also ends at the maximum.
  for (const typedCase& c : {
           typedCase{settingZoomStep, u"50", 101},
           typedCase{settingZoomStep, u"20000", 12800},
           typedCase{settingZoomStep, u"1,5", 101}, // reads as 1
           typedCase{settingZoomStep, u"200", 200},
           typedCase{settingTextSize, u"-5", 99}, // negative numbers compare as huge ones
           typedCase{settingTextSize, u"abc", 3}, // no number reads 0, then the minimum
           typedCase{settingSvgBorder, u"", 0},
           typedCase{settingBmpDpi, u"99999999999", 99999},
           typedCase{settingBmpDpi, u"  72dpi", 72},
       })
    EXPECT_EQ(typedSettingNumber(c.typed, *findSetting(c.setting)), c.stores)
        << std::string(c.typed.begin(), c.typed.end());
}

// Scripted colour dialog: records the colour it was opened on and answers with a set answer.
class scriptedColour : public fileDialogs {
public:
  // Constructing the object installs it as the current dialogs and remembers the ones it replaced;
  // the destructor puts those back. Instances must therefore end in the reverse order of their
  // creation, which plain scopes ensure. Copying is deleted because a copy would restore the
  // earlier dialogs a second time.
  explicit scriptedColour(std::optional<QColor> answer)
      : answer_(answer), previous_(setFileDialogs(this)) {}
  ~scriptedColour() override { setFileDialogs(previous_); }
  scriptedColour(const scriptedColour&) = delete;
  scriptedColour& operator=(const scriptedColour&) = delete;
  std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override {
    return std::nullopt;
  }
  std::optional<QString> saveFile(QWidget*, const QString&, const QStringList&) override {
    return std::nullopt;
  }
  std::optional<QColor> chooseColor(QWidget*, QColor initial, customColorSet set) override {
    openedOn = initial;
    openedSet = set;
    return answer_;
  }
  QColor openedOn;
  // Starts as the set the settings screen should not pass, so the later comparison fails if the
  // dialog was never opened.
  customColorSet openedSet = customColorSet::drawing;

private:
  std::optional<QColor> answer_;
  fileDialogs* previous_;
};

// A settings screen over first-run settings in a scratch file, in a 480 × 720 client area.
class settingEditorTest : public testing::Test {
protected:
  // The order matters: the editor reads texts and settings, so resources and store must be ready
  // before it is built. The area is shown because one test checks that a drop-down list is really
  // visible.
  void SetUp() override {
    application().instance = programResources();
    programSettings().open(
        std::make_unique<qtSettingsBackend>(folder.filePath(QStringLiteral("Dravik.ini"))),
        [] { return true; });
    area.resize(480, 720);
    area.show();
    editor = std::make_unique<CSettingEditor>(area);
    paint();
  }
  void TearDown() override {
    // The editor goes first, since destroying it can still store a value being typed and needs an
    // open store for that.
    editor.reset();
    programSettings().close();
  }

  void paint() {
    QImage picture(area.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    editor->paint(painter, area.width(), area.height());
  }
  // The visible position of the row labelled text.
  int position(const char16_t* label) const {
    // visibleRows() holds indices into rows(), and the result is a position in visibleRows(),
    // which is what decides where a row lies on screen. Collapsed rows are not found; the failure
    // is recorded and -1 returned.
    const auto& visible = editor->visibleRows();
    for (std::size_t p = 0; p < visible.size(); ++p)
      if (editor->rows()[visible[p]].label == label)
        return static_cast<int>(p);
    ADD_FAILURE() << "no visible row is labelled so";
    return -1;
  }
  int rowMiddle(const char16_t* label) const {
    const int h = CSettingEditor::rowHeight();
    // The list starts half a row below the top edge. With a row height of 20, position 2 has its
    // middle at 10 + 40 + 10 = 60. Scrolling is not taken into account.
    return h / 2 + position(label) * h + h / 2;
  }
  // What a screen reader reads of the row labelled label: its name and its description.
  QString readOut(const char16_t* label) const {
    for (QWidget* row : editor->list().widget()->findChildren<QWidget*>())
      if (row->metaObject() == &QWidget::staticMetaObject &&
          row->accessibleName() == QString::fromStdU16String(label)) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(row);
        return read->text(QAccessible::Name) + ": " + read->text(QAccessible::Description);
      }
    ADD_FAILURE() << "no row is labelled so";
    return {};
  }
  void tapLabel(const char16_t* label) { editor->onPointer(20, rowMiddle(label), 'u'); }
  void tapValue(const char16_t* label) {
    editor->onPointer(area.width() - 40, rowMiddle(label), 'u');
  }

  QTemporaryDir folder;
  QWidget area;
  std::unique_ptr<CSettingEditor> editor;
};

TEST_F(settingEditorTest, HeadingsExpandAndCollapseWithATap) {
  // Eight rows of the handheld's settings, the autosave interval and the simulation time limit.
  EXPECT_EQ(editor->visibleRows().size(), 10u);
  tapLabel(u"Colors");
  // Colors adds five rows. Export settings then adds only its two sub-headings, and collapsing
  // Colors takes its five away: 10, 15, 17, 12.
  EXPECT_EQ(editor->visibleRows().size(), 15u);
  tapLabel(u"Export settings");
  EXPECT_EQ(editor->visibleRows().size(), 17u); // its two headings, still collapsed
  tapLabel(u"Colors");
  EXPECT_EQ(editor->visibleRows().size(), 12u);
  EXPECT_EQ(editorWindow(), nullptr);
}

TEST_F(settingEditorTest, ANumberFieldStoresWhenAnotherRowIsTappedAndNotOnEscape) {
  tapValue(u"Zoom step");
  auto* field = qobject_cast<QLineEdit*>(editorWindow());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "150");
  EXPECT_EQ(field->selectedText(), "150");
  // The old value is selected on opening, so the first digit replaces it. The letter and the plus
  // sign are refused, leaving 200.
  QTest::keyClicks(field, "2a+00");
  EXPECT_EQ(field->text(), "200");
  // Even a tap on another row's label closes the open field and stores its value.
  tapLabel(u"Text size");
  EXPECT_EQ(stored(settingZoomStep), 200);
  EXPECT_EQ(editorWindow(), nullptr);

  tapValue(u"Text size");
  field = qobject_cast<QLineEdit*>(editorWindow());
  ASSERT_NE(field, nullptr);
  field->selectAll();
  QTest::keyClicks(field, "1.5");
  // A typed point turns into a comma. Escape then drops the edit, so the stored 16 remains.
  EXPECT_EQ(field->text(), "1,5");
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(editorWindow(), nullptr);
  EXPECT_EQ(stored(settingTextSize), 16);

  tapValue(u"Text size");
  field = qobject_cast<QLineEdit*>(editorWindow());
  ASSERT_NE(field, nullptr);
  field->selectAll();
  QTest::keyClicks(field, "-5");
  QTest::keyClick(field, Qt::Key_Return);
  // Return stores through the same limits as above: the minus sign is accepted in the field, but
  // -5 ends as 99, and the row shows the limited value rather than the typed one.
  EXPECT_EQ(stored(settingTextSize), 99);
  EXPECT_EQ(editor->rows()[editor->visibleRows()[static_cast<std::size_t>(position(u"Text size"))]]
                .items[0]
                .text,
            u"99");
}

TEST_F(settingEditorTest, AChoiceListOpensDroppedDownAndStoresTheChosenLine) {
  tapValue(u"Grid size");
  auto* list = qobject_cast<QComboBox*>(editorWindow());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->currentText(), "16 (default)");
  EXPECT_TRUE(list->view()->isVisible());
  // Keys go to the drop-down's view, which handles them while the list is open. One step down from
  // 16 is 32.
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  // The store holds 3 while the row reads 32: the number kept is not the grid size itself.
  EXPECT_EQ(stored(settingGridSize), 3);
  EXPECT_EQ(editorWindow(), nullptr);
  EXPECT_EQ(editor->rows()[editor->visibleRows()[static_cast<std::size_t>(position(u"Grid size"))]]
                .items[0]
                .text,
            u"32");
}

TEST_F(settingEditorTest, ALabelTapOnlyOutlinesTheLabel) {
  tapLabel(u"Zoom step");
  EXPECT_EQ(editorWindow(), nullptr);
  EXPECT_EQ(stored(settingZoomStep), 150);
}

TEST_F(settingEditorTest, AColourOpensTheDialogOnTheStoredColourAndCancelStoresNothing) {
  tapLabel(u"Colors");
  {
    // The braces end this dialog before the next one is installed. An empty answer stands for
    // Cancel.
    scriptedColour dialog(std::nullopt);
    tapValue(u"Background");
    EXPECT_EQ(dialog.openedOn, QColor(255, 255, 255));
    EXPECT_EQ(dialog.openedSet, customColorSet::settings);
  }
  EXPECT_EQ(stored(settingBackgroundColor), 0x00FFFFFF);
  scriptedColour dialog(QColor(0x10, 0x20, 0x30));
  tapValue(u"Selected");
  // Colours are stored with red in the lowest byte, so red 0x10, green 0x20 and blue 0x30 become
  // 0x00302010.
  EXPECT_EQ(stored(settingSelectionColor), 0x00302010);
  EXPECT_EQ(editorWindow(), nullptr);
}

// Unlike a list that never scrolls, every row stays reachable on a small screen.
TEST_F(settingEditorTest, TheListScrollsToRowsBelowTheBottomEdge) {
  area.resize(240, 200);
  paint();
  // The order counts: the two file headings become visible only once Export settings is expanded.
  for (const char16_t* heading : {u"Colors", u"Export settings", u"To SVG file", u"To BMP file"})
    tapLabel(heading);
  EXPECT_EQ(editor->visibleRows().size(), 22u);
  paint();
  QScrollBar& bar = *editor->list().verticalScrollBar();
  ASSERT_GT(bar.maximum(), 0);
  bar.setValue(bar.maximum());
  const int h = CSettingEditor::rowHeight();
  // The last of 22 rows has position 21. This is the sum from rowMiddle less the scroll offset,
  // which turns a place in the list into one in the window.
  const int lastRowInView = h / 2 + 21 * h + h / 2 - bar.value();
  ASSERT_LT(lastRowInView, 200);
  editor->onPointer(area.width() - 30, lastRowInView, 'u');
  EXPECT_NE(qobject_cast<QLineEdit*>(editorWindow()), nullptr); // the simulation time limit
}

TEST_F(settingEditorTest, ClosingTheScreenStoresAValueStillBeingTyped) {
  tapValue(u"Line width");
  auto* field = qobject_cast<QLineEdit*>(editorWindow());
  ASSERT_NE(field, nullptr);
  field->selectAll();
  QTest::keyClicks(field, "7");
  // No Return and no other tap: destroying the screen alone has to store the 7.
  editor.reset();
  EXPECT_EQ(stored(settingLineWidth), 7);
}

// A screen reader hears the stored value as soon as the editor closes, not at the next tap.
TEST_F(settingEditorTest, ARowTellsAScreenReaderItsNewValueWhenTheEditorCloses) {
  EXPECT_EQ(readOut(u"Zoom step"), "Zoom step: 150");
  tapValue(u"Zoom step");
  QWidget* field = editorWindow();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), "Zoom step");
  QTest::keyClicks(field, "200");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(readOut(u"Zoom step"), "Zoom step: 200");

  tapValue(u"Grid size");
  auto* list = qobject_cast<QComboBox*>(editorWindow());
  ASSERT_NE(list, nullptr);
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  EXPECT_EQ(readOut(u"Grid size"), "Grid size: 32");

  tapLabel(u"Colors");
  scriptedColour dialog(QColor(0x10, 0x20, 0x30));
  tapValue(u"Background");
  // The description gives the colour in the usual red, green, blue order, although the store keeps
  // the bytes the other way round.
  EXPECT_EQ(readOut(u"Background"), "Background: #102030");
}

} // namespace
