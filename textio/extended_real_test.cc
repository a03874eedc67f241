// The extended real: a few values of the format on every tree, then, where the
// compiler's long double is the x87's 80-bit format, every operation against
// the x87 itself bit for bit and the decimal conversion against strtold.
#include "extended_real.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact_decimal.h"
#include "long_double_oracle.h"

namespace textio {
namespace {

using namespace textio::literals;
using Limits = std::numeric_limits<ExtendedReal>;

std::string show(const ExtendedReal& x) {
  char text[40];
  std::snprintf(text, sizeof text, "0x%016llx:%04x",
                static_cast<unsigned long long>(x.significand_bits()), x.sign_exponent_bits());
  return text;
}

::testing::AssertionResult has_bits(const ExtendedReal& x, std::uint64_t significand,
                                    std::uint16_t sign_exponent) {
  if (x.significand_bits() == significand && x.sign_exponent_bits() == sign_exponent) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << show(x) << ", want " << show(ExtendedReal::from_bits(significand, sign_exponent));
}

// Values whose bits are known: written as hex floats with the 64-bit
// significand (0xc.ccccccccccccccdp-7 is 0.1 rounded to 64 bits), or as the
// rounding of an exact value stated beside them.
TEST(ExtendedReal, KnownValues) {
  const ExtendedReal one = 1;
  const ExtendedReal two = 2;
  const ExtendedReal half_unit = ldexp(one, -64);
  struct Case {
    const char* what;
    ExtendedReal x;
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };
  const Case cases[] = {
      {"0.1 (0xc.ccccccccccccccdp-7)", 0.1_extended, 0xCCCCCCCCCCCCCCCD, 0x3FFB},
      {"0.1 from its digits", ExtendedReal::from_decimal(false, "1", -1), 0xCCCCCCCCCCCCCCCD,
       0x3FFB},
      {"3.1419 (0xc.914e3bcd35a8588p-2)", 3.1419_extended, 0xC914E3BCD35A8588, 0x4000},
      {"1e4932 (0xd.72cb2a95c7ef6cdp+16380)", ExtendedReal::from_decimal(false, "1", 4932), 0xD72CB2A95C7EF6CD, 0x7FFE},
      {"the double 0.1 (0x1.999999999999ap-4)", ExtendedReal(0.1), 0xCCCCCCCCCCCCD000, 0x3FFB},
      {"1/3 (0xa.aaaaaaaaaaaaaabp-5)", one / ExtendedReal(3), 0xAAAAAAAAAAAAAAAB, 0x3FFD},
      {"-2/3", -two / ExtendedReal(3), 0xAAAAAAAAAAAAAAAB, 0xBFFE},
      // sqrt(2) = 0x1.6a09e667f3bcc908b2fb...: the bits below the 64th are 0x597d..., below half.
      {"sqrt(2) (0xb.504f333f9de6484p-3)", sqrt(two), 0xB504F333F9DE6484, 0x3FFF},
      {"sqrt(1/4)", sqrt(ExtendedReal(0.25)), 0x8000000000000000, 0x3FFE},
      {"sqrt(-0)", sqrt(-ExtendedReal()), 0, 0x8000},
      {"0/0, the default NaN", ExtendedReal() / ExtendedReal(), 0xC000000000000000, 0xFFFF},
      {"sqrt(-1)", sqrt(-one), 0xC000000000000000, 0xFFFF},
      {"inf - inf", ExtendedReal::infinity() - ExtendedReal::infinity(), 0xC000000000000000,
       0xFFFF},
      {"0 * inf", ExtendedReal() * ExtendedReal::infinity(true), 0xC000000000000000, 0xFFFF},
      {"1 + 2^-64, a tie: to the even 1", one + half_unit, 0x8000000000000000, 0x3FFF},
      {"1 + 3 * 2^-64, a tie: to the even 1 + 2^-62", one + ExtendedReal(3) * half_unit,
       0x8000000000000002, 0x3FFF},
      {"1 - 2^-65, a tie: to the even 1", one - ldexp(one, -65), 0x8000000000000000, 0x3FFF},
      {"1 - 1 is +0", one - one, 0, 0},
      {"-0 + -0 is -0", -ExtendedReal() + -ExtendedReal(), 0, 0x8000},
      {"the largest doubled overflows", Limits::max() * two, 0x8000000000000000, 0x7FFF},
      {"the smallest subnormal halved: a tie, to 0", Limits::denorm_min() / two, 0, 0},
      {"1.5 smallest subnormals: a tie, to 2", Limits::denorm_min() * ExtendedReal(1.5), 2, 0},
      {"the smallest normal less one subnormal", Limits::min() - Limits::denorm_min(),
       0x7FFFFFFFFFFFFFFF, 0},
      {"the largest subnormal plus one",
       ExtendedReal::from_bits(0x7FFFFFFFFFFFFFFF, 0) + Limits::denorm_min(), 0x8000000000000000,
       1},
      {"2^-16445 from its digits, 3.6452e-4951 rounded",
       ExtendedReal::from_decimal(false, "36452", -4955), 1, 0},
      {"1.8e-4951, below half the smallest subnormal",
       ExtendedReal::from_decimal(true, "18", -4952), 0, 0x8000},
      {"1.19e4932, beyond the largest", ExtendedReal::from_decimal(false, "119", 4930),
       0x8000000000000000, 0x7FFF},
  };
  for (const auto& c : cases) EXPECT_TRUE(has_bits(c.x, c.significand, c.sign_exponent)) << c.what;

  EXPECT_EQ((0.1_extended).to_double(), 0.1);
  EXPECT_EQ((one / ExtendedReal(3)).to_float(), 1.0f / 3.0f);
  EXPECT_EQ(Limits::max().to_double(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Limits::denorm_min().to_double(), 0.0);
  int exponent = 0;
  EXPECT_TRUE(has_bits(frexp(ExtendedReal(-6), &exponent), 0xC000000000000000, 0xBFFE));
  EXPECT_EQ(exponent, 3);
  EXPECT_TRUE(has_bits(frexp(Limits::denorm_min(), &exponent), 0x8000000000000000, 0x3FFE));
  EXPECT_EQ(exponent, -16444);
  EXPECT_TRUE(has_bits(nextafter(one, two), 0x8000000000000001, 0x3FFF));
  EXPECT_TRUE(has_bits(nextafter(one, ExtendedReal()), 0xFFFFFFFFFFFFFFFF, 0x3FFE));
}

// Of two NaN operands the x87 gives the quiet one before a signalling one,
// then the one with the larger significand, then the positive one; a
// signalling NaN comes out quieted, and a subtraction leaves a NaN's sign.
TEST(ExtendedReal, NaNOperandsAsTheX87ChoosesThem) {
  const auto nan = [](std::uint64_t significand, bool negative) {
    return ExtendedReal::from_bits(significand, negative ? 0xFFFF : 0x7FFF);
  };
  const ExtendedReal quiet_5 = nan(0xC000000000000005, false);
  const ExtendedReal quiet_5_negative = nan(0xC000000000000005, true);
  const ExtendedReal quiet_9_negative = nan(0xC000000000000009, true);
  const ExtendedReal signalling_9 = nan(0x8000000000000009, false);
  const ExtendedReal signalling_5_negative = nan(0x8000000000000005, true);
  struct Case {
    const char* what;
    ExtendedReal x;
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };
  const Case cases[] = {
      {"quiet + signalling", quiet_5 + signalling_9, 0xC000000000000005, 0x7FFF},
      {"signalling + quiet", signalling_9 * quiet_5, 0xC000000000000005, 0x7FFF},
      {"the larger significand", quiet_5 / quiet_9_negative, 0xC000000000000009, 0xFFFF},
      {"equal significands: the positive", quiet_5_negative + quiet_5, 0xC000000000000005, 0x7FFF},
      {"equal significands, the other order", quiet_5 * quiet_5_negative, 0xC000000000000005,
       0x7FFF},
      {"a subtraction keeps the sign", quiet_5 - quiet_9_negative, 0xC000000000000009, 0xFFFF},
      {"two signalling", signalling_5_negative / signalling_9, 0xC000000000000009, 0x7FFF},
      {"signalling and a number", ExtendedReal(1) - signalling_5_negative, 0xC000000000000005,
       0xFFFF},
      {"the root of a signalling", sqrt(signalling_9), 0xC000000000000009, 0x7FFF},
  };
  for (const auto& c : cases) EXPECT_TRUE(has_bits(c.x, c.significand, c.sign_exponent)) << c.what;
}

// An encoding with no value (a nonzero exponent without the leading bit) is
// an invalid operand of ldexp and frexp too, as of the x87's own scaling: the
// default NaN; a signalling NaN comes out quieted.
TEST(ExtendedReal, ScalingOfNaNsAndEncodingsWithNoValue) {
  const ExtendedReal unnormal = ExtendedReal::from_bits(0x4000000000000000, 0x3FFF);
  const ExtendedReal pseudo_zero = ExtendedReal::from_bits(0, 0xC000);
  const ExtendedReal pseudo_infinity = ExtendedReal::from_bits(0, 0x7FFF);
  const ExtendedReal signalling = ExtendedReal::from_bits(0x8000000000000009, 0xFFFF);
  for (const ExtendedReal& x : {unnormal, pseudo_zero, pseudo_infinity}) {
    EXPECT_TRUE(has_bits(ldexp(x, 3), 0xC000000000000000, 0xFFFF)) << show(x);
    int exponent = 7;
    EXPECT_TRUE(has_bits(frexp(x, &exponent), 0xC000000000000000, 0xFFFF)) << show(x);
    EXPECT_EQ(exponent, 0) << show(x);
  }
  EXPECT_TRUE(has_bits(ldexp(signalling, -5), 0xC000000000000009, 0xFFFF));
  int exponent = 7;
  EXPECT_TRUE(has_bits(frexp(signalling, &exponent), 0xC000000000000009, 0xFFFF));
  EXPECT_EQ(exponent, 0);
}

// Tokens written out exactly from binary values near the subnormals: the
// expansion of (S + f) * 2^-16445 has some 11,500 digits. 2^62 + 3/4 smallest
// subnormals is one that glibc 2.36's strtold rounds down.
TEST(ExtendedReal, ExactExpansionsNearTheSubnormals) {
  struct Case {
    std::uint64_t units;
    std::uint32_t quarters;  // of a smallest subnormal, above `units`
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };
  const Case cases[] = {
      {std::uint64_t{1} << 62, 3, 0x4000000000000001, 0},
      {std::uint64_t{1} << 62, 1, 0x4000000000000000, 0},
      {std::uint64_t{1} << 62, 2, 0x4000000000000000, 0},        // a tie: to the even
      {(std::uint64_t{1} << 63) - 1, 2, 0x8000000000000000, 1},  // a tie, up to the smallest normal
      {0, 2, 0, 0},  // half the smallest subnormal: a tie, to zero
      {0, 3, 1, 0},
  };
  for (const auto& c : cases) {
    exact_decimal::DecimalInteger m(c.units);
    m.multiply_add(4, c.quarters);
    const exact_decimal::DecimalValue v = exact_decimal::exact_decimal_of(m, -16447);
    EXPECT_TRUE(has_bits(ExtendedReal::from_decimal(false, v.digits, v.exponent), c.significand,
                         c.sign_exponent))
        << std::hex << c.units << " + " << c.quarters << "/4";
  }
}

TEST(ExtendedReal, ComparisonsOfZerosAndNaNs) {
  const ExtendedReal nan = ExtendedReal::default_nan();
  const ExtendedReal zero;
  EXPECT_TRUE(zero == -zero);
  EXPECT_FALSE(zero < -zero);
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < ExtendedReal(1));
  EXPECT_FALSE(nan >= ExtendedReal(1));
  EXPECT_EQ(nan <=> nan, std::partial_ordering::unordered);
  EXPECT_TRUE(-ExtendedReal::infinity() < Limits::lowest());
  EXPECT_TRUE(Limits::denorm_min() > zero);
}

}  // namespace
}  // namespace textio

// The oracle: the x87's own arithmetic, where long double is its 80-bit
// format (the 64-bit significand, the 15-bit exponent, little-endian bytes).
#if defined(TEXTIO_LONG_DOUBLE_ORACLE)
#define EXTENDED_REAL_HAS_ORACLE 1
#else
#define EXTENDED_REAL_HAS_ORACLE 0
#endif

namespace textio {
namespace {

#if EXTENDED_REAL_HAS_ORACLE

using Raw = textio::RawBits;
Raw raw(long double x) { return textio::raw_bits(textio::from_long_double(x)); }
Raw raw(const ExtendedReal& x) { return textio::raw_bits(x); }
ExtendedReal extended(long double x) { return textio::from_long_double(x); }
long double native(const ExtendedReal& x) { return textio::to_long_double(x); }


std::string show(const Raw& r) {
  return show(ExtendedReal::from_bits(r.significand, r.sign_exponent));
}

// Linux starts a process with the x87 rounding to 64 bits, and so does
// MinGW's start-up code (it resets the x87, whose reset state is that
// precision); a process whose x87 rounds to 53 bits is no oracle.
bool x87_rounds_to_64_bits() {
  volatile long double one = 1;
  volatile long double tiny = 0x1p-63L;
  const long double sum = one + tiny;
  return sum != one;
}

// glibc's ldexpl, frexpl, nextafterl and strtold give the exact results of
// the format; MinGW's do not (its nextafterl gives +0's neighbour towards a
// negative y, its ldexpl and frexpl keep a NaN signalling, its strtold misreads
// some tokens of a few dozen digits), so there only the x87's own
// operations and conversions are checked.
#if defined(__GLIBC__)
constexpr bool kLibraryIsExact = true;
#else
constexpr bool kLibraryIsExact = false;
#endif

// How many random operations the differential test checks: a short run in
// every ctest, many more when EXTENDED_REAL_CHECKS says so.
long long check_count() {
  const char* text = std::getenv("EXTENDED_REAL_CHECKS");
  if (text == nullptr || *text == '\0') return 200'000;
  return std::atoll(text);
}

std::uint64_t seed() {
  const char* text = std::getenv("EXTENDED_REAL_SEED");
  return text == nullptr || *text == '\0' ? 20240617 : std::strtoull(text, nullptr, 0);
}

// Operands that favour the places where rounding goes wrong: ties, values a
// unit apart, the ends of the range, powers of two, short significands whose
// products are exact or a tie, roots of exact squares.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::uint64_t bits() { return random_(); }
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool coin() { return (random_() & 1) != 0; }
  std::uint16_t sign() { return coin() ? 0x8000 : 0; }

  // A significand of the pattern of one of the hard cases, its leading bit set.
  std::uint64_t significand() {
    const std::uint64_t r = random_();
    switch (below(9)) {
      case 0:
        return ExtendedReal::kLeadingBit;
      case 7:  // a few bits far apart: products with long runs of zeros
        return ExtendedReal::kLeadingBit | std::uint64_t{1} << below(63) |
               (coin() ? std::uint64_t{1} << below(63) : 0);
      case 1:
        return ~std::uint64_t{0};
      case 2:  // a short significand, its trailing bits zero
        return (r | ExtendedReal::kLeadingBit) >> below(64) << below(64) |
               ExtendedReal::kLeadingBit;
      case 3:  // a run of ones at the bottom
        return ExtendedReal::kLeadingBit | ((std::uint64_t{1} << below(64)) - 1);
      case 4:  // a tie at some position: a one, then zeros
        return ((r | ExtendedReal::kLeadingBit) >> below(63) | 1) << below(63) |
               ExtendedReal::kLeadingBit;
      default:
        return r | ExtendedReal::kLeadingBit;
    }
  }

  // A quiet NaN, the default one or one with a random payload.
  ExtendedReal quiet_nan() {
    if (coin()) return ExtendedReal::default_nan();
    return ExtendedReal::from_bits(random_() | ExtendedReal::kLeadingBit | ExtendedReal::kQuietBit,
                                   sign() | 0x7FFF);
  }

  // A signalling NaN: the quiet bit clear, some other payload bit set.
  ExtendedReal signalling_nan() {
    return ExtendedReal::from_bits(
        ((random_() >> below(62) | 1) & ~ExtendedReal::kQuietBit) | ExtendedReal::kLeadingBit,
        static_cast<std::uint16_t>(sign() | 0x7FFF));
  }

  // An encoding with no value: a nonzero exponent without the leading bit
  // (an unnormal, or a pseudo-infinity or pseudo-NaN).
  ExtendedReal unsupported() {
    const int biased = coin() ? 0x7FFF : 1 + below(0x7FFE);
    return ExtendedReal::from_bits(random_() >> below(64) & ~ExtendedReal::kLeadingBit,
                                   static_cast<std::uint16_t>(sign() | biased));
  }

  // Now and then a NaN of the other kind or an encoding with no value, for the
  // operations where the x87 alone decides (glibc's ldexpl is the x87's
  // scaling; its frexpl and nextafterl work on the bits).
  ExtendedReal odd(const ExtendedReal& x) {
    switch (below(32)) {
      case 0:
        return signalling_nan();
      case 1:
        return unsupported();
      default:
        return x;
    }
  }

  ExtendedReal special() {
    switch (below(4)) {
      case 0:
        return ExtendedReal::zero(coin());
      case 1:
        return ExtendedReal::infinity(coin());
      default:
        return quiet_nan();
    }
  }

  ExtendedReal with_biased(int biased) {
    if (biased <= 0) {  // a subnormal
      return ExtendedReal::from_bits((random_() >> 1) >> below(64), sign());
    }
    return ExtendedReal::from_bits(significand(), static_cast<std::uint16_t>(sign() | biased));
  }

  // The ends of the binades that matter: the smallest subnormals, the last
  // subnormal and the first normal, one and its neighbours, the largest.
  ExtendedReal boundary() {
    static const ExtendedReal values[] = {
        ExtendedReal::from_bits(1, 0),
        ExtendedReal::from_bits(2, 0),
        ExtendedReal::from_bits(3, 0),
        ExtendedReal::from_bits(0x7FFFFFFFFFFFFFFF, 0),
        ExtendedReal::from_bits(0x4000000000000000, 0),
        ExtendedReal::from_bits(ExtendedReal::kLeadingBit, 1),
        ExtendedReal::from_bits(ExtendedReal::kLeadingBit | 1, 1),
        ExtendedReal::from_bits(ExtendedReal::kLeadingBit, 2),
        ExtendedReal::from_bits(ExtendedReal::kLeadingBit, 0x3FFF),
        ExtendedReal::from_bits(~std::uint64_t{0}, 0x3FFE),
        ExtendedReal::from_bits(ExtendedReal::kLeadingBit | 1, 0x3FFF),
        ExtendedReal::from_bits(~std::uint64_t{0}, 0x7FFE),
        ExtendedReal::from_bits(~std::uint64_t{0} - 1, 0x7FFE),
        ExtendedReal::from_bits(ExtendedReal::kLeadingBit, 0x7FFE),
    };
    const ExtendedReal x = values[below(static_cast<int>(std::size(values)))];
    return coin() ? -x : x;
  }

  // Any finite nonzero value, or now and then a zero, an infinity, a NaN or
  // a value at the end of a binade.
  ExtendedReal value() {
    switch (below(13)) {
      case 0:
        return special();
      case 12:
        return boundary();
      case 1:
        return with_biased(0);
      case 2:
        return with_biased(1 + below(70));
      case 3:
        return with_biased(0x7FFE - below(70));
      case 4:
        return ExtendedReal::from_bits(ExtendedReal::kLeadingBit,
                                       static_cast<std::uint16_t>(sign() | (1 + below(0x7FFE))));
      case 5:
      case 6:
      case 7:
        return with_biased(0x3FFF - 70 + below(140));
      default:
        return with_biased(1 + below(0x7FFE));
    }
  }

  // The odd integer m of `length` bits (1 to 64) times 2^(biased - 16383 - length + 1).
  ExtendedReal short_value(int length, int biased) {
    const std::uint64_t m = random_() >> (64 - length) | 1 | std::uint64_t{1} << (length - 1);
    return ExtendedReal::from_bits(m << (64 - length), static_cast<std::uint16_t>(sign() | biased));
  }

  // A biased exponent from 1 to 0x7FFE, near `target` most of the time.
  int biased_near(int target, int spread) {
    const int b = target - spread + below(2 * spread + 1);
    return b < 1 ? 1 : b > 0x7FFE ? 0x7FFE : b;
  }

  // A magnitude for a result: the ordinary range, or near the ends of it.
  int result_biased() {
    switch (below(4)) {
      case 0:
        return 1 - below(70);  // the subnormals and below
      case 1:
        return 0x7FFE - 3 + below(6);
      default:
        return 0x3FFF - 200 + below(400);
    }
  }

  long double step(long double x, int units) {
    const long double toward = units > 0 ? LDBL_MAX * 2 : -LDBL_MAX * 2;
    for (int i = 0; i < std::abs(units); ++i) x = std::nextafter(x, toward);
    return x;
  }

  // A product that is a tie but for its lowest bits, which fall off when it
  // is moved to the scale of the subnormals (s places): a * b ends in a one,
  // 63 zeros and s bits not all zero. b is odd, so a is that ending divided
  // by b modulo 2^(64 + s); one a in a few is a 64-bit significand.
  std::optional<std::pair<ExtendedReal, ExtendedReal>> product_tied_but_for_the_cut() {
#if defined(__SIZEOF_INT128__)
    __extension__ using U = unsigned __int128;
    const int s = 1 + below(3);
    const U mask = (U{1} << (64 + s)) - 1;
    const std::uint64_t b = random_() | ExtendedReal::kLeadingBit | 1;
    U inverse = b;  // Newton's steps, each doubling the bits that are right
    for (int i = 0; i < 7; ++i) inverse *= 2 - b * inverse;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const U ending = U{1} << (63 + s) | (random_() & ((std::uint64_t{1} << s) - 1)) | 1;
      const U a = ending * inverse & mask;
      if (a >> 63 != 1 || (a * b) >> 127 == 0) continue;
      // The product's leading bit weighs 2^(ea + eb - 16382 - 16383): at the
      // subnormal scale s places down when ea + eb = 16383 - s.
      const int ea = 1 + below(16382 - s);
      return std::pair{
          ExtendedReal::from_bits(static_cast<std::uint64_t>(a),
                                  static_cast<std::uint16_t>(sign() | ea)),
          ExtendedReal::from_bits(b, static_cast<std::uint16_t>(sign() | (16383 - s - ea)))};
    }
#endif
    return std::nullopt;
  }

  // A pair for + - * / and the comparisons.
  std::pair<ExtendedReal, ExtendedReal> pair() {
    const ExtendedReal a = value();
    switch (below(9)) {
      case 8:
        if (const auto tied = product_tied_but_for_the_cut()) return *tied;
        return {a, value()};
      case 0:
        return {a, value()};
      case 1: {  // a unit or a few apart, of either sign: cancellation
        const long double b = step(native(a), below(7) - 3);
        return {a, coin() ? -extended(b) : extended(b)};
      }
      case 2: {  // half a unit of a, a little more or less: ties of the sum
        // Half a unit of a normal a is 2^(e - 16447); below the normals it is
        // 2^(e - 2) smallest subnormals.
        const int e = a.biased_exponent();
        if (!a.is_finite() || e < 2) return {a, value()};
        const ExtendedReal b =
            e > 64 ? ExtendedReal::from_bits(ExtendedReal::kLeadingBit,
                                             static_cast<std::uint16_t>(sign() | (e - 64)))
                   : ExtendedReal::from_bits(std::uint64_t{1} << (e - 2), sign());
        return {a, extended(step(native(b), below(5) - 2))};
      }
      case 3: {  // exponents a few apart
        const int e = a.biased_exponent();
        return {a, with_biased(e - 68 + below(137))};
      }
      case 4:
      case 5: {  // short significands: products exact, or a tie, or just beside one
        const int la = 1 + below(64);
        const int lb = std::max(1, 65 + below(2) - la);
        const int target = result_biased();
        const int ea = biased_near((target + 0x3FFF) / 2, 4000);
        const int eb = biased_near(target - ea + 0x3FFF, 2);
        return {short_value(la, ea), short_value(std::min(lb, 64), eb)};
      }
      default: {  // a near multiple of b: a quotient close to a value, or a tie
        // b is large for a small quotient and small for a large one, so that
        // q * b keeps all of q's bits.
        const int target = result_biased();
        const int shift = below(4000);
        const int eb = target < 0x2000   ? 0x3FFF + shift
                       : target > 0x6000 ? 0x3FFF - shift
                                         : 0x3FFF - 2000 + shift;
        const ExtendedReal b = with_biased(eb);
        const ExtendedReal q = with_biased(target);
        const long double product = step(native(q) * native(b), below(3) - 1);
        return {extended(product), b};
      }
    }
  }

  // An operand of sqrt: exact squares and their neighbours most of the time.
  ExtendedReal radicand() {
    switch (below(4)) {
      case 0:
        return value();
      case 1: {  // r^2 for r of 32 bits, exact, at an even power of two
        // (square << zeros) * 2^(biased - 16446) is square * 2^(2j).
        const std::uint64_t r = (random_() >> 32) | 1;
        const std::uint64_t square = r * r;
        const int zeros = std::countl_zero(square);
        const int biased = 0x3FFF + 63 - zeros + 2 * (below(8001) - 4000);
        const ExtendedReal x =
            ExtendedReal::from_bits(square << zeros, static_cast<std::uint16_t>(biased));
        return extended(step(native(x), below(5) - 2));
      }
      default: {  // the rounded square of a 64-bit r, and its neighbours
        const long double r = native(with_biased(biased_near(0x3FFF, 8000)));
        return extended(step(std::fabs(r * r), below(7) - 3));
      }
    }
  }

  int ldexp_exponent(const ExtendedReal& x) {
    const int e = x.biased_exponent();
    switch (below(6)) {
      case 0:
        return below(141) - 70;
      case 1:
        return static_cast<int>(random_() % 70001) - 35000;
      case 2:  // down to the subnormals and below them
        return 1 - e - below(70);
      case 3:  // up to the largest and beyond
        return 0x7FFE - e + below(5) - 2;
      case 4: {
        const int extremes[] = {std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max(),
                                -40001,
                                40001,
                                -16445,
                                16445,
                                -32829,
                                32829,
                                0};
        return extremes[below(9)];
      }
      default:  // a subnormal up among the normals
        return e == 0 ? below(130) : below(65) - 32;
    }
  }

  // Values near the range of a format of `precision` bits whose normals run
  // from 2^min_exponent to 2^max_exponent: ties at every position.
  ExtendedReal near_binary(int min_exponent, int max_exponent, int precision) {
    const int e =
        0x3FFF + min_exponent - precision - 3 + below(max_exponent - min_exponent + precision + 6);
    std::uint64_t s = significand();
    const int tie_at = coin() ? 63 - precision : below(64);
    if (coin()) s = (s >> tie_at | 1) << tie_at;  // exactly a tie at that position
    if (tie_at > 0 && below(4) == 0) s = coin() ? s + 1 : s - 1;
    s |= ExtendedReal::kLeadingBit;
    return ExtendedReal::from_bits(s, static_cast<std::uint16_t>(sign() | e));
  }

 private:
  std::mt19937_64 random_;
};

// The results of both, and the operands that gave them, for the messages.
class Differences {
 public:
  void check(const char* op, const ExtendedReal& a, const ExtendedReal& b, const Raw& got,
             const Raw& want, const std::string& extra = {}) {
    ++count_;
    if (got == want) return;
    if (++failures_ <= 20) {
      ADD_FAILURE() << op << "(" << show(a) << ", " << show(b) << ")" << extra << ": " << show(got)
                    << ", want " << show(want);
    }
  }
  void check(const char* op, const ExtendedReal& a, const ExtendedReal& b, bool got, bool want) {
    ++count_;
    if (got == want) return;
    if (++failures_ <= 20) {
      ADD_FAILURE() << op << "(" << show(a) << ", " << show(b) << "): " << got << ", want " << want;
    }
  }
  long long count() const { return count_; }
  long long failures() const { return failures_; }

 private:
  long long count_ = 0;
  long long failures_ = 0;
};

std::uint64_t double_bits(double x) {
  std::uint64_t r;
  std::memcpy(&r, &x, sizeof r);
  return r;
}

std::uint32_t float_bits(float x) {
  std::uint32_t r;
  std::memcpy(&r, &x, sizeof r);
  return r;
}

void check_one_operation(OperandSource& source, Differences& d) {
  const int op = source.below(16);
  switch (op) {
    case 0:
    case 1: {
      auto [a, b] = source.pair();
      a = source.odd(a);
      b = source.odd(b);
      d.check("+", a, b, raw(a + b), raw(native(a) + native(b)));
      d.check("-", a, b, raw(a - b), raw(native(a) - native(b)));
      return;
    }
    case 2:
    case 3: {
      auto [a, b] = source.pair();
      a = source.odd(a);
      d.check("*", a, b, raw(a * b), raw(native(a) * native(b)));
      return;
    }
    case 4:
    case 5: {
      auto [a, b] = source.pair();
      b = source.odd(b);
      d.check("/", a, b, raw(a / b), raw(native(a) / native(b)));
      d.check("/", b, a, raw(b / a), raw(native(b) / native(a)));
      return;
    }
    case 6:
    case 7: {
      const ExtendedReal x = source.odd(source.radicand());
      d.check("sqrt", x, {}, raw(sqrt(x)), raw(std::sqrt(native(x))));
      return;
    }
    case 8: {
      if (!kLibraryIsExact) return;
      const ExtendedReal x = source.odd(source.value());
      const int n = source.ldexp_exponent(x);
      d.check("ldexp", x, {}, raw(ldexp(x, n)), raw(std::ldexp(native(x), n)),
              " n=" + std::to_string(n));
      return;
    }
    case 9: {
      if (!kLibraryIsExact) return;
      // glibc's frexpl reads an encoding with no value as a number of its own.
      ExtendedReal x = source.value();
      if (source.below(32) == 0) x = source.signalling_nan();
      int got_exponent = 0;
      int want_exponent = 0;
      const ExtendedReal got = frexp(x, &got_exponent);
      const long double want = std::frexp(native(x), &want_exponent);
      d.check("frexp", x, {}, raw(got), raw(want));
      d.check("frexp's exponent", x, {}, Raw{static_cast<std::uint64_t>(got_exponent), 0},
              Raw{static_cast<std::uint64_t>(want_exponent), 0});
      return;
    }
    case 10: {
      if (!kLibraryIsExact) return;
      auto [a, b] = source.pair();
      if (source.below(4) == 0) b = source.special();
      if (source.below(32) == 0) b = source.signalling_nan();
      d.check("nextafter", a, b, raw(nextafter(a, b)), raw(std::nextafter(native(a), native(b))));
      return;
    }
    case 11:
    case 12: {
      auto [a, b] = source.pair();
      if (source.below(8) == 0) b = a;
      a = source.odd(a);
      const long double x = native(a);
      const long double y = native(b);
      d.check("<", a, b, a < b, x < y);
      d.check("<=", a, b, a <= b, x <= y);
      d.check("==", a, b, a == b, x == y);
      d.check(">", a, b, a > b, x > y);
      d.check(">=", a, b, a >= b, x >= y);
      d.check("unordered", a, b, (a <=> b) == std::partial_ordering::unordered,
              std::isunordered(x, y));
      return;
    }
    case 13: {
      const ExtendedReal x =
          source.odd(source.coin() ? source.near_binary(-1022, 1023, 53) : source.value());
      d.check("to_double", x, {}, Raw{double_bits(x.to_double()), 0},
              Raw{double_bits(static_cast<double>(native(x))), 0});
      return;
    }
    case 14: {
      const ExtendedReal x =
          source.odd(source.coin() ? source.near_binary(-126, 127, 24) : source.value());
      d.check("to_float", x, {}, Raw{float_bits(x.to_float()), 0},
              Raw{float_bits(static_cast<float>(native(x))), 0});
      return;
    }
    default: {
      // Any bits of a double or a float: subnormals, infinities, NaNs of both kinds.
      const std::uint64_t bits = source.bits();
      double x;
      std::memcpy(&x, &bits, sizeof x);
      d.check("from double", ExtendedReal(), ExtendedReal(), raw(ExtendedReal(x)),
              raw(static_cast<long double>(x)), " bits=" + std::to_string(bits));
      const auto low = static_cast<std::uint32_t>(bits);
      float f;
      std::memcpy(&f, &low, sizeof f);
      d.check("from float", ExtendedReal(), ExtendedReal(), raw(ExtendedReal(f)),
              raw(static_cast<long double>(f)), " bits=" + std::to_string(low));
      return;
    }
  }
}

TEST(ExtendedRealOracle, EveryOperationAsTheX87Does) {
  if (!x87_rounds_to_64_bits()) GTEST_SKIP() << "this process's x87 rounds to fewer than 64 bits";
  OperandSource source(seed());
  Differences d;
  const long long n = check_count();
  for (long long i = 0; i < n && d.failures() < 20; ++i) check_one_operation(source, d);
  RecordProperty("checked", std::to_string(d.count()));
  std::cout << "extended real: " << d.count() << " results of " << n
            << " random operations checked bit for bit against the x87 (EXTENDED_REAL_SEED "
            << seed() << ")\n";
}

using exact_decimal::DecimalInteger;
using exact_decimal::DecimalValue;
using exact_decimal::exact_decimal_of;
using exact_decimal::Halfway;
using exact_decimal::halfway_above;

// True when b is the next value up from a, both nonnegative.
bool next_up(const ExtendedReal& a, const ExtendedReal& b) {
  return a.is_finite() && raw(std::nextafter(native(a), LDBL_MAX * 2)) == raw(b);
}

class DecimalChecks {
 public:
  // from_decimal against strtold on ±digits * 10^exponent.
  void check(bool negative, const std::string& digits, std::int64_t exponent) {
    ++count_;
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
    const ExtendedReal want = extended(std::strtold(text.c_str(), nullptr));
    const ExtendedReal got = ExtendedReal::from_decimal(negative, digits, exponent);
    if (raw(got) == raw(want)) return;
    const std::string shown =
        text.size() <= 120 ? text : text.substr(0, 60) + "..." + text.substr(text.size() - 50);
    // glibc's strtold misses now and then, on tokens of thousands of digits
    // near the subnormals: between two neighbours the exact digits decide.
    const ExtendedReal lower = got.abs() < want.abs() ? got.abs() : want.abs();
    const ExtendedReal upper = got.abs() < want.abs() ? want.abs() : got.abs();
    if (got.signbit() == want.signbit() && next_up(lower, upper) &&
        raw(exact_decimal::nearest_of({digits, exponent}, lower, upper)) == raw(got.abs())) {
      if (++strtold_misses_ <= 5) {
        std::cout << "strtold misreads " << shown << " (" << digits.size() << " digits) as "
                  << show(want) << "; it is " << show(got) << "\n";
      }
      return;
    }
    if (++failures_ <= 20) {
      ADD_FAILURE() << "from_decimal(" << shown << ", " << digits.size()
                    << " digits): " << show(got) << ", want " << show(want);
    }
  }

  // The exact halfway point above x, which rounds to the even one of the two
  // values beside it, and tokens just above and below it.
  void check_halfway(OperandSource& source, const ExtendedReal& x) {
    const Halfway halfway = halfway_above(x);
    const DecimalValue half = exact_decimal_of(halfway.m, halfway.e);
    const bool negative = source.coin();
    const long double up = std::nextafter(native(x), LDBL_MAX * 2);
    const ExtendedReal even = (x.significand_bits() & 1) == 0 ? x : extended(up);
    ++count_;
    const ExtendedReal got = ExtendedReal::from_decimal(false, half.digits, half.exponent);
    if (raw(got) != raw(even) && ++failures_ <= 20) {
      ADD_FAILURE() << "the halfway point above " << show(x) << " (" << half.digits.size()
                    << " digits): " << show(got) << ", want " << show(even);
    }
    check(negative, half.digits, half.exponent);
    check(negative, half.digits + "1", half.exponent - 1);
    const int trailing = source.below(50);
    check(negative, "000" + half.digits + std::string(trailing, '0'), half.exponent - trailing);
    if (half.digits.size() > 1) {
      check(negative, half.digits.substr(0, half.digits.size() - 1), half.exponent + 1);
    }
    // A nonzero digit far beyond the last of the halfway point, past the
    // digits a conversion may keep.
    const int zeros = source.below(4) != 0 ? source.below(40) : 11'000 + source.below(1'500);
    check(negative, half.digits + std::string(zeros, '0') + "1", half.exponent - zeros - 1);
    check(negative, half.digits + std::string(zeros, '0'), half.exponent - zeros);
    // Just below: the last digit one less, then nines.
    if (half.digits.back() != '0') {
      std::string below = half.digits;
      --below.back();
      const int nines = 1 + source.below(30);
      check(negative, below + std::string(nines, '9'), half.exponent - nines);
    }
    // The halfway point plus and minus one unit of the j-th bit below it:
    // exact tokens a hair from the tie, the hair inside a conversion's window
    // of bits, at its end or beyond it.
    const int j = source.coin() ? 1 + source.below(63) : 64 + source.below(40);
    for (const bool plus : {true, false}) {
      DecimalInteger m = halfway.m;
      m.multiply_by_power(2, j);
      if (plus) {
        m.multiply_add(1, 1);
      } else {
        m.decrement();
      }
      const DecimalValue near = exact_decimal_of(m, halfway.e - j);
      check(negative, near.digits, near.exponent);
    }
  }

  long long count() const { return count_; }
  long long failures() const { return failures_; }
  long long strtold_misses() const { return strtold_misses_; }

 private:
  long long count_ = 0;
  long long failures_ = 0;
  long long strtold_misses_ = 0;
};

// Digits of the patterns that are hard to round: random ones, runs of nines
// and zeros, a five followed by zeros and a one, a run of zeros inside.
std::string digit_string(OperandSource& source, int length) {
  std::string digits(static_cast<std::size_t>(length), '0');
  for (char& c : digits) c = static_cast<char>('0' + source.below(10));
  switch (source.below(6)) {
    case 0:
      std::fill(digits.begin() + 1, digits.end(), '9');
      break;
    case 1:
      if (length > 2) std::fill(digits.begin() + 1, digits.end() - 1, '0');
      break;
    case 2: {  // a four and nines, or a five and zeros, then a last digit
      const bool four = source.coin();
      digits[0] = four ? '4' : '5';
      if (length > 2) std::fill(digits.begin() + 1, digits.end() - 1, four ? '9' : '0');
      break;
    }
    case 3: {  // a run of zeros or nines in the middle
      const int from = source.below(length);
      const int to = from + source.below(length - from + 1);
      std::fill(digits.begin() + from, digits.begin() + to, source.coin() ? '0' : '9');
      break;
    }
    default:
      break;
  }
  if (digits[0] == '0') digits[0] = static_cast<char>('1' + source.below(9));
  return digits;
}

// A number of digits: mostly short, now and then thousands.
int digit_count(OperandSource& source) {
  switch (source.below(8)) {
    case 0:
      return 1 + source.below(5'000);
    case 1:
      return 11'000 + source.below(1'500);
    case 2:
    case 3:
      return 1 + source.below(200);
    default:
      return 1 + source.below(25);
  }
}

// The power of ten of a token's leading digit: anywhere in the range, or near
// overflow (1.19e4932), the smallest normal (3.36e-4932), the smallest
// subnormal and half of it (3.65e-4951, 1.82e-4951), or one.
std::int64_t leading_place(OperandSource& source) {
  switch (source.below(6)) {
    case 0:
      return 4928 + source.below(7);
    case 1:
      return -4935 + source.below(6);
    case 2:
      return -4955 + source.below(8);
    case 3:
      return -25 + source.below(51);
    default:
      return -4960 + source.below(4960 + 4940);
  }
}

// The exact expansions of the values at the ends of the range, to which a
// token may agree for some digits and then go on its own way.
const std::vector<DecimalValue>& ends_of_the_range() {
  static const std::vector<DecimalValue> ends = [] {
    std::vector<DecimalValue> v;
    v.push_back(exact_decimal_of(DecimalInteger(~std::uint64_t{0}), 16384 - 64));  // largest
    DecimalInteger threshold(~std::uint64_t{0});
    threshold.multiply_add(2, 1);                              // 2^65 - 1
    v.push_back(exact_decimal_of(threshold, 16384 - 65));      // halfway to 2^16384
    v.push_back(exact_decimal_of(DecimalInteger(1), -16382));  // the smallest normal
    v.push_back(exact_decimal_of(DecimalInteger(1), -16445));  // the smallest subnormal
    v.push_back(exact_decimal_of(DecimalInteger(1), -16446));  // half of it
    v.push_back(exact_decimal_of(DecimalInteger(3), -16446));  // 1.5 of it
    return v;
  }();
  return ends;
}

// A token near the smallest magnitudes costs a thousand times an operation.
long long token_count() {
  const long long n = check_count() / 1'000;
  return n < 300 ? 300 : n;
}

TEST(ExtendedRealOracle, DecimalTokensAsStrtoldReadsThem) {
  if (!x87_rounds_to_64_bits()) GTEST_SKIP() << "this process's x87 rounds to fewer than 64 bits";
  if (!kLibraryIsExact) GTEST_SKIP() << "this C library's strtold is not exact";
  OperandSource source(seed() + 1);
  DecimalChecks d;
  const long long n = token_count();
  while (d.count() < n && d.failures() < 20) {
    switch (source.below(4)) {
      case 0: {  // a halfway point and its neighbours: anywhere, near one, or an
                 // integer (the cheap ones to convert)
        const int where = source.below(3);
        ExtendedReal x = where == 0   ? source.value()
                         : where == 1 ? source.with_biased(0x3FFF - 150 + source.below(300))
                                      : source.with_biased(0x3FFF + source.below(0x3FFF));
        if (!x.is_finite()) x = source.boundary();
        d.check_halfway(source, x.abs());
        break;
      }
      case 1: {  // a token that follows an end of the range for a while
        const auto& ends = ends_of_the_range();
        const DecimalValue& end =
            ends[static_cast<std::size_t>(source.below(static_cast<int>(ends.size())))];
        const int kept = 1 + source.below(static_cast<int>(end.digits.size()));
        const int tail = source.below(40);
        std::string digits = end.digits.substr(0, static_cast<std::size_t>(kept));
        const char filler = "0951"[source.below(4)];
        digits.append(static_cast<std::size_t>(tail), filler);
        const auto dropped = static_cast<std::int64_t>(end.digits.size()) - kept - tail;
        d.check(source.coin(), digits, end.exponent + dropped);
        break;
      }
      default: {
        const int length = digit_count(source);
        const std::string digits = digit_string(source, length);
        d.check(source.coin(), digits, leading_place(source) - (length - 1));
        break;
      }
    }
  }
  RecordProperty("checked", std::to_string(d.count()));
  std::cout << "extended real: " << d.count()
            << " decimal tokens checked bit for bit against strtold (EXTENDED_REAL_SEED " << seed()
            << "), " << d.strtold_misses() << " where strtold misses and the exact digits decide\n";
}

#else

TEST(ExtendedRealOracle, EveryOperationAsTheX87Does) {
  GTEST_SKIP() << "long double here is not the x87's 80-bit format, so there is no oracle";
}

TEST(ExtendedRealOracle, DecimalTokensAsStrtoldReadsThem) {
  GTEST_SKIP() << "long double here is not the x87's 80-bit format, so there is no oracle";
}

#endif

}  // namespace
}  // namespace textio
