#include <gtest/gtest.h>

#include "model/canvas.h"
#include "model/gpHaveText.h"
#include "model/nextLabel.h"
#include "support/recordingDevice.h"

namespace {

struct testLabel : gpHaveText {
  explicit testLabel(std::uint8_t align) : gpHaveText(align) {}
};

struct shownCase {
  std::u16string text;
  std::uint32_t number;
  std::u16string shown;
};

TEST(shownLabelText, ReplacesOnlyTheFirstQuestionMarkWhenNumbered) {
  const std::u16string longText(300, u'x');
  for (const shownCase& c :
       {shownCase{u"R?", 0, u"R?"}, shownCase{u"R?", 7, u"R7"}, shownCase{u"R?", 12, u"R12"},
        shownCase{u"A?B?", 3, u"A3B?"}, shownCase{u"C1", 5, u"C1"},
        shownCase{longText + u"?", 42, longText + u"42"}})
    EXPECT_EQ(shownLabelText(c.text, c.number), c.shown);
}

// A label longer than a page is shown cut with an ellipsis, never in half a character, and the
// number still goes where its mark is within what is shown.
TEST(shownLabelText, CutsALabelLongerThanAPage) {
  const std::u16string page(longestShownLabel, u'x');
  const std::u16string pair = u"\U0001F600"; // two UTF-16 units
  const std::u16string beforePair(longestShownLabel - 1, u'x');
  for (const shownCase& c :
       {shownCase{page, 0, page}, shownCase{page + u"y", 0, page + u"\u2026"},
        shownCase{u"R?" + page, 5, u"R5" + page.substr(2) + u"\u2026"},
        shownCase{page + u"?", 5, page + u"\u2026"},
        shownCase{beforePair + pair, 0, beforePair + u"\u2026"},
        shownCase{beforePair.substr(1) + pair, 0, beforePair.substr(1) + pair}})
    EXPECT_EQ(shownLabelText(c.text, c.number), c.shown) << c.text.size();
}

class labelLayout : public testing::Test {
protected:
  // Lays the label out around the anchor (100, 200) with a measured size of 40 × 12.
  void layOut(testLabel& label) {
    device.fixedExtent = textExtent{40, 12};
    canvas c(device, 256, 0, 0);
    label.drawLabel(c, 0, 100, 200);
  }
  recordingDevice device;
};

struct layoutCase {
  std::int32_t angle;
  std::int32_t textX, textY;
  docRect textRect;
};

TEST_F(labelLayout, PlacesTheTextAlongItsOwnAxes) {
  // Alignment 9: centred horizontally, standing on the anchor; dx = -20, dy = -12.
  for (const layoutCase& c :
       {layoutCase{0, 80, 188, {80, 188, 120, 200}}, layoutCase{90, 88, 220, {88, 180, 100, 220}},
        layoutCase{180, 120, 212, {80, 200, 120, 212}},
        layoutCase{270, 112, 180, {100, 180, 112, 220}},
        layoutCase{-90, 112, 180, {100, 180, 112, 220}},
        layoutCase{450, 88, 220, {88, 180, 100, 220}},
        layoutCase{45, 80, 188, {80, 188, 120, 200}}}) {
    testLabel label(alignCentreX | alignBottom);
    label.text = u"R1";
    label.textAngle = c.angle;
    layOut(label);
    const labelPlacement& layout = label.text.layout();
    EXPECT_EQ(layout.x, c.textX) << c.angle;
    EXPECT_EQ(layout.y, c.textY) << c.angle;
    EXPECT_EQ(layout.rect, c.textRect) << c.angle;
    EXPECT_EQ(layout.width, 40);
    EXPECT_EQ(layout.height, 12);
    EXPECT_FALSE(label.textDirty);
  }
}

TEST_F(labelLayout, AlignmentFlagsPickTheCorner) {
  struct alignCase {
    std::uint8_t align;
    std::int32_t textX, textY;
  };
  for (const alignCase& c :
       {alignCase{0, 100, 200}, alignCase{alignRight, 60, 200}, alignCase{alignCentreY, 100, 194},
        alignCase{alignCentreX | alignRight | alignCentreY | alignBottom, 80, 194}}) {
    testLabel label(c.align);
    label.text = u"R1";
    layOut(label);
    EXPECT_EQ(label.text.layout().x, c.textX) << int(c.align);
    EXPECT_EQ(label.text.layout().y, c.textY) << int(c.align);
  }
}

TEST_F(labelLayout, MeasuresOncePerChangeAndDrawsEveryTime) {
  testLabel label(0);
  label.text = u"R?";
  device.fixedExtent = textExtent{40, 12};
  canvas c(device, 512, 0, 0);
  label.drawLabel(c, 7, 100, 200);
  label.drawLabel(c, 7, 100, 200);
  EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "measure R7"), 1);
  EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "text 200,400 R7"), 2);
  // The device extent is converted to document units at the canvas's scale.
  EXPECT_EQ(label.text.layout().width, 20);
  EXPECT_EQ(label.text.layout().height, 6);
}

TEST_F(labelLayout, SelectsTheFontForSizeAndAngle) {
  testLabel label(0);
  label.text = u"X";
  label.textSize = 20;
  label.textAngle = 90;
  canvas c(device, 512, 0, 0);
  label.drawLabel(c, 0, 0, 0);
  ASSERT_FALSE(device.calls.empty());
  EXPECT_EQ(device.calls.front(), "font 40 90");
}

// A damaged file's text size of 2^31 - 1 is drawn and measured no larger than the drawing space,
// and kept as it is.
TEST_F(labelLayout, HugeTextSizesAreDrawnAtTheLargestShownSize) {
  testLabel label(0);
  label.text = u"X";
  label.textSize = INT32_MAX;
  canvas c(device, 256, 0, 0);
  label.drawLabel(c, 0, 0, 0);
  ASSERT_FALSE(device.calls.empty());
  EXPECT_EQ(device.calls.front(), "font " + std::to_string(largestShownTextSize) + " 0");
  EXPECT_EQ(label.textSize, INT32_MAX);
}

TEST_F(labelLayout, ALabelWithoutTextDrawsNothing) {
  testLabel label(0);
  canvas c(device, 256, 0, 0);
  label.drawLabel(c, 3, 0, 0);
  EXPECT_TRUE(device.calls.empty());
  EXPECT_TRUE(label.textDirty);
}

// The texts a label can have: none, empty, short, and longer than a string holds in place.
const std::optional<std::u16string> labelTexts[] = {std::nullopt, u"", u"R1",
                                                    u"a label longer than a short string"};

std::string described(const std::optional<std::u16string>& text) {
  return text ? '"' + std::string(text->begin(), text->end()) + '"' : "none";
}

TEST_F(labelLayout, ACopyKeepsTextAndAttributesWithAFreshLayout) {
  for (const auto& text : labelTexts) {
    SCOPED_TRACE(described(text));
    testLabel source(9);
    source.text = text;
    source.textSize = 24;
    source.textAngle = 90;
    layOut(source);
    const labelPlacement laidOut = source.text.layout();
    const testLabel copy(source);
    EXPECT_EQ(copy.text.has_value(), text.has_value());
    EXPECT_EQ(copy.text.value_or(u"-"), text.value_or(u"-"));
    EXPECT_EQ(copy.textAlign, 9);
    EXPECT_EQ(copy.textSize, 24);
    EXPECT_EQ(copy.textAngle, 90);
    EXPECT_EQ(copy.text.layout(), labelPlacement{});
    EXPECT_TRUE(copy.textDirty);
    EXPECT_EQ(source.text.layout(), laidOut); // the source keeps its own
  }
}

// A label given other text keeps its layout (its owner marks it dirty when that matters); a label
// whose text is taken away has none.
TEST_F(labelLayout, ANewTextKeepsTheLayoutUntilTheTextIsTakenAway) {
  for (const auto& from : labelTexts)
    for (const auto& to : labelTexts) {
      SCOPED_TRACE(described(from) + " to " + described(to));
      testLabel label(0);
      label.text = from;
      layOut(label);
      const labelPlacement before = label.text.layout();
      label.text = to;
      EXPECT_EQ(label.text.has_value(), to.has_value());
      EXPECT_EQ(label.text.value_or(u"-"), to.value_or(u"-"));
      EXPECT_EQ(label.text.layout(), to ? before : labelPlacement{});
      label.textDirty = true;
      layOut(label);
      EXPECT_EQ(label.text.layout().width, to ? 40 : 0); // a label without text has no layout
    }
}

TEST(nextLabelText, CountsTheFirstNumberUp) {
  struct nextCase {
    std::u16string field, next;
  };
  for (const nextCase& c :
       {nextCase{u"R1", u"R2"}, nextCase{u"C12a", u"C13"}, nextCase{u"D999", u"D1000"},
        nextCase{u"D1000", u"D1000"}, nextCase{u"X?", u"X?"}, nextCase{u"", u""},
        nextCase{u"Q99999999999999999999", u"Q99999999999999999999"}, nextCase{u"7", u"8"}}) {
    EXPECT_EQ(nextLabelText(c.field), c.next);
  }
}

} // namespace
