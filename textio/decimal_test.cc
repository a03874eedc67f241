/*
 * Checks decimal.h in two ways: against expansions written out by hand, and against std::to_chars
 * on edge cases and pseudo-random values. The extended-real comparisons turn to_chars text back
 * into a Decimal, so digits, sign and point are compared field by field; they need a long double
 * that can stand in for ExtendedReal and are compiled only under TEXTIO_LONG_DOUBLE_ORACLE. The
 * float and double comparisons work on finished text and run on every platform. The tests share no
 * mutable state, and each generator starts from a fixed seed.
 */
#include "decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "long_double_oracle.h"

namespace textio {
namespace {

using Limits = std::numeric_limits<ExtendedReal>;
using namespace literals;

const int kDigitCounts[] = {1, 2, 7, 8, 12, 16, 17, 18, 19, 20, 21};

// The bits: significand, then sign and biased exponent.
std::string hex(const ExtendedReal& x) {
  // Needs 22 characters: 16 hex digits, a colon, 4 more and the NUL. The raw bits tell apart
  // neighbouring values and the two zeros.
  char text[64];
  std::snprintf(text, sizeof text, "%016llx:%04x",
                static_cast<unsigned long long>(x.significand_bits()), x.sign_exponent_bits());
  return text;
}

::testing::AssertionResult same(const Decimal& got, const Decimal& want) {
  // Comparing the fields rather than the value also checks the normal form: "10" and "1" with the
  // same point are one number, yet differ here.
  if (got.negative == want.negative && got.digits == want.digits && got.point == want.point) {
    return ::testing::AssertionSuccess();
  }
  auto show = [](const Decimal& d) {
    // Expansions run to 11495 digits, so a failure message shows the first 60 and the count.
    std::string digits = d.digits.size() > 60 ? d.digits.substr(0, 60) + "..." : d.digits;
    return (d.negative ? "-0." : "0.") + digits + "e" + std::to_string(d.point) + " (" +
           std::to_string(d.digits.size()) + " digits)";
  };
  return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
}

TEST(ExactDecimal, KnownExpansions) {
  struct Case {
    ExtendedReal x;
    bool negative;
    const char* digits;
    int point;
  };
  // For example, -0.375 is -3 * 2^-3, which becomes 3 * 5^3 / 10^3 = 375 / 1000; three digits less
  // three fraction digits give point 0.
  const Case cases[] = {
      {1, false, "1", 1},
      {0.5_extended, false, "5", 0},
      {-0.375_extended, true, "375", 0},
      {1024, false, "1024", 4},
      {1e20_extended, false, "1", 21},
      {ldexp(1.0_extended, 64), false, "18446744073709551616", 20},  // 2^64
      // 0xCCCCCCCCCCCCCCCD * 2^-67.
      {0.1_extended, false, "1000000000000000000013552527156068805425093160010874271392822265625",
       0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(same(exact_decimal(c.x), Decimal{c.negative, c.digits, c.point})) << hex(c.x);
  }
}

TEST(ExactDecimal, ZerosHaveNoDigitsAndNoSign) {
  for (ExtendedReal zero : {0.0_extended, -0.0_extended}) {
    // exact_decimal returns a default Decimal before it copies the sign, so -0.0 gives negative ==
    // false.
    const Decimal d = exact_decimal(zero);
    EXPECT_TRUE(same(d, Decimal{})) << hex(zero);
    EXPECT_TRUE(same(significant_digits_even(zero, 7), Decimal{})) << hex(zero);
  }
}

TEST(ExactDecimal, ExtremesOfTheFormat) {
  // 2^-16445 = 5^16445 / 10^16445: 11495 digits from 3645199531882474602528405
  // to 4447779953479766845703125.
  const Decimal smallest = exact_decimal(Limits::denorm_min());
  // An ASSERT, because the substr calls below throw when the text is shorter than their start. The
  // point is 11495 digits less 16445 fraction digits, -4950.
  ASSERT_EQ(smallest.digits.size(), 11495u);
  EXPECT_EQ(smallest.point, -4950);
  EXPECT_EQ(smallest.digits.substr(0, 25), "3645199531882474602528405");
  EXPECT_EQ(smallest.digits.substr(11495 - 25), "4447779953479766845703125");
  // (2^64 - 1) * 2^16320: 4933 digits, the last a zero.
  const Decimal largest = exact_decimal(-Limits::max());
  // Stripping the final zero shortens the digits to 4932 but leaves the point at 4933, since the
  // point counts from the front.
  ASSERT_EQ(largest.digits.size(), 4932u);
  EXPECT_TRUE(largest.negative);
  EXPECT_EQ(largest.point, 4933);
  EXPECT_EQ(largest.digits.substr(0, 25), "1189731495357231765021263");
  EXPECT_EQ(largest.digits.substr(4932 - 24), "660441955208681198977024");
}

TEST(SignificantDigitsEven, RoundsTiesToEvenAndCarries) {
  struct Case {
    ExtendedReal x;
    int n;
    bool negative;
    const char* digits;
    int point;
  };
  // In 999.96 to 4 digits, scaling by 10 gives 9999.6, which rounds up to 10000; that is one digit
  // too many, so the point moves from 3 to 4 and the digits shrink to "1".
  const Case cases[] = {
      {0.125_extended, 2, false, "12", 0},  // a tie, 2 is even
      {0.375_extended, 2, false, "38", 0},  // a tie, 7 is odd
      {2.5_extended, 1, false, "2", 1},
      {3.5_extended, 1, false, "4", 1},
      {9.5_extended, 1, false, "1", 2},  // the carry adds a digit
      {-9.5_extended, 1, true, "1", 2},
      {0.5_extended, 1, false, "5", 0},
      {0.5_extended, 21, false, "5", 0},
      {nextafter(2.5_extended, 3.0_extended), 1, false, "3", 1},  // just above the tie
      {999.96_extended, 4, false, "1", 4},
      {-0.099999_extended, 3, true, "1", 0},
      {123456, 3, false, "123", 6},
      // 0.1_extended = 0.1000000000000000000013552...
      {0.1_extended, 20, false, "1", 0},
      {0.1_extended, 21, false, "100000000000000000001", 0},
      {0.1_extended, 22, false, "1000000000000000000014", 0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(same(significant_digits_even(c.x, c.n), Decimal{c.negative, c.digits, c.point}))
        << hex(c.x) << " to " << c.n;
  }
}

#if TEXTIO_LONG_DOUBLE_ORACLE
// The reference: std::to_chars in scientific form, which is exact for any
// precision, read back into a Decimal.
Decimal scientific_reference(const ExtendedReal& value, int precision) {
  // Zero would otherwise parse to empty digits with point 1, and -0 would keep its sign; neither
  // equals the default Decimal that decimal.cc returns.
  if (value == 0) return Decimal{};
  const long double x = to_long_double(value);
  // Beyond the precision the text needs 8 characters at most: a leading digit, the point and an
  // exponent such as "e-4951".
  std::vector<char> text(static_cast<std::size_t>(precision) + 16);
  const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                                    std::chars_format::scientific, precision);
  EXPECT_EQ(result.ec, std::errc{});
  Decimal d;
  d.negative = std::signbit(x);
  const char* p = text.data();
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  int exponent = 0;
  // std::from_chars rejects a leading plus, so "e+04" is read from after the sign, while "e-05"
  // keeps its minus.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
  // The text has one digit before its point and Decimal has none: 9.5 prints as 9.5e+00 and
  // becomes digits "95", point 1.
  d.point = exponent + 1;
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

// f * 2^k with 0.5 <= f < 1 and a 64-bit significand has at most 64 + |k|
// significant digits.
Decimal exact_reference(const ExtendedReal& x) {
  int k = 0;
  frexp(x, &k);
  // The precision exceeds the bound above, so to_chars has nothing to round. For 2^-16445, k is
  // -16444 and the precision 16514.
  return scientific_reference(x, 70 + std::abs(k));
}

void expect_matches_reference(const ExtendedReal& x) {
  const Decimal exact = exact_reference(x);
  EXPECT_TRUE(same(exact_decimal(x), exact)) << "exact_decimal(" << hex(x) << ")";
  for (int n : kDigitCounts) {
    EXPECT_TRUE(same(significant_digits_even(x, n), scientific_reference(x, n - 1)))
        << "significant_digits_even(" << hex(x) << ", " << n << ")";
    // Cutting the exact reference gives the expected truncation; to_chars would round the last
    // digit instead.
    Decimal cut = exact;
    if (cut.digits.size() > static_cast<std::size_t>(n)) cut.digits.resize(n);
    cut.digits.erase(cut.digits.find_last_not_of('0') + 1);
    EXPECT_TRUE(same(significant_digits_cut(x, n), cut))
        << "significant_digits_cut(" << hex(x) << ", " << n << ")";
  }
}

TEST(DecimalReference, EdgeValues) {
  std::vector<ExtendedReal> values = {
      0.0_extended,
      -0.0_extended,
      1,
      -1,
      0.1_extended,
      -0.1_extended,
      0.125_extended,
      2.5_extended,
      9.5_extended,
      0.5_extended,
      0.375_extended,
      99.5_extended,
      1.0_extended / 3,
      Limits::max(),
      -Limits::max(),
      Limits::denorm_min(),
      -Limits::denorm_min(),
      Limits::min(),
      nextafter(Limits::min(), 0.0_extended),  // the largest subnormal
      nextafter(Limits::max(), 0.0_extended),
      nextafter(1.0_extended, 0.0_extended),
      nextafter(1.0_extended, 2.0_extended),
      ExtendedReal(UINT64_MAX),  // 2^64 - 1
  };
  // Powers of two, coarsely over the whole range and finely near 1, with the
  // values either side of each.
  for (int k = -16445; k <= 16383; k += (k > -300 && k < 300) ? 7 : 311) {
    const ExtendedReal p = ldexp(1.0_extended, k);
    values.push_back(p);
    // Below the smallest subnormal this yields zero, so the walk covers that case too.
    values.push_back(nextafter(p, 0.0_extended));
    values.push_back(nextafter(p, Limits::infinity()));
  }
  // The coarse steps end at 2^16162, so the highest power of two is added by hand.
  values.push_back(ldexp(1.0_extended, 16383));
  // Just below powers of ten, where the digits are all nines up to a carry.
  for (int k = -4950; k <= 4932; k += (k > -40 && k < 40) ? 1 : 97) {
    const ExtendedReal p = ExtendedReal::from_decimal(false, "1", k);
    // An infinity must not get through: its text has no exponent, which the parsing in
    // scientific_reference relies on.
    if (p == 0 || !isfinite(p)) continue;
    values.push_back(nextafter(p, 0.0_extended));
    values.push_back(-p);
  }
  for (ExtendedReal x : values) expect_matches_reference(x);
}

TEST(DecimalReference, RandomValues) {
  std::mt19937_64 random(20240515);
  auto value = [&](int low, int high) {
    // The top bit is set, so the value lies from 2^(63 + exponent) to below 2^(64 + exponent);
    // hence the 63 subtracted from the full-range limits below.
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int exponent = std::uniform_int_distribution<int>(low, high)(random);
    const ExtendedReal x = ldexp(ExtendedReal(significand), exponent);
    return random() % 2 ? -x : x;
  };
  // The programs' values, then the whole range including subnormals.
  for (int i = 0; i < 3000; ++i) expect_matches_reference(value(-200, 140));
  for (int i = 0; i < 300; ++i) expect_matches_reference(value(-16445 - 63, 16383 - 63));
  // Significands of few bits, whose expansions are short.
  for (int i = 0; i < 500; ++i) {
    // Adding 1 keeps zero out.
    const ExtendedReal x = ldexp(ExtendedReal(random() % 4096 + 1),
                                 std::uniform_int_distribution<int>(-80, 80)(random));
    expect_matches_reference(x);
  }
}

#endif  // TEXTIO_LONG_DOUBLE_ORACLE

// std::to_chars is the reference of both: its shortest form of a float, and
// its fixed form of a double to a number of decimals.
std::string to_chars_shortest(float x) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

std::string to_chars_fixed(double x, int decimals) {
  // The largest double has 309 integer digits, which leaves room for the point and the 11 decimals
  // at most asked for here.
  char text[400];
  const auto result =
      std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

TEST(ShortestText, KnownForms) {
  struct Case {
    float x;
    const char* text;
  };
  // The shorter form wins: 0.0001 takes six characters against five for "1e-04", while "0.001"
  // ties with "1e-03" and stays fixed. 123456789.0f is stored as 123456792, and a whole number
  // prints those exact digits, not its shortest ones padded with zeros.
  const Case cases[] = {
      {16.5f, "16.5"},        {0.6f, "0.6"},         {120.0f, "120"},
      {0.001f, "0.001"},      {0.0001f, "1e-04"},    {1e20f, "1e+20"},
      {1e7f, "1e+07"},        {1234567.0f, "1234567"}, {123456789.0f, "123456792"},
      {-2.5f, "-2.5"},        {-0.0f, "-0"},         {0, "0"},
      {1e-45f, "1e-45"},      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortest_text(c.x), c.text) << c.text;
}

TEST(ShortestText, AgreesWithTheLibrary) {
  std::mt19937 random(18);
  std::vector<float> values;
  // Random bit patterns over every exponent, and the powers of two, whose
  // lower neighbour is nearer than the upper one.
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t bits = random();
    float x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
  }
  // From the smallest subnormal float to the largest finite power of two.
  for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
  for (float x : values) {
    ASSERT_EQ(shortest_text(x), to_chars_shortest(x)) << std::hexfloat << x;
  }
}

TEST(RoundHalfEven, FixedFormsAgreeWithTheLibrary) {
  struct Case {
    double x;
    int decimals;
  };
  // Exact halves go to the even digit; a half of the first kept digit too.
  const Case cases[] = {{0.125, 2}, {0.375, 2}, {2.5, 0}, {3.5, 0}, {0.5, 0},
                        {1.5, 0},   {0.05, 1},  {9.5, 0}, {99.5, 0}, {0.0625, 3}};
  for (const Case& c : cases) {
    Decimal d = exact_decimal(ExtendedReal(c.x));
    // Two decimals mean place -2: 0.125 keeps "12" and drops a lone 5, a true half, so the even 2
    // stays. The double nearest 0.05 lies slightly above it, so one decimal gives 0.1.
    round_half_even(d, -c.decimals);
    EXPECT_EQ(fixed_magnitude(d, c.decimals, true), to_chars_fixed(c.x, c.decimals))
        << c.x << " to " << c.decimals;
  }
  std::mt19937_64 random(18);
  for (int i = 0; i < 20000; ++i) {
    const int decimals = static_cast<int>(random() % 12);
    // Magnitudes from 10^-14 to 10^14.
    const double x = std::ldexp(static_cast<double>(random() >> 11), -53) *
                     std::pow(10.0, static_cast<double>(random() % 29) - 14.0);
    Decimal d = exact_decimal(ExtendedReal(x));
    round_half_even(d, -decimals);
    ASSERT_EQ(fixed_magnitude(d, decimals, true), to_chars_fixed(x, decimals))
        << std::hexfloat << x << " to " << decimals;
  }
}

}  // namespace
}  // namespace textio
