/*
 * Checks how stored settings become the options for picture and SVG export, with numbers outside a
 * range pulled to its nearest limit. Each case builds a storedSettings object, which puts text
 * values under their keys in a memory backend, then hands its store to the function under test and
 * compares the resulting fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "services/exportSettings.h"
#include "support/memorySettings.h"

namespace {

// A store of its own over the given settings, read-only, as the command-line tool opens them after
// the editor has run (its zoom step is stored).
class storedSettings {
public:
  explicit storedSettings(std::map<std::string, std::optional<std::u16string>> values) {
    settings_.values = std::move(values);
    // Set after the move, so it replaces a "0cff" the caller may have passed.
    settings_.values["0cff"] = u"150";
    store_.openReadOnly(std::make_unique<memorySettingsBackend>(settings_));
  }
  const settingsStore& store() const { return store_; }

private:
  // Declared before store_ so that it outlives the store, whose backend is built from it.
  memorySettings settings_;
  settingsStore store_;
};

// Copying char by char is enough, as to_string gives only ASCII digits and a minus sign.
std::u16string number(std::int32_t value) {
  const std::string text = std::to_string(value);
  return {text.begin(), text.end()};
}

TEST(exportSettings, PictureOptionsComeFromTheSettingsWithinTheirRanges) {
  struct settingsCase {
    std::int32_t scale, border, dpi, selection;
    bmpExportOptions expected;
  };
  // In the third row 9, 500 and 200000 become 3, 100 and 99999; in the fourth the negatives become
  // 0. A selection of 7 counts as false.
  const settingsCase cases[] = {
      {2, 30, 300, 1, {2, 30, 300, true}},
      {0, 0, 96, 0, {0, 0, 96, false}},
      {9, 500, 200000, 7, {3, 100, 99999, false}},
      {-1, -5, -96, 1, {0, 0, 0, true}},
  };
  for (const settingsCase& c : cases) {
    const storedSettings settings({{"09ff", number(c.scale)},
                                   {"08ff", number(c.border)},
                                   {"0fff", number(c.dpi)},
                                   {"0aff", number(c.selection)},
                                   {"02ff", number(0x00123456)}});
    const bmpExportOptions o = bmpExportOptionsFromSettings(settings.store());
    EXPECT_EQ(o.scaleIndex, c.expected.scaleIndex) << c.scale;
    EXPECT_EQ(o.border, c.expected.border) << c.border;
    EXPECT_EQ(o.dpi, c.expected.dpi) << c.dpi;
    EXPECT_EQ(o.removeSelection, c.expected.removeSelection) << c.selection;
    EXPECT_EQ(o.selectionColor, 0x00123456u);
  }
}

TEST(exportSettings, SvgBorderStaysWithinItsRangeAndOpenEndsTakeTheSelectionColour) {
  struct borderCase {
    std::int32_t stored, used;
  };
  for (const borderCase c : {borderCase{30, 30}, {0, 0}, {250, 100}, {-7, 0}}) {
    // The key "02ff" also supplies selectionColor in the picture test.
    const storedSettings settings({{"07ff", number(c.stored)}, {"02ff", number(0x00ABCDEF)}});
    const svgExportOptions o = svgExportOptionsFromSettings(settings.store());
    EXPECT_EQ(o.border, c.used) << c.stored;
    EXPECT_EQ(o.openEndColor, 0x00ABCDEFu);
  }
}

} // namespace
