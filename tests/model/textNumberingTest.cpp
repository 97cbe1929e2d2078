#include <gtest/gtest.h>

#include <random>

#include "model/textNumbering.h"

namespace {

// The numbering as a direct walk: each unnumbered text with a '?' starts a series that counts
// every text from it onwards beginning with its prefix.
std::vector<std::uint32_t> numberDirectly(const std::vector<std::u16string>& strings) {
  std::vector<std::uint32_t> numbers(strings.size(), 0);
  for (std::size_t t = 0; t < strings.size(); ++t) {
    const auto mark = strings[t].find(u'?');
    if (numbers[t] != 0 || mark == std::u16string::npos)
      continue;
    const std::u16string prefix = strings[t].substr(0, mark);
    std::uint32_t counter = 0;
    for (std::size_t u = t; u < strings.size(); ++u)
      if (strings[u].starts_with(prefix))
        numbers[u] = ++counter;
  }
  return numbers;
}

std::vector<std::uint32_t> numberSeries(const std::vector<std::u16string>& strings) {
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
  EXPECT_EQ(texts[3].autoNumber, 3u);
  EXPECT_TRUE(texts[3].textDirty);
  for (std::size_t kept : {0u, 1u, 2u})
    EXPECT_FALSE(texts[kept].textDirty) << kept;
  EXPECT_TRUE(inserted.textDirty);
}

TEST(textNumbering, LaterSeriesRenumberTheTextsTheyShare) {
  // "R?" numbers R?, R1? and R?; then "R1?" starts no series of its own (R? already counted it),
  // while "?" numbers every text from it on.
  const std::vector<std::u16string> strings{u"R?", u"R1?", u"C?", u"R?", u"?x", u"C?", u""};
  EXPECT_EQ(numberSeries(strings), (std::vector<std::uint32_t>{1, 2, 1, 3, 1, 2, 3}));
  EXPECT_EQ(numberSeries(strings), numberDirectly(strings));
}

TEST(textNumbering, MatchesTheDirectWalkOnRandomTexts) {
  std::mt19937 random(4242);
  const std::u16string alphabet = u"RC?1";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1), length(0, 4),
      count(0, 40);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::u16string> strings(count(random));
    for (auto& s : strings)
      for (std::size_t n = length(random); n > 0; --n)
        s.push_back(alphabet[letter(random)]);
    ASSERT_EQ(numberSeries(strings), numberDirectly(strings)) << "round " << round;
  }
}

} // namespace
