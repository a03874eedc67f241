#include "extended_real.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace textio {
namespace {

// A nonnegative integer in 32-bit limbs, least significant first, with no
// zero limb on top (zero has none).
class BigInteger {
 public:
  // this * factor + addend.
  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void multiply_by_power_of_five(std::int64_t k) {
    constexpr std::uint32_t kFiveToThirteen = 1'220'703'125;
    for (; k >= 13; k -= 13) multiply_add(kFiveToThirteen, 0);
    std::uint32_t factor = 1;
    for (; k > 0; --k) factor *= 5;
    multiply_add(factor, 0);
  }

  void shift_left(std::int64_t bits) {
    if (limbs_.empty() || bits <= 0) return;
    const int within = static_cast<int>(bits % 32);
    if (within != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - within);
        limb = limb << within | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
  }

  std::int64_t bit_length() const {
    if (limbs_.empty()) return 0;
    return 32 * static_cast<std::int64_t>(limbs_.size()) - std::countl_zero(limbs_.back());
  }

  // The bit at position `position`, zero beyond the number.
  unsigned bit(std::int64_t position) const {
    const auto index = static_cast<std::size_t>(position / 32);
    if (position < 0 || index >= limbs_.size()) return 0;
    return limbs_[index] >> (position % 32) & 1;
  }

  // The 128 bits from position `lowest` up, and whether any bit below them is set.
  wide::U128 bits_from(std::int64_t lowest, bool& below) const {
    wide::U128 m;
    for (std::int64_t i = 127; i >= 0; --i) {
      m = wide::shift_left(m, 1);
      m.low |= bit(lowest + i);
    }
    for (std::int64_t limb = 0; limb * 32 < lowest && !below; ++limb) {
      const std::uint32_t value = limbs_[static_cast<std::size_t>(limb)];
      const std::int64_t bits_below = lowest - limb * 32;
      below = bits_below >= 32 ? value != 0 : (value & ((std::uint32_t{1} << bits_below) - 1)) != 0;
    }
    return m;
  }

  std::vector<std::uint32_t>& limbs() { return limbs_; }
  const std::vector<std::uint32_t>& limbs() const { return limbs_; }

 private:
  std::vector<std::uint32_t> limbs_;
};

// The quotient of u / v (v nonzero, the quotient below 2^128) and whether the
// remainder is nonzero: long division, each quotient limb estimated from the
// top limbs and corrected.
wide::U128 divide(const BigInteger& dividend, const BigInteger& divisor, bool& remainder) {
  std::vector<std::uint32_t> u = dividend.limbs();
  const std::vector<std::uint32_t>& v_in = divisor.limbs();
  const std::size_t n = v_in.size();
  wide::U128 quotient;
  if (u.size() < n) {
    remainder = !u.empty();
    return quotient;
  }
  const std::size_t m = u.size() - n;
  std::vector<std::uint32_t> q(m + 1, 0);
  if (n == 1) {
    std::uint64_t rest = 0;
    for (std::size_t j = u.size(); j-- > 0;) {
      const std::uint64_t current = rest << 32 | u[j];
      q[j] = static_cast<std::uint32_t>(current / v_in[0]);
      rest = current % v_in[0];
    }
    remainder = rest != 0;
  } else {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const int s = std::countl_zero(v_in.back());
    std::vector<std::uint32_t> v(n);
    for (std::size_t i = n - 1; i > 0; --i) {
      v[i] = s == 0 ? v_in[i] : v_in[i] << s | v_in[i - 1] >> (32 - s);
    }
    v[0] = v_in[0] << s;
    std::vector<std::uint32_t> un(u.size() + 1);
    un[u.size()] = s == 0 ? 0 : u.back() >> (32 - s);
    for (std::size_t i = u.size() - 1; i > 0; --i) {
      un[i] = s == 0 ? u[i] : u[i] << s | u[i - 1] >> (32 - s);
    }
    un[0] = u[0] << s;
    for (std::size_t j = m + 1; j-- > 0;) {
      const std::uint64_t top = std::uint64_t{un[j + n]} << 32 | un[j + n - 1];
      std::uint64_t estimate = top / v[n - 1];
      std::uint64_t rest = top % v[n - 1];
      while (estimate >= kBase || estimate * v[n - 2] > (rest << 32 | un[j + n - 2])) {
        --estimate;
        rest += v[n - 1];
        if (rest >= kBase) break;
      }
      // un[j .. j + n] -= estimate * v.
      std::int64_t borrow = 0;
      std::uint64_t carry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t product = estimate * v[i] + carry;
        carry = product >> 32;
        const std::int64_t t = std::int64_t{un[i + j]} - borrow - static_cast<std::int64_t>(product & 0xFFFFFFFF);
        un[i + j] = static_cast<std::uint32_t>(t);
        borrow = t < 0 ? 1 : 0;
      }
      const std::int64_t t = std::int64_t{un[j + n]} - borrow - static_cast<std::int64_t>(carry);
      un[j + n] = static_cast<std::uint32_t>(t);
      if (t < 0) {  // one too many: add the divisor back
        --estimate;
        std::uint64_t sum_carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint64_t sum = std::uint64_t{un[i + j]} + v[i] + sum_carry;
          un[i + j] = static_cast<std::uint32_t>(sum);
          sum_carry = sum >> 32;
        }
        un[j + n] = static_cast<std::uint32_t>(un[j + n] + sum_carry);
      }
      q[j] = static_cast<std::uint32_t>(estimate);
    }
    remainder = std::any_of(un.begin(), un.begin() + static_cast<std::ptrdiff_t>(n),
                            [](std::uint32_t limb) { return limb != 0; });
  }
  for (std::size_t j = std::min<std::size_t>(q.size(), 4); j-- > 0;) {
    quotient = wide::shift_left(quotient, 32);
    quotient.low |= q[j];
  }
  return quotient;
}

// Significant digits kept of a longer decimal: every value that decides a
// rounding in the format (a value of the format, a halfway point between two,
// the threshold of overflow) has at most 11515 significant digits, so a number
// that agrees with the digits this far and goes on with a nonzero digit
// rounds like the digits followed by a single 1.
constexpr std::size_t kKeptDigits = 11520;

// Beyond these powers of ten of the leading digit every value is infinite, or
// rounds to zero: the largest value is below 1.19 * 10^4932, half the
// smallest subnormal above 1.8 * 10^-4951.
constexpr std::int64_t kInfiniteFrom = 4933;
constexpr std::int64_t kZeroBelow = -4952;

constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

}  // namespace

ExtendedReal ExtendedReal::from_decimal(bool negative, std::string_view digits,
                                        std::int64_t exponent) {
  exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return zero(negative);
  digits.remove_prefix(first);
  std::string kept;
  if (digits.size() > kKeptDigits) {
    kept.assign(digits.substr(0, kKeptDigits));
    exponent += static_cast<std::int64_t>(digits.size() - kKeptDigits);
    if (digits.find_first_not_of('0', kKeptDigits) != std::string_view::npos) {
      kept += '1';
      --exponent;
    }
    digits = kept;
  }
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits = digits.substr(0, last + 1);

  // Up to 19 digits with a power of ten whose product stays within 128 bits
  // (as the readers' tokens and the forms' powers of ten are) take one
  // rounding of an exact 128-bit number, or of one exact division.
  if (digits.size() <= 19) {
    std::uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (exponent < 0 && exponent >= -27) {
      return extended_detail::short_decimal(negative, value, static_cast<int>(exponent)).value;
    }
    if (exponent >= 0 && exponent <= 55) {
      wide::U128 m{0, value};
      bool fits = true;
      for (std::int64_t i = 0; i < exponent && fits; ++i) {
        fits = m.high <= 0x3333333333333332;  // 5m stays below 2^128
        m = wide::add(wide::shift_left(m, 2), m);
      }
      if (fits) return rounded(negative, exponent, m, false);
    }
  }

  const std::int64_t leading_place = exponent + static_cast<std::int64_t>(digits.size()) - 1;
  if (leading_place >= kInfiniteFrom) return infinity(negative);
  if (leading_place < kZeroBelow) return zero(negative);

  BigInteger d;
  for (std::size_t i = 0; i < digits.size(); i += 9) {
    const std::string_view chunk = digits.substr(i, 9);
    std::uint32_t value = 0;
    std::uint32_t scale = 1;
    for (char c : chunk) {
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
      scale *= 10;
    }
    d.multiply_add(scale, value);
  }
  if (exponent >= 0) {
    // d * 10^e = (d * 5^e) * 2^e.
    d.multiply_by_power_of_five(exponent);
    const std::int64_t length = d.bit_length();
    const std::int64_t lowest = std::max<std::int64_t>(length - 128, 0);
    bool below = false;
    const wide::U128 m = d.bits_from(lowest, below);
    return rounded(negative, exponent + lowest, m, below);
  }
  // d / 10^k = d / 5^k * 2^-k, the quotient taken to 65 bits at least.
  const std::int64_t k = -exponent;
  BigInteger divisor;
  divisor.multiply_add(1, 1);
  divisor.multiply_by_power_of_five(k);
  const std::int64_t shift = 66 - (d.bit_length() - divisor.bit_length());
  if (shift > 0) {
    d.shift_left(shift);
  } else {
    divisor.shift_left(-shift);
  }
  bool remainder = false;
  const wide::U128 quotient = divide(d, divisor, remainder);
  return rounded(negative, -shift - k, quotient, remainder);
}

}  // namespace textio
