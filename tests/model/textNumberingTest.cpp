/*
 * Checks how texts such as "R?" get their numbers and how a designator is split into prefix and
 * number. numberTextSeries works on a list of pointers and writes autoNumber and textDirty into
 * the texts themselves, so the tests own the texts and read the results from them afterwards. The
 * order of the pointers, not of the texts in memory, decides the numbering.
 */
#include <gtest/gtest.h>

#include "model/textNumbering.h"

namespace {

std::vector<std::uint32_t> numberSeries(const std::vector<std::u16string>& strings) {
  // Created at full size, because growing the vector later would invalidate the pointers taken in
  // the loop.
  std::vector<gpText> texts(strings.size());
  std::vector<gpText*> pointers;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    texts[i].text = strings[i];
    texts[i].autoNumber = 77; // stale numbers from an earlier pass are replaced
    pointers.push_back(&texts[i]);
  }
  numberTextSeries(pointers);
  std::vector<std::uint32_t> numbers;
  for (const gpText& t : texts)
    numbers.push_back(t.autoNumber);
  return numbers;
}

TEST(textNumbering, DesignatorsTakeTheLowestFreeNumbersOfTheirPrefix) {
  struct numberingCase {
    const char* what;
    std::vector<std::u16string> texts;
    std::vector<std::uint32_t> numbers;
  };
  // Fixed numbers are set aside before any is given out, wherever they stand: with R1 and R3 in
  // the list the open Rs take 2, 4 and 5, and with C2 at the end the second C skips to 3. Fixed
  // designators and free texts get 0. "R1a" is free text and so does not reserve 1.
  const numberingCase cases[] = {
      {"series per prefix in list order", {u"R?", u"R?", u"C?", u"R?", u"GND"}, {1, 2, 1, 3, 0}},
      {"a fixed designator keeps its number from the series",
       {u"R?", u"R1", u"R?", u"R3", u"R?"}, {2, 0, 4, 0, 5}},
      {"a fixed number after the series still counts", {u"C?", u"C?", u"C2"}, {1, 3, 0}},
      {"free texts use up no number",
       {u"Common-emitter stage", u"R?", u"Rb?", u"R1a", u"R?x", u"?", u"R?"},
       {0, 1, 1, 0, 0, 0, 2}},
      {"prefixes are whole and case counts", {u"IC?", u"I?", u"ic?", u"IC7", u"IC?"},
       {1, 1, 1, 0, 2}},
      {"empty and missing texts", {u"", u"R?"}, {0, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(numberSeries(c.texts), c.numbers) << c.what;
}

// Numbering again after a text is inserted: the texts whose numbers moved are laid out anew, the
// others keep their layout.
TEST(textNumbering, OnlyTextsWhoseNumberChangedAreLaidOutAnew) {
  std::vector<gpText> texts(4);
  const std::u16string strings[] = {u"R?", u"C?", u"R?", u"C?"};
  std::vector<gpText*> pointers;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i].text = strings[i];
    pointers.push_back(&texts[i]);
  }
  numberTextSeries(pointers);
  for (gpText& t : texts)
    t.textDirty = false; // as drawn
  gpText inserted;
  inserted.text = u"C?";
  pointers.insert(pointers.begin() + 2, &inserted); // R1 C1 [C2] R2 C2 -> C3
  numberTextSeries(pointers);
  // The inserted C takes 2, which pushes this one from 2 to 3. The R series is not touched by it.
  EXPECT_EQ(texts[3].autoNumber, 3u);
  EXPECT_TRUE(texts[3].textDirty);
  for (std::size_t kept : {0u, 1u, 2u})
    EXPECT_FALSE(texts[kept].textDirty) << kept;
  EXPECT_TRUE(inserted.textDirty);
}

TEST(textNumbering, ReadsDesignators) {
  struct readCase {
    std::u16string text;
    std::optional<std::uint32_t> number; // none: no designator
    std::u16string prefix;
  };
  // An open "?" reads as number 0, and leading zeros are dropped. The largest 32-bit value is
  // still read, while a longer number is refused instead of wrapping around. The Cyrillic letter
  // that looks like R is no prefix.
  const readCase cases[] = {
      {u"R?", 0, u"R"},        {u"IC12", 12, u"IC"},   {u"Q007", 7, u"Q"},
      {u"R", std::nullopt, u""}, {u"?", std::nullopt, u""}, {u"R1?", std::nullopt, u""},
      {u"1k", std::nullopt, u""}, {u"R 1", std::nullopt, u""}, {u"R99999999999", std::nullopt, u""},
      {u"\u0420?", std::nullopt, u""}, {u"R4294967295", 4294967295u, u"R"},
  };
  for (const auto& c : cases) {
    const auto read = readDesignator(c.text);
    // Stops the test on a mismatch, so that the case's number is known to exist when it is
    // dereferenced below.
    ASSERT_EQ(read.has_value(), c.number.has_value()) << std::string(c.text.begin(), c.text.end());
    if (read) {
      EXPECT_EQ(read->number, *c.number);
      EXPECT_EQ(read->prefix, c.prefix);
    }
  }
}

} // namespace
