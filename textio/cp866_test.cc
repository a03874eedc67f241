#include "cp866.h"

#include <gtest/gtest.h>

namespace textio {
namespace {

TEST(Cp866, RoundTripsEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp866(cp866_to_utf8(one)), one) << b;
  }
}

TEST(Cp866, KnownCharacters) {
  EXPECT_EQ(cp866_to_utf8("\x80\xAF\xE0\xEF\xF0\xF1\xFF"), "АпряЁё\u00A0");
  EXPECT_EQ(cp866_to_utf8("\xC4\xB3\xC1\xDA\xBF"), "─│┴┌┐");
}

TEST(Cp866, MissingAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp866("€"), "?");         // not in CP866
  EXPECT_EQ(utf8_to_cp866("a\xFFz"), "a?z");  // not UTF-8 at all
  EXPECT_EQ(utf8_to_cp866("\xD0z"), "?z");    // lead byte without continuation
  EXPECT_EQ(utf8_to_cp866("\xC0\xAF"), "?");  // overlong "/"
  EXPECT_EQ(utf8_to_cp866("\xD0"), "?");      // cut at the end
}

}  // namespace
}  // namespace textio
