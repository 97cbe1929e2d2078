/*
 * Checks that label text becomes one byte per character and comes back, with a question mark for
 * whatever the encoding cannot hold.
 */
#include <gtest/gtest.h>

#include "model/labelEncoding.h"

namespace {

TEST(labelEncoding, KeepsAsciiAndCyrillicAndMarksTheRest) {
  const std::u16string text = u"R1 \u0410\u044F\u0401\u0451\u00E9\u20AC";
  const std::string bytes = encodeLabel(text);
  EXPECT_EQ(bytes, "R1 \xC0\xFF\xA8\xB8??");
  EXPECT_EQ(decodeLabel(bytes), u"R1 \u0410\u044F\u0401\u0451??");
}

TEST(labelEncoding, ReadsUnknownHighBytesAsQuestionMarks) {
  EXPECT_EQ(decodeLabel("\x80\xA7\xBF\xC0"), u"???\u0410");
}

} // namespace
