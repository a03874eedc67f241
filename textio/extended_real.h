// The extended real: a binary real with a 64-bit significand and a 15-bit
// exponent, the values of the 80-bit extended format bit for bit (zeros,
// subnormals, normals, infinities and NaNs, the significand's leading bit
// written out). Every operation is computed in integer arithmetic and rounded
// once, to nearest with ties to even, so the digits are the same on every
// processor. An operation with no number for a result (0/0, infinity minus
// infinity, the root of a negative) gives the default NaN of the format,
// negative with only the two top significand bits set; a NaN operand comes
// out quieted, of two a quiet one before a signalling one, then the one with
// the larger significand, then the positive one.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "wide_integer.h"

namespace textio {

namespace extended_detail {

// The object representation of `from` as a `To` (std::bit_cast, which not
// every C++ library of the systems built for has yet).
template <typename To, typename From>
constexpr To bits_as(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace extended_detail

class ExtendedReal {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxBiased = 0x7FFF;
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  // Positive zero.
  constexpr ExtendedReal() = default;

  // Every integer of up to 64 bits is held exactly.
  template <std::integral I>
  constexpr ExtendedReal(I value) {  // NOLINT: exact, so implicit
    if constexpr (std::is_signed_v<I>) {
      const auto wide = static_cast<std::int64_t>(value);
      const std::uint64_t magnitude =
          wide < 0 ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
      *this = from_unsigned(wide < 0, magnitude);
    } else {
      *this = from_unsigned(false, static_cast<std::uint64_t>(value));
    }
  }

  // Every float and double is held exactly; a NaN comes in quieted.
  explicit constexpr ExtendedReal(double x);

  // The bits of the format: the significand, then the sign bit above the
  // 15-bit biased exponent. A subnormal encoding with the leading bit set
  // means the smallest normal exponent and is kept as such.
  static constexpr ExtendedReal from_bits(std::uint64_t significand, std::uint16_t sign_exponent) {
    if ((sign_exponent & kMaxBiased) == 0 && (significand & kLeadingBit) != 0) sign_exponent |= 1;
    ExtendedReal x;
    x.significand_ = significand;
    x.sign_exponent_ = sign_exponent;
    return x;
  }
  constexpr std::uint64_t significand_bits() const { return significand_; }
  constexpr std::uint16_t sign_exponent_bits() const { return sign_exponent_; }
  constexpr int biased_exponent() const { return sign_exponent_ & kMaxBiased; }

  static constexpr ExtendedReal infinity(bool negative = false) {
    return from_bits(kLeadingBit, sign_bit(negative) | kMaxBiased);
  }
  static constexpr ExtendedReal default_nan() {
    return from_bits(kLeadingBit | kQuietBit, 0x8000 | kMaxBiased);
  }
  static constexpr ExtendedReal zero(bool negative) { return from_bits(0, sign_bit(negative)); }

  // value = (negative ? -1 : 1) * m * 2^exponent, with a nonzero part below
  // m's last bit when `inexact`, rounded once to the format (subnormal,
  // infinite or zero as it falls). m may be zero only when `inexact` is false.
  static constexpr ExtendedReal rounded(bool negative, std::int64_t exponent, wide::U128 m,
                                        bool inexact);

  // ±digits * 10^exponent correctly rounded, digits being decimal characters
  // of any number (leading zeros allowed).
  static ExtendedReal from_decimal(bool negative, std::string_view digits, std::int64_t exponent);

  constexpr bool signbit() const { return (sign_exponent_ & 0x8000) != 0; }
  // A NaN, or an encoding the format has no value for: a nonzero biased
  // exponent without the leading bit, which every operation takes as an
  // invalid operand.
  constexpr bool is_nan() const {
    return (biased_exponent() == kMaxBiased && (significand_ << 1) != 0) || is_unsupported();
  }
  constexpr bool is_unsupported() const {
    return biased_exponent() != 0 && (significand_ & kLeadingBit) == 0;
  }
  constexpr bool is_infinite() const {
    return biased_exponent() == kMaxBiased && significand_ == kLeadingBit;
  }
  constexpr bool is_finite() const { return biased_exponent() != kMaxBiased; }
  constexpr bool is_zero() const { return biased_exponent() == 0 && significand_ == 0; }

  // Rounded to nearest with ties to even, overflowing to infinity and
  // underflowing through the subnormals; a NaN keeps its sign and the top of
  // its payload.
  constexpr double to_double() const;
  constexpr float to_float() const;

  constexpr ExtendedReal operator-() const {
    return from_bits(significand_, static_cast<std::uint16_t>(sign_exponent_ ^ 0x8000));
  }
  constexpr ExtendedReal abs() const {
    return from_bits(significand_, static_cast<std::uint16_t>(sign_exponent_ & kMaxBiased));
  }

  friend constexpr ExtendedReal operator+(const ExtendedReal& a, const ExtendedReal& b);
  friend constexpr ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b);
  friend constexpr ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b);
  friend constexpr ExtendedReal operator/(const ExtendedReal& a, const ExtendedReal& b);
  constexpr ExtendedReal& operator+=(const ExtendedReal& b) { return *this = *this + b; }
  constexpr ExtendedReal& operator-=(const ExtendedReal& b) { return *this = *this - b; }
  constexpr ExtendedReal& operator*=(const ExtendedReal& b) { return *this = *this * b; }
  constexpr ExtendedReal& operator/=(const ExtendedReal& b) { return *this = *this / b; }

  // NaNs are unordered and unequal to everything, the two zeros equal.
  friend constexpr bool operator==(const ExtendedReal& a, const ExtendedReal& b) {
    return a.compare(b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(const ExtendedReal& a, const ExtendedReal& b) {
    return a.compare(b);
  }

  friend constexpr ExtendedReal sqrt(const ExtendedReal& x);
  friend constexpr ExtendedReal fabs(const ExtendedReal& x) { return x.abs(); }
  friend constexpr bool isnan(const ExtendedReal& x) { return x.is_nan(); }
  friend constexpr bool isinf(const ExtendedReal& x) { return x.is_infinite(); }
  friend constexpr bool isfinite(const ExtendedReal& x) { return x.is_finite(); }
  friend constexpr bool signbit(const ExtendedReal& x) { return x.signbit(); }
  // x * 2^n, rounded when it falls among the subnormals; a NaN comes out
  // quieted.
  friend constexpr ExtendedReal ldexp(const ExtendedReal& x, int n);
  // The fraction in [0.5, 1) and the power of two; a zero or an infinity
  // comes back as it is and a NaN quieted, with *exponent 0.
  friend constexpr ExtendedReal frexp(const ExtendedReal& x, int* exponent);
  // The next value after x in the direction of y.
  friend constexpr ExtendedReal nextafter(const ExtendedReal& x, const ExtendedReal& y);

 private:
  // A finite value as significand * 2^exponent (subnormals at the scale of
  // the smallest normals, their significands not normalized).
  struct Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
  };

  static constexpr std::uint16_t sign_bit(bool negative) {
    return negative ? std::uint16_t{0x8000} : std::uint16_t{0};
  }
  static constexpr ExtendedReal from_unsigned(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return zero(negative);
    const int zeros = std::countl_zero(magnitude);
    return from_bits(magnitude << zeros,
                     static_cast<std::uint16_t>(sign_bit(negative) | (kBias + 63 - zeros)));
  }
  constexpr Parts parts() const {
    const int biased = biased_exponent();
    return {signbit(), (biased == 0 ? 1 : biased) - kBias - 63, significand_};
  }
  // The magnitudes are ordered as the biased exponent, then the significand.
  constexpr bool magnitude_less(const ExtendedReal& b) const {
    return biased_exponent() != b.biased_exponent() ? biased_exponent() < b.biased_exponent()
                                                    : significand_ < b.significand_;
  }
  constexpr ExtendedReal quieted() const { return from_bits(significand_ | kQuietBit, sign_exponent_); }
  static constexpr ExtendedReal nan_of(const ExtendedReal& a, const ExtendedReal& b) {
    if (a.is_unsupported() || b.is_unsupported()) return default_nan();
    if (a.is_nan() && b.is_nan()) {
      // As the x87 chooses: a quiet NaN before a signalling one, then the
      // larger significand, then the positive one.
      const bool a_quiet = (a.significand_ & kQuietBit) != 0;
      if (a_quiet != ((b.significand_ & kQuietBit) != 0)) return a_quiet ? a : b;
      if (a.significand_ != b.significand_) {
        return a.significand_ > b.significand_ ? a.quieted() : b.quieted();
      }
      return a.signbit() ? b.quieted() : a.quieted();
    }
    return a.is_nan() ? a.quieted() : b.quieted();
  }
  static constexpr ExtendedReal add_values(const ExtendedReal& a, const ExtendedReal& b);
  constexpr std::partial_ordering compare(const ExtendedReal& b) const;

  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

constexpr ExtendedReal ExtendedReal::rounded(bool negative, std::int64_t exponent, wide::U128 m,
                                             bool inexact) {
  if (wide::is_zero(m)) return zero(negative);
  const int zeros = wide::count_leading_zeros(m);
  m = wide::shift_left(m, zeros);
  exponent -= zeros;
  // The leading bit of m now weighs 2^(exponent + 127).
  std::int64_t biased = exponent + 127 + kBias;
  if (biased <= 0) {
    m = wide::shift_right(m, 1 - biased, inexact);
    biased = 0;
  }
  std::uint64_t kept = m.high;
  const bool half = (m.low >> 63) != 0;
  const bool below_half = (m.low << 1) != 0 || inexact;
  if (half && (below_half || (kept & 1) != 0)) {
    ++kept;
    if (kept == 0) {  // 2^64: the leading bit alone, one binade up
      kept = kLeadingBit;
      ++biased;
    }
  }
  // A subnormal rounded up to the leading bit is the smallest normal.
  if (biased == 0 && (kept & kLeadingBit) != 0) biased = 1;
  if (biased >= kMaxBiased) return infinity(negative);
  return from_bits(kept, static_cast<std::uint16_t>(sign_bit(negative) | biased));
}

constexpr ExtendedReal::ExtendedReal(double x) {
  const auto bits = extended_detail::bits_as<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    *this = fraction == 0 ? infinity(negative)
                          : from_bits(kLeadingBit | kQuietBit | fraction << 11,
                                      sign_bit(negative) | kMaxBiased);
  } else if (biased == 0) {
    *this = rounded(negative, -1074, {0, fraction}, false);
  } else {
    *this = from_bits(kLeadingBit | fraction << 11,
                      static_cast<std::uint16_t>(sign_bit(negative) | (biased - 1023 + kBias)));
  }
}

namespace extended_detail {

// A finite nonzero significand * 2^exponent rounded to a binary format of
// `precision` bits whose normals have exponents (of the leading bit) from
// min_exponent to max_exponent; the result as its biased exponent and
// fraction bits, or the biased exponent of the infinities.
struct BinaryBits {
  std::uint64_t biased;
  std::uint64_t fraction;
};

constexpr BinaryBits round_to_binary(std::uint64_t significand, int exponent, int precision,
                                     int min_exponent, int max_exponent) {
  const int zeros = std::countl_zero(significand);
  significand <<= zeros;
  int top = exponent + 63 - zeros;
  // Bits of the 64 dropped: 64 - precision for a normal, more for a subnormal.
  const int shift = 64 - precision + (top < min_exponent ? min_exponent - top : 0);
  if (top < min_exponent) top = min_exponent - 1;  // marks the subnormal scale
  std::uint64_t kept = shift >= 64 ? 0 : significand >> shift;
  const bool half = shift > 64 ? false : (significand >> (shift - 1) & 1) != 0;
  const bool below_half = shift > 64 ? true : shift == 1 ? false
                                                         : (significand << (65 - shift)) != 0;
  if (half && (below_half || (kept & 1) != 0)) ++kept;
  const std::uint64_t leading = std::uint64_t{1} << (precision - 1);
  const int bias = max_exponent;
  if (top < min_exponent) {  // subnormal, or rounded up to the smallest normal
    if (kept >= leading) return {1, kept - leading};
    return {0, kept};
  }
  if (kept == 2 * leading) {
    kept = leading;
    ++top;
  }
  if (top > max_exponent) return {static_cast<std::uint64_t>(2 * bias + 1), 0};
  return {static_cast<std::uint64_t>(top + bias), kept - leading};
}

}  // namespace extended_detail

constexpr double ExtendedReal::to_double() const {
  if (is_unsupported()) return default_nan().to_double();
  const std::uint64_t sign = std::uint64_t{signbit()} << 63;
  if (is_nan()) {
    return extended_detail::bits_as<double>(sign | std::uint64_t{0x7FF} << 52 | std::uint64_t{1} << 51 |
                                 (significand_ >> 11 & ((std::uint64_t{1} << 52) - 1)));
  }
  if (is_infinite()) return extended_detail::bits_as<double>(sign | std::uint64_t{0x7FF} << 52);
  if (significand_ == 0) return extended_detail::bits_as<double>(sign);
  const Parts p = parts();
  const auto bits = extended_detail::round_to_binary(p.significand, p.exponent, 53, -1022, 1023);
  return extended_detail::bits_as<double>(sign | bits.biased << 52 | bits.fraction);
}

constexpr float ExtendedReal::to_float() const {
  if (is_unsupported()) return default_nan().to_float();
  const std::uint32_t sign = std::uint32_t{signbit()} << 31;
  if (is_nan()) {
    return extended_detail::bits_as<float>(sign | std::uint32_t{0xFF} << 23 | std::uint32_t{1} << 22 |
                                static_cast<std::uint32_t>(significand_ >> 40 & 0x7FFFFF));
  }
  if (is_infinite()) return extended_detail::bits_as<float>(sign | std::uint32_t{0xFF} << 23);
  if (significand_ == 0) return extended_detail::bits_as<float>(sign);
  const Parts p = parts();
  const auto bits = extended_detail::round_to_binary(p.significand, p.exponent, 24, -126, 127);
  return extended_detail::bits_as<float>(sign | static_cast<std::uint32_t>(bits.biased << 23 | bits.fraction));
}

constexpr std::partial_ordering ExtendedReal::compare(const ExtendedReal& b) const {
  if (is_nan() || b.is_nan()) return std::partial_ordering::unordered;
  if (is_zero() && b.is_zero()) return std::partial_ordering::equivalent;
  if (signbit() != b.signbit()) {
    return signbit() ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  if (significand_ == b.significand_ && sign_exponent_ == b.sign_exponent_) {
    return std::partial_ordering::equivalent;
  }
  const bool smaller_magnitude = magnitude_less(b);
  return smaller_magnitude != signbit() ? std::partial_ordering::less
                                        : std::partial_ordering::greater;
}

constexpr ExtendedReal ExtendedReal::add_values(const ExtendedReal& a, const ExtendedReal& b) {
  if (a.is_nan() || b.is_nan()) return nan_of(a, b);
  if (a.is_infinite()) {
    if (b.is_infinite() && a.signbit() != b.signbit()) return default_nan();
    return a;
  }
  if (b.is_infinite()) return b;
  if (b.is_zero()) return a.is_zero() ? zero(a.signbit() && b.signbit()) : a;
  if (a.is_zero()) return b;
  const bool a_larger = !a.magnitude_less(b);
  const Parts large = a_larger ? a.parts() : b.parts();
  const Parts small = a_larger ? b.parts() : a.parts();
  // Both significands with their leading bit at 126, one bit of room for a
  // carry; the smaller one moved down to the larger one's scale.
  const wide::U128 m_large{large.significand >> 1, large.significand << 63};
  bool lost = false;
  const wide::U128 m_small = wide::shift_right({small.significand >> 1, small.significand << 63},
                                               large.exponent - small.exponent, lost);
  if (large.negative == small.negative) {
    return rounded(large.negative, large.exponent - 63, wide::add(m_large, m_small), lost);
  }
  wide::U128 difference = wide::subtract(m_large, m_small);
  // Bits lost below the smaller value make the difference a little smaller:
  // one unit less and a part of a unit above it.
  if (lost) difference = wide::subtract(difference, {0, 1});
  if (wide::is_zero(difference) && !lost) return zero(false);
  return rounded(large.negative, large.exponent - 63, difference, lost);
}

constexpr ExtendedReal operator+(const ExtendedReal& a, const ExtendedReal& b) {
  return ExtendedReal::add_values(a, b);
}

constexpr ExtendedReal operator-(const ExtendedReal& a, const ExtendedReal& b) {
  if (b.is_nan()) return ExtendedReal::nan_of(a, b);
  return ExtendedReal::add_values(a, -b);
}

constexpr ExtendedReal operator*(const ExtendedReal& a, const ExtendedReal& b) {
  if (a.is_nan() || b.is_nan()) return ExtendedReal::nan_of(a, b);
  const bool negative = a.signbit() != b.signbit();
  if (a.is_infinite() || b.is_infinite()) {
    if (a.is_zero() || b.is_zero()) return ExtendedReal::default_nan();
    return ExtendedReal::infinity(negative);
  }
  if (a.is_zero() || b.is_zero()) return ExtendedReal::zero(negative);
  const auto pa = a.parts();
  const auto pb = b.parts();
  return ExtendedReal::rounded(negative, std::int64_t{pa.exponent} + pb.exponent,
                               wide::multiply(pa.significand, pb.significand), false);
}

constexpr ExtendedReal operator/(const ExtendedReal& a, const ExtendedReal& b) {
  if (a.is_nan() || b.is_nan()) return ExtendedReal::nan_of(a, b);
  const bool negative = a.signbit() != b.signbit();
  if (a.is_infinite()) {
    return b.is_infinite() ? ExtendedReal::default_nan() : ExtendedReal::infinity(negative);
  }
  if (b.is_infinite()) return ExtendedReal::zero(negative);
  if (b.is_zero()) {
    return a.is_zero() ? ExtendedReal::default_nan() : ExtendedReal::infinity(negative);
  }
  if (a.is_zero()) return ExtendedReal::zero(negative);
  auto pa = a.parts();
  auto pb = b.parts();
  // Both significands normalized to [2^63, 2^64).
  const int za = std::countl_zero(pa.significand);
  const int zb = std::countl_zero(pb.significand);
  std::uint64_t n = pa.significand << za;
  const std::uint64_t d = pb.significand << zb;
  const std::int64_t exponent = std::int64_t{pa.exponent - za} - (pb.exponent - zb);
  // n / d in (1/2, 2): an integer bit, then 128 bits of fraction, the rest
  // only as whether it is zero.
  const bool above_one = n >= d;
  if (above_one) n -= d;
  const auto first = wide::divide(n, 0, d);
  const auto second = wide::divide(first.remainder, 0, d);
  const bool rest = second.remainder != 0;
  if (above_one) {
    return ExtendedReal::rounded(
        negative, exponent - 127,
        {ExtendedReal::kLeadingBit | first.quotient >> 1, first.quotient << 63 | second.quotient >> 1},
        rest || (second.quotient & 1) != 0);
  }
  return ExtendedReal::rounded(negative, exponent - 128, {first.quotient, second.quotient}, rest);
}

constexpr ExtendedReal sqrt(const ExtendedReal& x) {
  if (x.is_nan()) return ExtendedReal::nan_of(x, x);
  if (x.is_zero()) return x;
  if (x.signbit()) return ExtendedReal::default_nan();
  if (x.is_infinite()) return x;
  const auto p = x.parts();
  const int zeros = std::countl_zero(p.significand);
  const std::uint64_t s = p.significand << zeros;
  const int exponent = p.exponent - zeros;
  // s * 2^exponent = n * 2^(2k) with n in [2^126, 2^128).
  const bool even = exponent % 2 == 0;
  const wide::U128 n = even ? wide::U128{s, 0} : wide::U128{s >> 1, s << 63};
  const int half_exponent = (exponent - (even ? 64 : 63)) / 2;
  const auto [root, remainder] = wide::square_root(n);
  // The root of an integer is never halfway between two integers: it lies
  // above root + 1/2 exactly when the remainder exceeds root.
  const bool above_half = wide::less({0, root}, remainder);
  return ExtendedReal::rounded(false, std::int64_t{half_exponent} - 64,
                               {root, above_half ? ExtendedReal::kLeadingBit : 0},
                               !wide::is_zero(remainder));
}

constexpr ExtendedReal ldexp(const ExtendedReal& x, int n) {
  if (x.is_nan()) return ExtendedReal::nan_of(x, x);
  if (!x.is_finite() || x.is_zero()) return x;
  const auto p = x.parts();
  // Beyond these the result is infinite or zero anyway.
  const std::int64_t shift = n < -40000 ? -40000 : n > 40000 ? 40000 : n;
  return ExtendedReal::rounded(p.negative, p.exponent + shift, {0, p.significand}, false);
}

constexpr ExtendedReal frexp(const ExtendedReal& x, int* exponent) {
  *exponent = 0;
  if (x.is_nan()) return ExtendedReal::nan_of(x, x);
  if (!x.is_finite() || x.is_zero()) return x;
  const auto p = x.parts();
  const int zeros = std::countl_zero(p.significand);
  *exponent = p.exponent + 64 - zeros;
  return ExtendedReal::from_bits(p.significand << zeros,
                                 ExtendedReal::sign_bit(p.negative) | (ExtendedReal::kBias - 1));
}

constexpr ExtendedReal nextafter(const ExtendedReal& x, const ExtendedReal& y) {
  if (x.is_nan() || y.is_nan()) return ExtendedReal::nan_of(x, y);
  if (x == y) return y;
  if (x.is_zero()) {
    return ExtendedReal::from_bits(1, ExtendedReal::sign_bit(y < x));
  }
  const bool away_from_zero = (x < y) != x.signbit();
  std::uint64_t significand = x.significand_bits();
  int biased = x.biased_exponent();
  if (away_from_zero) {
    if (x.is_infinite()) return x;
    ++significand;
    if (significand == 0) {
      significand = ExtendedReal::kLeadingBit;
      ++biased;
    } else if (biased == 0 && significand == ExtendedReal::kLeadingBit) {
      biased = 1;
    }
    if (biased == ExtendedReal::kMaxBiased) return ExtendedReal::infinity(x.signbit());
  } else if (x.is_infinite()) {
    significand = ~std::uint64_t{0};
    biased = ExtendedReal::kMaxBiased - 1;
  } else if (significand == ExtendedReal::kLeadingBit && biased > 0) {
    significand = biased == 1 ? ExtendedReal::kLeadingBit - 1 : ~std::uint64_t{0};
    --biased;
  } else {
    --significand;
  }
  return ExtendedReal::from_bits(
      significand, static_cast<std::uint16_t>(ExtendedReal::sign_bit(x.signbit()) | biased));
}

namespace extended_detail {

// 10^0 to 10^27: 5^k fits 63 bits, so each is exact.
inline constexpr auto kExactPowersOfTen = [] {
  std::array<ExtendedReal, 28> powers{};
  std::uint64_t five = 1;
  for (int k = 0; k < 28; ++k) {
    powers[static_cast<std::size_t>(k)] = ldexp(ExtendedReal(five), k);
    five *= 5;
  }
  return powers;
}();

// A decimal real of up to 19 digits and a power of ten up to 27 either way,
// in one rounding; nothing beyond that.
struct ShortDecimal {
  bool fits;
  ExtendedReal value;
};

constexpr ShortDecimal short_decimal(bool negative, std::uint64_t digits, int scale) {
  if (scale < -27 || scale > 27) return {false, {}};
  ExtendedReal value(digits);
  if (digits != 0) {
    const ExtendedReal& power = kExactPowersOfTen[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
    value = scale < 0 ? value / power : value * power;
  }
  return {true, negative ? -value : value};
}

}  // namespace extended_detail

namespace literals {

// 3.1419_extended: the decimal literal correctly rounded, worked out by the
// compiler. The literal has at most 19 significant digits and a power of ten
// up to 27 either way (a longer one is read with from_decimal).
consteval ExtendedReal operator""_extended(const char* text) {
  std::uint64_t digits = 0;
  int count = 0;
  int scale = 0;
  bool point = false;
  const char* p = text;
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      point = true;
    } else if (*p != '\'') {
      if (count > 0 || *p != '0') {
        ++count;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      }
      if (point) --scale;
    }
  }
  if (*p != '\0') {
    ++p;
    bool exponent_negative = false;
    if (*p == '+' || *p == '-') exponent_negative = *p++ == '-';
    int exponent = 0;
    for (; *p != '\0'; ++p) exponent = exponent * 10 + (*p - '0');
    scale += exponent_negative ? -exponent : exponent;
  }
  if (count > 19) throw "too many digits for an extended literal";
  const auto value = extended_detail::short_decimal(false, digits, scale);
  if (!value.fits) throw "too large a power of ten for an extended literal";
  return value.value;
}

}  // namespace literals

}  // namespace textio

template <>
struct std::numeric_limits<textio::ExtendedReal> {
  using T = textio::ExtendedReal;
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr T min() { return T::from_bits(T::kLeadingBit, 1); }
  static constexpr T max() { return T::from_bits(~std::uint64_t{0}, T::kMaxBiased - 1); }
  static constexpr T lowest() { return -max(); }
  static constexpr T epsilon() { return T::from_bits(T::kLeadingBit, T::kBias - 63); }
  static constexpr T denorm_min() { return T::from_bits(1, 0); }
  static constexpr T infinity() { return T::infinity(); }
  static constexpr T quiet_NaN() { return T::from_bits(T::kLeadingBit | T::kQuietBit, T::kMaxBiased); }
};
