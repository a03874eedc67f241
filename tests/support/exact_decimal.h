// Exact decimal expansions of extended reals and of the points halfway
// between two of them, for the tests and fuzz targets of decimal conversions:
// what a correctly rounded conversion of a decimal token must give, decided
// by comparing digits alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extended_real.h"

namespace exact_decimal {

// A nonnegative integer in limbs of nine decimal digits, least significant
// first.
class DecimalInteger {
 public:
  explicit DecimalInteger(std::uint64_t value) {
    for (; value != 0; value /= kBase) limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
  }

  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  // this - 1, for this > 0.
  void decrement() {
    std::size_t i = 0;
    for (; limbs_[i] == 0; ++i) limbs_[i] = kBase - 1;
    --limbs_[i];
    if (limbs_.back() == 0) limbs_.pop_back();
  }

  // this * base^k for base 2 or 5, in steps of the largest power below 2^32.
  void multiply_by_power(std::uint32_t base, std::int64_t k) {
    const int step = base == 2 ? 31 : 13;
    std::uint32_t big = 1;
    for (int i = 0; i < step; ++i) big *= base;
    for (; k >= step; k -= step) multiply_add(big, 0);
    std::uint32_t factor = 1;
    for (; k > 0; --k) factor *= base;
    multiply_add(factor, 0);
  }

  std::string digits() const {
    if (limbs_.empty()) return "0";
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

// digits * 10^exponent, exactly.
struct DecimalValue {
  std::string digits;
  std::int64_t exponent;
};

// m * 2^e exactly, for e of either sign: m * 2^e, or m * 5^-e * 10^e.
inline DecimalValue exact_decimal_of(DecimalInteger m, std::int64_t e) {
  if (e >= 0) {
    m.multiply_by_power(2, e);
    return {m.digits(), 0};
  }
  m.multiply_by_power(5, -e);
  return {m.digits(), e};
}

// The point halfway between a finite nonnegative x and the next value up:
// m * 2^e = (2S + 1) * 2^(q - 1) for x = S * 2^q. For the largest value it is
// the threshold of overflow.
struct Halfway {
  DecimalInteger m;
  std::int64_t e;
};

inline Halfway halfway_above(const textio::ExtendedReal& x) {
  const int biased = x.biased_exponent();
  DecimalInteger m(x.significand_bits());
  m.multiply_add(2, 1);
  return {m, std::int64_t{biased == 0 ? 1 : biased} - 16383 - 63 - 1};
}

// -1, 0 or 1 as a is less than, equal to or greater than b (both >= 0; the
// digits may have leading zeros).
inline int compare(const DecimalValue& a, const DecimalValue& b) {
  std::string_view da = a.digits;
  std::string_view db = b.digits;
  da.remove_prefix(std::min(da.find_first_not_of('0'), da.size()));
  db.remove_prefix(std::min(db.find_first_not_of('0'), db.size()));
  if (da.empty() || db.empty()) return da.empty() ? (db.empty() ? 0 : -1) : 1;
  const auto place_a = a.exponent + static_cast<std::int64_t>(da.size());
  const auto place_b = b.exponent + static_cast<std::int64_t>(db.size());
  if (place_a != place_b) return place_a < place_b ? -1 : 1;
  for (std::size_t i = 0; i < std::max(da.size(), db.size()); ++i) {
    const char ca = i < da.size() ? da[i] : '0';
    const char cb = i < db.size() ? db[i] : '0';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

// Which of the neighbours lower and upper (lower finite and nonnegative, upper
// the next value up) the nonnegative token rounds to, to nearest with ties to
// even.
inline textio::ExtendedReal nearest_of(const DecimalValue& token, const textio::ExtendedReal& lower,
                                       const textio::ExtendedReal& upper) {
  const Halfway h = halfway_above(lower);
  const int c = compare(token, exact_decimal_of(h.m, h.e));
  if (c != 0) return c < 0 ? lower : upper;
  return (lower.significand_bits() & 1) == 0 ? lower : upper;
}

}  // namespace exact_decimal
