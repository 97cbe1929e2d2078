/*
 * Checks that file paths survive the way from bytes to UTF-16 text and back, even where the bytes
 * are not valid UTF-8. A byte that cannot be decoded becomes the lone surrogate 0xDC00 plus its
 * value, so E9 reads as DCE9, and pathBytes turns it back.
 */
#include <gtest/gtest.h>

#include "model/pathText.h"

namespace {

struct pathCase {
  const char* name;
  std::string bytes;
  std::u16string text; // what the bytes read as
};

TEST(pathText, BytesComeBackExactlyWhateverTheirEncoding) {
  for (const pathCase& c : {
           pathCase{"ASCII", "/home/user/amp.sch", u"/home/user/amp.sch"},
           pathCase{"UTF-8 Cyrillic", "\xD0\xA1\xD1\x85\xD0\xB5\xD0\xBC\xD0\xB0.sch",
                    u"\u0421\u0445\u0435\u043c\u0430.sch"},
           pathCase{"four-byte UTF-8", "\xF0\x90\x82\x80", u"\U00010080"},
           pathCase{"Latin-1", "r\xE9sum\xE9.sch", u"r\xDCE9sum\xDCE9.sch"},
           pathCase{"cut short", "a\xD0", u"a\xDCD0"},
           pathCase{"overlong", "\xC0\xAF", u"\xDCC0\xDCAF"},
           pathCase{"encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
           pathCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
       }) {
    EXPECT_EQ(pathText(c.bytes), c.text) << c.name;
    EXPECT_EQ(pathBytes(pathText(c.bytes)), c.bytes) << c.name;
  }
}

TEST(pathText, BytesThatWereNotUtf8AreShownAsReplacementCharacters) {
  EXPECT_EQ(displayedPathText(pathText("r\xE9sum\xE9")), u"r\uFFFDsum\uFFFD");
  // The second half of a real pair is left alone, though it looks like an escaped byte.
  EXPECT_EQ(displayedPathText(u"\U00010080"), u"\U00010080");
}

// D800 is no escaped byte, so there is nothing to restore, and the three UTF-8 bytes of U+FFFD are
// written instead.
TEST(pathText, ASurrogateWithoutItsPartnerIsWrittenAsAReplacementCharacter) {
  EXPECT_EQ(pathBytes(u"a\xD800"), "a\xEF\xBF\xBD");
}

} // namespace
