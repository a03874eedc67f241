/*
 * Checks 128-bit arithmetic built from pairs of 64-bit words. Products and quotients are compared
 * with the compiler's own 128-bit integer where there is one and skipped elsewhere. Square roots
 * are judged by identities computed with the portable multiply, add and subtract, so a failure
 * there can also come from those helpers. Shifts are compared with a fixed table. Operands mix
 * hand-picked corner words with random words from fixed seeds, so a failing run can be repeated.
 */
#include "wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace textio::wide {
namespace {

std::string show(const U128& x) {
  // The text takes 35 characters and a terminator. The casts are needed because uint64_t may be
  // unsigned long, while %llx expects unsigned long long.
  char text[48];
  std::snprintf(text, sizeof text, "0x%016llx'%016llx", static_cast<unsigned long long>(x.high),
                static_cast<unsigned long long>(x.low));
  return text;
}

// Words that sit at the corners of long division by half words: the halves
// full or empty, one bit on either side of a half, the top bit alone.
const std::vector<std::uint64_t>& edge_words() {
  // Built once on the first call, so the returned reference stays valid and callers can nest loops
  // over the same list.
  static const std::vector<std::uint64_t> words = [] {
    std::vector<std::uint64_t> w = {0,
                                    1,
                                    2,
                                    3,
                                    0xFFFFFFFF,
                                    0x100000000,
                                    0x100000001,
                                    0x1FFFFFFFF,
                                    0x7FFFFFFFFFFFFFFF,
                                    0x8000000000000000,
                                    0x8000000000000001,
                                    0x80000000FFFFFFFF,
                                    0x8000000100000000,
                                    0xFFFFFFFF00000000,
                                    0xFFFFFFFF00000001,
                                    0xFFFFFFFEFFFFFFFF,
                                    0xFFFFFFFFFFFFFFFE,
                                    0xFFFFFFFFFFFFFFFF,
                                    0x00000000FFFFFFFE,
                                    0x7FFFFFFF80000000,
                                    0xAAAAAAAAAAAAAAAA,
                                    0x5555555555555555};
    // Single bits at 0, 7, 14 and so on up to 63. Bits 0 and 63 repeat words listed above, which
    // only repeats some operands.
    for (int k = 0; k < 64; k += 7) w.push_back(std::uint64_t{1} << k);
    return w;
  }();
  return words;
}

// A word of runs of ones and zeros, or plain random bits, or a random word
// cut to a random length: the patterns where an estimate of a quotient digit
// is off most.
std::uint64_t structured_word(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  switch (random() % 4) {
    case 0:
      return bits;
    case 1:
      return bits >> (random() % 64);
    case 2: {
      const int from = static_cast<int>(random() % 64);
      // The run stays inside the word: from = 63 leaves only length 1, and length 64 occurs only
      // with from = 0. That case is handled separately below because shifting a 64-bit value by 64
      // is undefined.
      const int length = 1 + static_cast<int>(random() % (64 - from));
      const std::uint64_t run =
          length == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << length) - 1) << from;
      return random() % 2 ? run : ~run;
    }
    default:
      // The shift binds tighter than the OR, so a block of 32 ones, moved down by 0 to 32 places,
      // is laid over random bits.
      return bits | 0xFFFFFFFF00000000 >> (random() % 33);
  }
}

#if defined(__SIZEOF_INT128__)

__extension__ using Native = unsigned __int128;

TEST(WideInteger, PortableProductMatchesTheNativeOne) {
  std::mt19937_64 random(20240617);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> operands;
  for (std::uint64_t a : edge_words()) {
    for (std::uint64_t b : edge_words()) operands.emplace_back(a, b);
  }
  for (int i = 0; i < 200'000; ++i) {
    operands.emplace_back(structured_word(random), structured_word(random));
  }
  int failures = 0;
  for (const auto& [a, b] : operands) {
    // One factor is widened before multiplying; otherwise the product would wrap to 64 bits.
    const Native p = static_cast<Native>(a) * b;
    const U128 want{static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
    const U128 got = multiply_portable(a, b);
    // Failures past the tenth are counted but not printed, which keeps the log readable when the
    // routine is broadly wrong.
    if (got != want && ++failures <= 10) {
      ADD_FAILURE() << std::hex << a << " * " << b << ": " << show(got) << ", want " << show(want);
    }
    ASSERT_EQ(multiply(a, b), want);
  }
  std::cout << "multiply_portable: " << operands.size() << " products checked\n";
}

TEST(WideInteger, PortableQuotientMatchesTheNativeOne) {
  struct Operands {
    std::uint64_t high, low, divisor;
  };
  std::mt19937_64 random(20240618);
  std::vector<Operands> operands;
  for (std::uint64_t d : edge_words()) {
    if (d == 0) continue;
    for (std::uint64_t high : edge_words()) {
      for (std::uint64_t low : edge_words()) {
        // A high word below the divisor is what makes the quotient fit in 64 bits. With high = d
        // the quotient would be at least 2^64.
        if (high < d) operands.push_back({high, low, d});
      }
      // The largest high word allowed for this divisor, giving quotients near the top of the
      // range. The loop's word serves as the low half here.
      operands.push_back({d - 1, high, d});
    }
  }
  for (int i = 0; i < 200'000; ++i) {
    std::uint64_t d = structured_word(random);
    if (d == 0) d = 1;
    // A quarter of the draws put high within four of the divisor. The extra % d keeps the
    // subtraction from wrapping for tiny divisors: with d = 2 and a draw of 3, 3 % 2 = 1 and high
    // is 0.
    const std::uint64_t high = random() % 4 == 0 ? d - 1 - random() % 4 % d : random() % d;
    operands.push_back({high, structured_word(random), d});
  }
  int failures = 0;
  for (const auto& o : operands) {
    const Native n = static_cast<Native>(o.high) << 64 | o.low;
    const QuotientRemainder want{static_cast<std::uint64_t>(n / o.divisor),
                                 static_cast<std::uint64_t>(n % o.divisor)};
    const QuotientRemainder got = divide_portable(o.high, o.low, o.divisor);
    if ((got.quotient != want.quotient || got.remainder != want.remainder) && ++failures <= 10) {
      ADD_FAILURE() << std::hex << "(" << o.high << ", " << o.low << ") / " << o.divisor << ": "
                    << got.quotient << " r " << got.remainder << ", want " << want.quotient << " r "
                    << want.remainder;
    }
  }
  std::cout << "divide_portable: " << operands.size() << " quotients checked\n";
}

#else

// The same test names exist in both branches, so the tests are reported as skipped instead of
// vanishing from the list.
TEST(WideInteger, PortableProductMatchesTheNativeOne) {
  GTEST_SKIP() << "this compiler has no 128-bit integer to compare with";
}

TEST(WideInteger, PortableQuotientMatchesTheNativeOne) {
  GTEST_SKIP() << "this compiler has no 128-bit integer to compare with";
}

#endif

// n = a * b + c in the portable arithmetic alone.
U128 product_plus(std::uint64_t a, std::uint64_t b, const U128& c) {
  return add(multiply_portable(a, b), c);
}

TEST(WideInteger, SquareRootOfSquaresAndTheirNeighbours) {
  std::mt19937_64 random(20240619);
  std::vector<std::uint64_t> roots = {0x8000000000000000, 0x8000000000000001, 0xB504F333F9DE6484,
                                      0xFFFFFFFFFFFFFFFE, 0xFFFFFFFFFFFFFFFF};
  // Setting the top bit keeps each root at 2^63 or more, hence its square at 2^126 or more.
  for (int i = 0; i < 20'000; ++i) roots.push_back(structured_word(random) | 0x8000000000000000);
  int failures = 0;
  int count = 0;
  auto check = [&](const U128& n, std::uint64_t root, const U128& remainder) {
    ++count;
    const RootRemainder got = square_root(n);
    if ((got.root != root || got.remainder != remainder) && ++failures <= 10) {
      ADD_FAILURE() << "square_root(" << show(n) << "): " << std::hex << got.root << " r "
                    << show(got.remainder) << ", want " << root << " r " << show(remainder);
    }
  };
  for (std::uint64_t r : roots) {
    const U128 square = multiply_portable(r, r);
    check(square, r, {});
    // r^2 + 2r is the largest n whose root is r; one less than r^2 has r - 1.
    const U128 twice{r >> 63, r << 1};
    check(add(square, twice), r, twice);
    check(product_plus(r, r, {0, 1}), r, {0, 1});
    // At r = 2^63 the value r^2 - 1 would drop below 2^126, outside the range tested here. For
    // larger r the expected remainder is (r^2 - 1) - (r - 1)^2 = 2(r - 1), the largest that root r
    // - 1 can have.
    if (r > 0x8000000000000000) {
      const U128 below = subtract(square, {0, 1});
      check(below, r - 1, subtract(below, multiply_portable(r - 1, r - 1)));
    }
  }
  // Random n above 2^126: root^2 <= n < (root + 1)^2.
  for (int i = 0; i < 50'000; ++i) {
    const U128 n{structured_word(random) | 0x4000000000000000, structured_word(random)};
    const RootRemainder got = square_root(n);
    ASSERT_EQ(add(multiply_portable(got.root, got.root), got.remainder), n) << show(n);
    const U128 twice{got.root >> 63, got.root << 1};
    // For integers, n < (root + 1)^2 is the same as remainder <= 2 * root, which avoids squaring
    // root + 1, a value that may not fit in 64 bits.
    ASSERT_FALSE(less(twice, got.remainder)) << show(n);
  }
  std::cout << "square_root: " << count + 50'000 << " roots checked\n";
}

TEST(WideInteger, ShiftsKeepWhatFallsOff) {
  // Both end bits of each half are telling: shifting right by 1 moves the high word's lowest bit
  // to the top of the low word and drops a one.
  const U128 x{0x8000000000000001, 0x0000000000000003};
  struct Case {
    std::int64_t n;
    U128 shifted;
    bool lost;
  };
  const Case cases[] = {
      {0, x, false},
      {1, {0x4000000000000000, 0x8000000000000001}, true},
      {2, {0x2000000000000000, 0x4000000000000000}, true},
      {64, {0, 0x8000000000000001}, true},
      {127, {0, 1}, true},
      {128, {0, 0}, true},
      {1000, {0, 0}, true},
  };
  for (const auto& c : cases) {
    // Reset for each case, so a loss reported by one shift cannot carry over to the next.
    bool lost = false;
    EXPECT_EQ(shift_right(x, c.n, lost), c.shifted) << c.n;
    EXPECT_EQ(lost, c.lost) << c.n;
  }
  bool lost = false;
  // Only zeros fall off here, so a long shift alone must not report a loss. The parentheses around
  // U128 keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(shift_right({1, 0}, 64, lost), (U128{0, 1}));
  EXPECT_FALSE(lost);
  // The low word 3 straddles the halves: its upper bit lands at the bottom of the high word and
  // its lower bit at the top of the low word.
  EXPECT_EQ(shift_left(x, 63), (U128{0x8000000000000001, 0x8000000000000000}));
  EXPECT_EQ(shift_left(x, 64), (U128{3, 0}));
  EXPECT_EQ(shift_left(x, 127), (U128{0x8000000000000000, 0}));
}

}  // namespace
}  // namespace textio::wide
