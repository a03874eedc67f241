#include "mastl_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace mastl {
namespace {

// The 16 significant digits of a single's held value, as an independent
// exact conversion gives them.
std::string held_digits(float value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double{value}),
                                 std::chars_format::scientific, 15)
                       .ptr;
  std::string digits;
  for (const char* p = buffer; p != end && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  return digits;
}

TEST(MastlNumberForm, ShortValuesAndWholeNumbers) {
  struct Case {
    float value;
    const char* form;
  };
  const Case kCases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1000.0f, " 1000 "},
      {24.0f, " 24 "},
      {-3.0f, "-3 "},
      {0.5f, " .5 "},
      {2.5f, " 2.5 "},
      {-1.25f, "-1.25 "},
      {0.0625f, " .0625 "},
      {-0.0625f, "-.0625 "},
      {50000.0f, " 50000 "},
      // 2^53 is below 10^16 and whole: every digit.
      {9007199254740992.0f, " 9007199254740992 "},
      {123456789.0f, " 123456792 "},  // the held value
      // 2^-16 ends at the 16th place after the point.
      {0.0000152587890625f, " .0000152587890625 "},
  };
  for (const Case& c : kCases) EXPECT_EQ(number_form(c.value), c.form) << c.value;
}

TEST(MastlNumberForm, HeldDigitsOfInexactValues) {
  // 0.1: a point, a 1, seven zeros and eight further digits.
  const std::string tenth = number_form(0.1f);
  EXPECT_EQ(tenth, " ." + held_digits(0.1f) + " ");
  EXPECT_EQ(tenth.substr(0, 10), " .10000000");
  EXPECT_EQ(tenth.size(), 19u);
  EXPECT_EQ(number_form(-0.1f), "-." + held_digits(0.1f) + " ");

  // 12.3: 12.3 followed by thirteen further digits.
  const std::string width = number_form(12.3f);
  EXPECT_EQ(width, " 12." + held_digits(12.3f).substr(2) + " ");
  EXPECT_EQ(width.substr(0, 5), " 12.3");
  EXPECT_EQ(width.size(), 1 + 2 + 1 + 14 + 1u);

  // Below 0.1 the 16 digits reach past the 16th place: exponent form.
  const std::string d = held_digits(0.05f);
  EXPECT_EQ(number_form(0.05f), " 5." + d.substr(1) + "E-002 ");
  EXPECT_EQ(number_form(-0.05f), "-5." + d.substr(1) + "E-002 ");

  // 200/6 held in single precision: 33, a point and fourteen further digits.
  const float maxH = static_cast<float>(200.0 / 6);
  EXPECT_EQ(number_form(maxH), " 33." + held_digits(maxH).substr(2) + " ");
}

TEST(MastlNumberForm, TrailingZerosOfTheSixteenDigitsAreDropped) {
  // 0.63 held in single is 0.62999999523162841796875: 16 digits, all shown.
  EXPECT_EQ(number_form(0.63f), " ." + held_digits(0.63f) + " ");
  // 1.5 * 2^-20 = 0.00000143051147460937 5: a short decimal ending past the
  // 16th place, so exponent form with its own digits only.
  EXPECT_EQ(number_form(0x1.8p-20f), " 1.430511474609375E-006 ");
  // 2^-4 * 3 = 0.1875 stays fixed.
  EXPECT_EQ(number_form(0.1875f), " .1875 ");
}

TEST(MastlNumberForm, LargeAndTinyValuesUseThreeExponentDigits) {
  const float ten_to_16 = 1e16f;  // held as 10000000272564224
  EXPECT_EQ(number_form(ten_to_16), " 1." + held_digits(ten_to_16).substr(1) + "E+016 ");
  EXPECT_EQ(number_form(-ten_to_16), "-1." + held_digits(ten_to_16).substr(1) + "E+016 ");
  // 2^60 is whole and above 10^16.
  EXPECT_EQ(number_form(0x1p60f), " 1.152921504606847E+018 ");
  EXPECT_EQ(number_form(0x1p100f), " 1.267650600228229E+030 ");
  EXPECT_EQ(number_form(0x1.fffffep127f), " 3.402823466385289E+038 ");
  // The smallest subnormal single.
  EXPECT_EQ(number_form(0x1p-149f), " 1.401298464324817E-045 ");
  // 2^-13 ends at the 13th place: fixed; 2^-17 ends at the 17th: exponent.
  EXPECT_EQ(number_form(0x1p-13f), " .0001220703125 ");
  EXPECT_EQ(number_form(0x1p-17f), " 7.62939453125E-006 ");
}

TEST(MastlNumberReader, EntriesOfOneQuestion) {
  struct Case {
    const char* entry;
    int count;
    std::vector<float> numbers;
  };
  const Case kCases[] = {
      {"2", 1, {2}},
      {"&H14", 1, {20}},
      {"&h1f", 1, {31}},
      {"&HFFFF", 1, {-1}},
      {"&H8000", 1, {-32768}},
      {"&H7FFF", 1, {32767}},
      {"&H10014", 1, {20}},  // the low 16 bits
      {"&B101", 1, {5}},
      {"&O17", 1, {15}},
      {"&Q17", 1, {15}},
      {"&17", 1, {15}},
      {"&18", 1, {1}},  // 8 is no octal digit
      {"&H", 1, {0}},
      {"&", 1, {0}},
      {"", 2, {0, 0}},
      {"   ", 1, {0}},
      {"12,5", 1, {12}},
      {"12,5", 2, {12, 5}},
      {"100 200", 2, {100, 200}},
      {"100,200", 2, {100, 200}},
      {"100 , 200", 2, {100, 200}},
      {"  100   200  ", 2, {100, 200}},
      {"100", 2, {100, 0}},
      {"100 200 300", 2, {100, 200}},
      {"1 2", 1, {1}},
      {"1.5E2", 1, {150}},
      {"1.5e+2", 1, {150}},
      {"1.5D2", 1, {150}},
      {"25d-1", 1, {2.5}},
      {"-2.5E-1", 1, {-0.25}},
      {"+7", 1, {7}},
      {".5", 1, {0.5}},
      {"5.", 1, {5}},
      {".", 1, {0}},
      {"-", 1, {0}},
      {"abc", 1, {0}},
      {"12abc", 1, {12}},
      {"abc 5", 2, {0, 0}},  // reading stops at the letter, twice
      {"1e", 1, {1}},
      {"1E,2", 2, {1, 2}},
      {"1.2.3", 2, {1.2f, 0.3f}},
      {"0.1", 1, {0.1f}},
      {"12.3", 1, {12.3f}},
      {"1e-50", 1, {0}},
      {"0000000000000000000000000000000000000000001", 1, {1}},
      {"1e00000000000000000000000000000000000000001", 1, {10}},
  };
  for (const Case& c : kCases) {
    const std::vector<float> numbers = read_numbers(c.entry, c.count);
    ASSERT_EQ(numbers.size(), c.numbers.size()) << c.entry;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      EXPECT_EQ(numbers[i], c.numbers[i]) << '"' << c.entry << "\" number " << i;
    }
  }
}

TEST(MastlNumberReader, ValuesAreRoundedOnceToSingle) {
  // 16777217 lies halfway between two singles: ties to even gives 16777216;
  // the extra digit below makes it round up.
  EXPECT_EQ(read_numbers("16777217", 1)[0], 16777216.0f);
  EXPECT_EQ(read_numbers("16777217.0000000001", 1)[0], 16777218.0f);
  EXPECT_EQ(read_numbers("3.4028235E38", 1)[0], 0x1.fffffep127f);
}

TEST(MastlNumberReader, ValuesBeyondTheRangeReadAsInfinity) {
  EXPECT_TRUE(std::isinf(read_numbers("1E39", 1)[0]));
  EXPECT_TRUE(std::isinf(read_numbers("-1D99999999999999999999", 1)[0]));
  EXPECT_EQ(read_numbers("1E-99999999999999999999", 1)[0], 0.0f);
}

}  // namespace
}  // namespace mastl
