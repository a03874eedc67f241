/*
 * Tests the token readers first, then the builder that shortens long tokens. The readers are held
 * against literal values, the C library and a corpus of strings with their expected bits. The
 * builder is held against the readers themselves: expect_equivalent demands that a token and its
 * short text agree in all five functions. BigDecimal and dyadic_digits write out the exact decimal
 * digits of rounding boundaries, where one far digit can change the result.
 */
#include "number_token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "long_double_oracle.h"

namespace textio {
namespace {

TEST(RealToken, Grammar) {
  for (const char* good : {"0", "5.", ".5", "+1", "-2.5e3", "1E+2", "1e-2", "007", "-.5E05"}) {
    EXPECT_TRUE(is_real_token(good)) << good;
  }
  // strtod would take inf, nan and 0x10, and the front of "1 2"; they are refused here because
  // read_real_digits must reach the end of the token before a conversion is tried.
  for (const char* bad : {"", ".", "+", "-", "12,5", "1..2", "abc", "e5", "1e", "1e+", "inf", "nan",
                          "0x10", "1.5.", "5-", "1 2", "$10", "1d5", "++1"}) {
    EXPECT_FALSE(is_real_token(bad)) << bad;
    EXPECT_FALSE(real_token_as_double(bad).has_value()) << bad;
  }
}

TEST(RealToken, Overflow) {
  EXPECT_TRUE(std::isinf(*real_token_as_double("1e400")));
  EXPECT_TRUE(std::isinf(*real_token_as_float("1e39")));
  EXPECT_EQ(*real_token_as_double("1e-400"), 0.0);
}

// A written exponent far beyond the range that the token's digits bring back:
// the value is that of the digits and the exponent together.
TEST(RealToken, DigitsBringALargeWrittenExponentBackIntoRange) {
  for (const int zeros : {19999, 25000}) {
    // A 1 with 19999 zeros is 10^19999, which e-19999 brings back to 1. In the other token the 5
    // stands at place 20000 after the point, and e19999 moves it to the first place, 0.5.
    const std::string one = std::string("1").append(zeros, '0') + "e-" + std::to_string(zeros);
    const std::string half = std::string("0.").append(zeros, '0') + "5e" + std::to_string(zeros);
    EXPECT_EQ(real_token_as_float(one), 1.0f) << zeros;
    EXPECT_EQ(real_token_as_double(one), 1.0) << zeros;
    EXPECT_EQ(real_token_as_extended(one), ExtendedReal(1)) << zeros;
    EXPECT_EQ(real_token_as_double(half), 0.5) << zeros;
  }
}

// Short tokens are read without the C library where the digits and the power
// of ten are exact in the type: the results equal the library's, within that
// range, at its edges and just past them.
TEST(RealToken, ShortTokensReadAsTheLibraryReadsThem) {
  std::mt19937_64 random(20261226);
  // The table holds 2^24 and 2^53, the largest digits ExactRange takes for float and double, with
  // their neighbours. 1844674407370955161 is the least value to which read_real_digits adds no
  // further digit, so even a zero after it clears fits.
  const std::uint64_t kMantissas[] = {0,
                                      1,
                                      5,
                                      9,
                                      16777215,
                                      16777216,
                                      16777217,
                                      33554431,
                                      9007199254740991,
                                      9007199254740992,
                                      9007199254740993,
                                      1844674407370955161,
                                      18446744073709551615u};
  const auto check = [](const std::string& token) {
    const float f = *real_token_as_float(token);
    const double d = *real_token_as_double(token);
    // Comparing bits rather than values tells -0 from 0, which == does not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f),
              std::bit_cast<std::uint32_t>(std::strtof(token.c_str(), nullptr)))
        << token;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d),
              std::bit_cast<std::uint64_t>(std::strtod(token.c_str(), nullptr)))
        << token;
#if TEXTIO_LONG_DOUBLE_ORACLE
    const ExtendedReal x = *real_token_as_extended(token);
    const ExtendedReal library = from_long_double(std::strtold(token.c_str(), nullptr));
    EXPECT_EQ(x.significand_bits(), library.significand_bits()) << token;
    EXPECT_EQ(x.sign_exponent_bits(), library.sign_exponent_bits()) << token;
#endif
  };
  for (int round = 0; round < 20000; ++round) {
    // The first 2000 rounds go through the table in turn; the rest shift a 64-bit number right by
    // 0 to 63, so that short mantissas come up as well as long ones.
    const std::uint64_t mantissa =
        round < 2000 ? kMantissas[static_cast<std::size_t>(round) % std::size(kMantissas)]
                     : random() >> (random() % 64);
    std::string digits = std::to_string(mantissa);
    const std::size_t point = random() % (digits.size() + 1);
    std::string token;
    if (random() % 2) token.push_back(random() % 2 ? '-' : '+');
    token.append(random() % 3, '0');
    token.append(digits, 0, point);
    token.push_back('.');
    token.append(digits, point);
    token.append(random() % 3, '0');
    if (random() % 2) {
      token.push_back(random() % 2 ? 'e' : 'E');
      token.append(std::to_string(static_cast<int>(random() % 61) - 30));
    }
    check(token);
  }
  // Exponents stand in pairs about the last exact power of ten: 10 for float, 22 for double and 27
  // for the extended format, as 5^27 is below 2^64 and 5^28 above it.
  for (const char* token :
       {"0",     "-0",    "-0.0e5", ".5",           "5.",          "1e10",           "1e11",
        "1e22",  "1e23",  "1e27",   "1e28",         "1e-10",       "1e-11",          "1e-22",
        "1e-23", "1e-27", "1e-28",  "3.4028235e38", "16777217e10", "100000000000.13"}) {
    check(token);
  }
}

TEST(IntegerToken, Grammar) {
  struct Case {
    const char* token;
    std::int32_t value;
  };
  // Hexadecimal digits give a bit pattern, so $FFFFFFFF is -1. Decimal digits give a signed value:
  // 2147483648 passes the limit inside the loop and is then in range only with a minus.
  const Case good[] = {{"15", 15},
                       {"+15", 15},
                       {"-15", -15},
                       {"$FF", 255},
                       {"$ff", 255},
                       {"$FFFFFFFF", -1},
                       {"2147483647", 2147483647},
                       {"-2147483648", INT32_MIN},
                       {"0015", 15},
                       // Leading zeros never count against the 32 bits.
                       {"$000000010", 16},
                       {"$0000000000FFFFFFFF", -1},
                       {"$00", 0},
                       {"-000000000002147483648", INT32_MIN}};
  for (const auto& c : good) {
    ASSERT_TRUE(integer_token(c.token).has_value()) << c.token;
    EXPECT_EQ(*integer_token(c.token), c.value) << c.token;
  }
  for (const char* bad :
       {"", "+", "-", "2147483648", "-2147483649", "15\xAC\xA0\xEF", "1.0", "1e2", "$", "$G",
        "$123456789", "$0123456789", "-$1", "12a", "99999999999999999999"}) {
    EXPECT_FALSE(integer_token(bad).has_value()) << bad;
  }
}

TEST(IntegerToken, SixteenBitQuantitiesKeepTheLowBits) {
  EXPECT_EQ(low_16_bits(15), 15);
  EXPECT_EQ(low_16_bits(70000), 4464);
  EXPECT_EQ(low_16_bits(32768), -32768);
  EXPECT_EQ(low_16_bits(-1), -1);
  EXPECT_EQ(low_16_bits(65535), -1);
}

// Every string of the public parsing corpus that fits the real-token grammar
// reads bit for bit as the corpus says, in double and in single precision; the
// range of the crane program then stops at 2^127 and flushes below 2^-128.
TEST(RealToken, AgreesWithTheParsingCorpus) {
  int checked = 0;
  for (const char* name : {"google-wuffs.txt", "lemire-fast-float.txt", "more-test-cases.txt",
                           "tencent-rapidjson.txt"}) {
    const std::string path = std::string(PARSE_CORPUS_DIR) + "/" + name;
    std::ifstream corpus(path);
    ASSERT_TRUE(corpus) << path;
    std::string line;
    while (std::getline(corpus, line)) {
      // Of the four fields, the second and third are the expected float and double bits in
      // hexadecimal and the fourth is the token; the first is read only to step over it.
      std::istringstream fields(line);
      std::string f16, f32, f64, text;
      fields >> f16 >> f32 >> f64 >> text;
      if (!is_real_token(text)) continue;
      const double d = *real_token_as_double(text);
      const float f = *real_token_as_float(text);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::strtoull(f64.c_str(), nullptr, 16)) << text;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(f), std::strtoul(f32.c_str(), nullptr, 16)) << text;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);  // the filter must not have dropped the corpus
}

// A nonnegative integer in limbs of nine decimal digits, least significant
// first: enough to write the deciding values of the binary formats exactly.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint32_t value) : limbs_{value} {}

  // Gathers as many factors of base as fit 32 bits, then multiplies the limbs by them in one pass:
  // 5^20 goes as 5^13 = 1220703125 and then 5^7. base must not exceed UINT32_MAX, or the inner
  // loop would take no factor and the outer one would not end.
  BigDecimal& times_power(std::uint64_t base, int exponent) {
    while (exponent > 0) {
      std::uint64_t factor = 1;
      for (; exponent > 0 && factor * base <= UINT32_MAX; --exponent) factor *= base;
      std::uint64_t carry = 0;
      for (auto& limb : limbs_) {
        // A limb is below 10^9 and factor below 2^32, so product and carry together stay near 4.3
        // * 10^18, within 64 bits.
        carry += limb * factor;
        limb = static_cast<std::uint32_t>(carry % kLimb);
        carry /= kLimb;
      }
      // The carry left over can exceed 10^9, more than one limb holds, so two limbs may be added.
      for (; carry > 0; carry /= kLimb) limbs_.push_back(static_cast<std::uint32_t>(carry % kLimb));
    }
    return *this;
  }

  // Adds a signed amount no larger in size than the lowest limb can give.
  BigDecimal& plus(int amount) {
    // Nothing is carried or borrowed, so the sum must stay from 0 to kLimb - 1. The deciding
    // values keep to that: a power of two above 1 ends in 2, 4, 6 or 8, and they add at most 1
    // either way.
    limbs_[0] = static_cast<std::uint32_t>(static_cast<std::int64_t>(limbs_[0]) + amount);
    return *this;
  }

  // Only the top limb is written without padding; the others are filled to nine digits, so limbs 5
  // and 12 give 12000000005.
  std::string digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text += std::string(9 - part.size(), '0') + part;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kLimb = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

// The decimal digits of (2^bits + add) * 2^twos * 5^fives.
std::string dyadic_digits(int bits, int add, int twos, int fives) {
  // The order matters: add belongs to 2^bits alone, so it comes before the other two factors. With
  // 24, 1, 0 and 150 the result is (2^24 + 1) * 5^150.
  return BigDecimal(1)
      .times_power(2, bits)
      .plus(add)
      .times_power(2, twos)
      .times_power(5, fives)
      .digits();
}

// The same optional value bit for bit, the sign of zero included.
template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
  if (a.has_value() != b.has_value()) return false;
  using std::signbit;
  // Past the first test, an empty a means that both are empty. Zero equals -0 under ==, so signbit
  // has to tell them apart; its unqualified name lets argument-dependent lookup find one for
  // ExtendedReal.
  return !a || (*a == *b && signbit(*a) == signbit(*b));
}

std::string shown(const std::string& token) {
  return token.size() <= 60 ? token
                            : token.substr(0, 30) + "...(" + std::to_string(token.size()) + ")..." +
                                  token.substr(token.size() - 20);
}

// Both strings go through the same functions, so no expected value is needed, and refusal of both
// counts as agreement. The longest real text is "-0.", 11520 digits, a closing 1 and "e-100000":
// 11532 characters, within the limit.
void expect_equivalent(const std::string& token, const std::string& text) {
  EXPECT_EQ(is_real_token(token), is_real_token(text)) << shown(token);
  EXPECT_TRUE(same(real_token_as_float(token), real_token_as_float(text))) << shown(token);
  EXPECT_TRUE(same(real_token_as_double(token), real_token_as_double(text))) << shown(token);
  EXPECT_TRUE(same(real_token_as_extended(token), real_token_as_extended(text))) << shown(token);
  EXPECT_EQ(integer_token(token), integer_token(text)) << shown(token);
  EXPECT_LE(text.size(), NumberTokenBuilder::kKeptDigits + 32) << shown(token);
}

std::string built_text(std::string_view token) {
  NumberTokenBuilder builder;
  builder.add(token);
  return builder.text();
}

// Each deciding value of the three precisions near the ends of their ranges,
// exactly, just below it and just above it: the digits that decide the
// rounding come thousands of places after the first one.
struct DecidingValue {
  const char* what;
  // The tests write the digits with the exponent -fives, and 5^n / 10^n is 2^-n, so the value is
  // (2^bits + add) * 2^(twos - fives). Half the least subnormal float, for one, is 5^150 * 10^-150
  // = 2^-150.
  int bits, add, twos, fives;
};
// At the overflow thresholds twos does the scaling: (2^25 - 1) * 2^103 is 2^128 - 2^103, halfway
// between the largest float, 2^128 - 2^104, and 2^128.
constexpr DecidingValue kDecidingValues[] = {
    {"float halfway above the least normal", 24, 1, 0, 150},
    {"float half the least subnormal", 0, 0, 0, 150},
    {"float overflow threshold", 25, -1, 103, 0},
    {"double halfway above the least normal", 53, 1, 0, 1075},
    {"double halfway below the second binade", 54, -1, 0, 1075},
    {"double half the least subnormal", 0, 0, 0, 1075},
    {"double overflow threshold", 54, -1, 970, 0},
    {"extended halfway above the least normal", 64, 1, 0, 16446},
    {"extended halfway below the second binade", 65, -1, 0, 16446},
    {"extended half the least subnormal", 0, 0, 0, 16446},
    {"extended halfway in the subnormals", 63, 1, 0, 16446},
    {"extended overflow threshold", 65, -1, 16319, 0},
};

TEST(NumberTokenBuilder, DecidingValuesRoundAsTheWholeToken) {
  for (const auto& value : kDecidingValues) {
    SCOPED_TRACE(value.what);
    const std::string digits = dyadic_digits(value.bits, value.add, value.twos, value.fives);
    const std::string exponent = "e-" + std::to_string(value.fives);
    const std::string zeros(3000, '0');
    std::string below = digits;
    // Takes 1 from the decimal text in place, borrowing leftwards: a 0 becomes 9 and the loop goes
    // on, any other digit drops by one and ends it, so 1200 becomes 1199.
    for (auto d = below.rbegin(); d != below.rend() && (*d = *d == '0' ? '9' : *d - 1) == '9';
         ++d) {
    }
    // In turn: the value itself; the value with a 1 placed 3001 digits after its last; the value
    // less a ten-thousandth of its last unit; and the negative of the second, written as a
    // fraction. For the entries with 5^16446, which have more than 11490 digits, the far 1 lies
    // beyond kKeptDigits and survives only as dropped_nonzero_.
    const std::string tokens[] = {
        digits + exponent,
        digits + zeros + "1e-" + std::to_string(value.fives + 3001),
        below + "9999e-" + std::to_string(value.fives + 4),
        "-0.000" + digits + zeros + "1e" +
            std::to_string(static_cast<long>(digits.size()) - value.fives + 3),
    };
    for (const auto& token : tokens) expect_equivalent(token, built_text(token));
    // The cases are only worth their digits while one more digit changes the result.
    EXPECT_FALSE(same(real_token_as_extended(tokens[1]), real_token_as_extended(tokens[2])) &&
                 same(real_token_as_double(tokens[1]), real_token_as_double(tokens[2])) &&
                 same(real_token_as_float(tokens[1]), real_token_as_float(tokens[2])));
  }
}

TEST(NumberTokenBuilder, TokensOfEveryShapeGiveTheSameResults) {
  const std::string zeros(5000, '0');
  std::string many_digits;
  for (int i = 0; i < 20000; ++i) many_digits += static_cast<char>('0' + (i * 7 + 3) % 10);
  const std::string nines(5000, '9');
  const std::string tokens[] = {
      // Short reals, integers and hexadecimals.
      "0",
      "-0",
      "+0",
      "5.",
      ".5",
      "-.5E05",
      "1e+2",
      "1E-2",
      "007",
      "3.14159",
      "-0.0e-7",
      "2147483647",
      "2147483648",
      "-2147483648",
      "-2147483649",
      "+15",
      "9999999999",
      "10000000000",
      "4294967296",
      "99999999999999999999",
      "$0",
      "$FF",
      "$ff",
      "$FFFFFFFF",
      "$7fffffff",
      "$80000000",
      "$00000001",
      "$FfFf0",
      "1.17549435e-38",
      "3.4028235e38",
      "1.7976931348623157e308",
      "4.9406564584124654e-324",
      "1.18973149535723176502e+4932",
      "3.64519953188247460253e-4951",
      "1e4933",
      "1e-4952",
      "1e-4951",
      "16777217",
      "9007199254740993",
      "18446744073709551617",
      // Tokens that fit neither grammar, or only one of them.
      "",
      "1..2",
      "1e",
      "+",
      "-",
      "$",
      "$1g",
      "1,5",
      "e5",
      ".",
      ".e5",
      "1e+",
      "1e5.",
      "1e5e5",
      "--1",
      "+-1",
      "$123456789",
      "$000000010",
      "$-1",
      "+$1",
      "1$",
      "0x10",
      "inf",
      "nan",
      "5-",
      "1 2",
      "15\xAC",
      "\xAC",
      "1.5.",
      "1d5",
      // Long ones: leading zeros, many significant digits, halfway points
      // written out with a last nonzero digit far away, long exponents.
      zeros,
      "-" + zeros,
      zeros + "2147483647",
      "-" + zeros + "2147483648",
      zeros + "2147483648",
      "$" + zeros,
      "$" + zeros + "7FFFFFFF",
      "$" + zeros + "123456789",
      "$" + zeros + "1G",
      zeros + "." + zeros,
      "0." + zeros + "1e5001",
      "-." + zeros + "1e-4900",
      zeros + "123" + zeros,
      zeros + "1.5" + zeros + "e" + zeros + "3",
      many_digits,
      "-" + many_digits + "1",
      "0." + many_digits + "e-300",
      many_digits + "e-20310",
      many_digits + "e-24900",
      many_digits + ".5e+4913",
      std::string("1").append(19998, '0').append("1"),
      "16777217" + zeros + "1e-5008",
      "9007199254740993." + zeros + "1",
      "18446744073709551617." + zeros + "1",
      "18446744073709551617." + zeros,
      "1e" + nines,
      "1e-" + nines,
      "0e" + nines,
      "-0e-" + nines,
      "-0.0e99999999999999999999",
      "1e+" + zeros + "5",
      "1e-" + zeros + "5",
      "1" + zeros + "e-5000",
      "." + zeros + "1e5001",
      nines + "e-" + nines,
      many_digits + "e" + nines,
      "1" + zeros + "x",
      many_digits + ".",
      "1e" + nines + ".",
  };
  for (const auto& token : tokens) {
    const std::string text = built_text(token);
    expect_equivalent(token, text);
    // Character by character and in uneven runs the builder gives the same text.
    NumberTokenBuilder one_by_one;
    for (char c : token) one_by_one.add(c);
    EXPECT_EQ(one_by_one.text(), text) << shown(token);
    NumberTokenBuilder in_runs;
    // The runs are 1, 4, 13, 40, 121 and so on, each under 2000, so a token longer than
    // kTypedLength outgrows typed_ in the fourth; substr cuts the last run at the end of the
    // token.
    for (std::size_t at = 0, run = 1; at < token.size(); at += run, run = run * 3 % 1999 + 1) {
      in_runs.add(std::string_view(token).substr(at, run));
    }
    EXPECT_EQ(in_runs.text(), text) << shown(token);
    // A short token is kept as typed; padded with zeros after any sign or "$"
    // to just past the length kept, the same shape is counted instead.
    if (token.size() <= NumberTokenBuilder::kTypedLength) {
      const std::size_t at = token.find_first_not_of("+-$");
      for (std::size_t length :
           {NumberTokenBuilder::kTypedLength, NumberTokenBuilder::kTypedLength + 1}) {
        std::string padded = token;
        // At 32 characters the token is still kept as typed, at 33 it is counted. The size test
        // above keeps length - token.size() from wrapping round, and a token with nothing but
        // signs or "$" gets its zeros at the end.
        padded.insert(at == std::string::npos ? token.size() : at, length - token.size(), '0');
        expect_equivalent(padded, built_text(padded));
        NumberTokenBuilder outgrown;
        // The first character is kept as typed. At length 33 the other 32 do not fit beside it, so
        // add_to_counts has to count the kept character before the run.
        outgrown.add(std::string_view(padded).substr(0, 1));
        outgrown.add(std::string_view(padded).substr(1));
        EXPECT_EQ(outgrown.text(), built_text(padded)) << shown(padded);
      }
    }
  }
}

TEST(NumberTokenBuilder, EmptyUntilTheFirstCharacterAndAfterClear) {
  NumberTokenBuilder builder;
  EXPECT_TRUE(builder.empty());
  // An empty run fits and is kept as zero characters, so it does not start a token.
  builder.add("");
  EXPECT_TRUE(builder.empty());
  builder.add("-$");
  EXPECT_FALSE(builder.empty());
  EXPECT_FALSE(is_real_token(builder.text()));
  EXPECT_FALSE(integer_token(builder.text()).has_value());
  builder.clear();
  EXPECT_TRUE(builder.empty());
  builder.add("12");
  EXPECT_EQ(integer_token(builder.text()), 12);
}

// Clearing keeps nothing of the token before: after every token, every other
// gives the text a fresh builder gives.
TEST(NumberTokenBuilder, AClearedBuilderGivesWhatAFreshOneGives) {
  // Only the last token is longer than kTypedLength and reaches the counts; met a second time by
  // the same builder, it shows that they start from nothing again.
  const std::string tokens[] = {"$123456789", "-$0f", "$0", "98765432109876.5e-3",
                                "0.000123",   "-7",   ".5", "1e5",
                                "00012",      "3.e",  "",   std::string(12000, '9') + ".25"};
  for (const std::string& before : tokens) {
    NumberTokenBuilder reused;
    reused.add(before);
    for (const std::string& token : tokens) {
      reused.clear();
      reused.add(token);
      NumberTokenBuilder fresh;
      fresh.add(token);
      EXPECT_EQ(reused.text(), fresh.text())
          << before.substr(0, 20) << " then " << token.substr(0, 20);
      EXPECT_EQ(reused.empty(), fresh.empty());
    }
  }
}

// Random tokens of digits, points, signs, exponent marks and stray characters,
// some with long runs, through one builder cleared between them.
TEST(NumberTokenBuilder, RandomTokensGiveTheSameResults) {
  std::mt19937 random(20240611);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digit_run = [&]() {
    // One run in ten has up to 14999 digits, enough to pass kKeptDigits; the others have 0 to 3,
    // and an empty one can leave a token without digits where the grammar needs them.
    const int length = below(10) == 0 ? below(15000) : below(4);
    std::string run;
    const bool zeros_only = below(3) == 0;
    for (int i = 0; i < length; ++i) run += zeros_only ? '0' : static_cast<char>('0' + below(10));
    return run;
  };
  const std::string strays = "+-.eE$aF,x\xAC";
  NumberTokenBuilder builder;
  for (int round = 0; round < 3000; ++round) {
    std::string token;
    // One token in four is a jumble of up to 11 digit runs and stray characters; the others follow
    // the shape of a real, and one in ten of those gets a stray character put in.
    if (below(4) == 0) {
      for (int i = below(12); i > 0; --i) {
        token += below(2) == 0 ? digit_run() : std::string(1, strays[below(strays.size())]);
      }
    } else {
      if (below(5) == 0) token += below(2) == 0 ? "-" : "+";
      token += digit_run();
      if (below(2) == 0) {
        token += '.';
        token += digit_run();
      }
      if (below(2) == 0) {
        token += below(2) == 0 ? "e" : "E";
        if (below(2) == 0) token += below(2) == 0 ? "-" : "+";
        token += below(3) == 0 ? digit_run() : std::to_string(below(5000));
      }
      if (below(10) == 0) token.insert(below(token.size() + 1), 1, strays[below(strays.size())]);
    }
    builder.clear();
    for (std::size_t at = 0; at < token.size();) {
      const std::size_t run = 1 + below(100);
      builder.add(std::string_view(token).substr(at, run));
      at += run;
    }
    expect_equivalent(token, builder.text());
  }
}

// The counts of a token far longer than any table case keep its scale.
TEST(NumberTokenBuilder, TenMillionDigitsKeepTheirScale) {
  NumberTokenBuilder builder;
  // The sevens bring point_shift_ to 10000000 and the exponent takes 9999999 away, so the short
  // text is "0.777..." with "e1", about 7.78. The 5 after the point falls beyond the kept digits
  // and moves nothing.
  builder.add(std::string(10'000'000, '7'));
  builder.add(".5e-9999999");
  EXPECT_EQ(real_token_as_double(builder.text()), 7.7777777777777777);
  EXPECT_FALSE(integer_token(builder.text()).has_value());
}

}  // namespace
}  // namespace textio
