#include "decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "number_token.h"

namespace textio {
namespace {

// An extended real as (negative ? -1 : 1) * significand * 2^exponent; the
// infinities and NaNs are not finite and have no such value.
struct BinaryValue {
  bool negative = false;
  bool finite = true;
  std::uint64_t significand = 0;
  int exponent = 0;
};

BinaryValue binary_value(const ExtendedReal& x) {
  constexpr int kFractionBits = 63;
  const int biased = x.biased_exponent();
  BinaryValue value;
  value.negative = x.signbit();
  value.finite = x.is_finite() && !x.is_nan();
  value.significand = x.significand_bits();
  // Subnormals have the scale of the smallest normals.
  value.exponent = (biased == 0 ? 1 : biased) - ExtendedReal::kBias - kFractionBits;
  return value;
}

// "00" to "99", two characters each.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the nine decimal digits of v < 10^9, leading zeros included. y holds
// v / 10^8 in 32.32 fixed point, above the exact quotient by less than 10^-8
// (1441151881 is 2^57 / 10^8 rounded up), so each multiplication of its
// fraction by 100 brings the next two digits exactly above the point; a run
// over every v below 10^9 confirms it.
void write_nine_digits(char* out, std::uint32_t v) {
  std::uint64_t y = ((std::uint64_t{v} * 1441151881) >> 25) + 1;
  out[0] = static_cast<char>('0' + (y >> 32));
  const auto next_pair = [&y](char* pair) {
    y = (y & 0xFFFFFFFF) * 100;
    std::memcpy(pair, kDigitPairs + 2 * (y >> 32), 2);
  };
  next_pair(out + 1);
  next_pair(out + 3);
  next_pair(out + 5);
  next_pair(out + 7);
}

constexpr std::uint64_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

// The largest powers of 2 and 5 that a limb (below 10^9) can be multiplied by
// with the carry, which never exceeds the factor, still within 64 bits:
// factor * 10^9 < 2^64.
constexpr int kTwoStep = 34;
constexpr int kFiveStep = 14;

// base^0 to base^(N - 1).
template <std::uint64_t base, std::size_t N>
constexpr std::array<std::uint64_t, N> powers_of() {
  std::array<std::uint64_t, N> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= base;
  }
  return powers;
}

// 5^k for k <= 27, each below 2^63.
constexpr int kLargestFive = 27;
constexpr auto kFivePowers = powers_of<5, kLargestFive + 1>();
static_assert(kFiveStep <= kLargestFive);

// The powers of 5 that one multiplication of the significand reaches: they
// cover the exponents of the programs' values.
constexpr int kTabledFives = 128;

template <typename Visit>
constexpr void for_each_tabled_five_power(Visit visit) {
  std::uint32_t p[12] = {1};  // 5^127 < 10^89: ten limbs
  int size = 1;
  for (int k = 0; k < kTabledFives; ++k) {
    visit(p, size);
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const std::uint64_t product = p[i] * std::uint64_t{5} + carry;
      p[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    if (carry != 0) p[size++] = static_cast<std::uint32_t>(carry);
  }
}

constexpr int kTabledFiveLimbs = [] {
  int total = 0;
  for_each_tabled_five_power([&total](const std::uint32_t*, int size) { total += size; });
  return total;
}();

// 5^k for k below kTabledFives in base 10^9 limbs, least significant first:
// those of 5^k are limbs[first[k]] to limbs[first[k + 1] - 1].
struct FivePowerTable {
  std::array<std::uint16_t, kTabledFives + 1> first{};
  std::array<std::uint32_t, kTabledFiveLimbs> limbs{};
};

constexpr FivePowerTable kFivePowerTable = [] {
  FivePowerTable table;
  int k = 0;
  int next = 0;
  for_each_tabled_five_power([&](const std::uint32_t* p, int size) {
    table.first[static_cast<std::size_t>(k++)] = static_cast<std::uint16_t>(next);
    for (int i = 0; i < size; ++i) table.limbs[static_cast<std::size_t>(next++)] = p[i];
  });
  table.first[kTabledFives] = static_cast<std::uint16_t>(next);
  return table;
}();

// A positive integer in base 10^9 limbs, least significant first. The room
// holds the largest product an extended real leads to: m * 5^k with m < 2^64 and
// k <= 16445 is below 10^11514, m * 2^e below 2^16384 is below 10^4933.
class LimbNumber {
 public:
  explicit LimbNumber(std::uint64_t value) {
    do {
      limbs_[size_++] = static_cast<std::uint32_t>(value % kLimbBase);
      value /= kLimbBase;
    } while (value != 0);
  }

  // m * 5^k.
  static LimbNumber times_power_of_five(std::uint64_t m, int k) {
    const int tabled = std::min(k, kTabledFives - 1);
    LimbNumber n;
    n.assign_product(m, &kFivePowerTable.limbs[kFivePowerTable.first[tabled]],
                     kFivePowerTable.first[tabled + 1] - kFivePowerTable.first[tabled]);
    for (k -= tabled; k >= kFiveStep; k -= kFiveStep) n.multiply(kFivePowers[kFiveStep]);
    if (k > 0) n.multiply(kFivePowers[k]);
    return n;
  }

  // m * 2^e.
  static LimbNumber times_power_of_two(std::uint64_t m, int e) {
    // As much of the shift as fits in 64 bits, the rest on the limbs.
    const int shift = std::min(e, std::countl_zero(m));
    LimbNumber n(m << shift);
    for (e -= shift; e >= kTwoStep; e -= kTwoStep) n.multiply(std::uint64_t{1} << kTwoStep);
    if (e > 0) n.multiply(std::uint64_t{1} << e);
    return n;
  }

  // The digits of this number / 10^fraction_digits.
  Decimal decimal(bool negative, int fraction_digits) const {
    char top[kLimbDigits];
    write_nine_digits(top, limbs_[size_ - 1]);
    int skipped = 0;
    while (top[skipped] == '0') ++skipped;  // the top limb is not zero
    const int top_digits = kLimbDigits - skipped;
    const int total = top_digits + kLimbDigits * (size_ - 1);
    Decimal d;
    d.negative = negative;
    d.point = total - fraction_digits;
    d.digits.resize(static_cast<std::size_t>(total));
    char* out = d.digits.data();
    std::memcpy(out, top + skipped, static_cast<std::size_t>(top_digits));
    out += top_digits;
    for (int i = size_ - 2; i >= 0; --i, out += kLimbDigits) write_nine_digits(out, limbs_[i]);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
  }

 private:
  static constexpr int kMaxLimbs = 1280;

  LimbNumber() = default;

  // Becomes m * t, t given as `size` limbs, column by column: m splits into
  // three limbs, the last below 19, so a column sums under 2 * 10^18 + 2 * 10^10
  // with its carry.
  void assign_product(std::uint64_t m, const std::uint32_t* t, int size) {
    const std::uint64_t m0 = m % kLimbBase;
    const std::uint64_t m1 = m / kLimbBase % kLimbBase;
    const std::uint64_t m2 = m / kLimbBase / kLimbBase;
    // Column j sums m0 * t[j] + m1 * t[j - 1] + m2 * t[j - 2], t being zero
    // outside its limbs.
    std::uint64_t carry = 0;
    const auto put = [this, &carry](int j, std::uint64_t column) {
      column += carry;
      limbs_[j] = static_cast<std::uint32_t>(column % kLimbBase);
      carry = column / kLimbBase;
    };
    put(0, m0 * t[0]);
    if (size > 1) put(1, m0 * t[1] + m1 * t[0]);
    for (int j = 2; j < size; ++j) put(j, m0 * t[j] + m1 * t[j - 1] + m2 * t[j - 2]);
    if (size > 1) {
      put(size, m1 * t[size - 1] + m2 * t[size - 2]);
    } else {
      put(1, m1 * t[0]);
    }
    put(size + 1, m2 * t[size - 1]);
    size_ = size + 2;
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    while (limbs_[size_ - 1] == 0) --size_;
  }

  // factor * 10^9 < 2^64 (kTwoStep and kFiveStep bound the factors).
  void multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = limbs_[i] * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }

  std::uint32_t limbs_[kMaxLimbs];
  int size_ = 0;
};

// Adds one unit of the last digit; a carry out of the first digit gives 1 at
// the next power of ten.
void increment_last_digit(Decimal& d) {
  std::size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
  } else {
    ++d.digits[i - 1];
  }
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

constexpr auto kPowersOfTen = powers_of<10, 20>();

int bit_width(Wide v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
}

// m * 2^e * 10^s as a quotient and remainder of 128-bit integers, when they fit.
struct Scaled {
  Wide quotient = 0;
  Wide remainder = 0;
  Wide divisor = 1;
};

std::optional<Scaled> scaled(std::uint64_t m, int e, int s) {
  if (s > kLargestFive || -s > kLargestFive) return std::nullopt;
  Wide numerator = m;
  Wide divisor = 1;
  if (s > 0) numerator *= kFivePowers[static_cast<std::size_t>(s)];
  if (s < 0) divisor = kFivePowers[static_cast<std::size_t>(-s)];
  const int twos = e + s;
  if (twos > 0) {
    if (bit_width(numerator) + twos > 127) return std::nullopt;
    numerator <<= twos;
  } else if (twos < 0) {
    if (bit_width(divisor) - twos > 126) return std::nullopt;
    divisor <<= -twos;
  }
  Scaled result;
  result.divisor = divisor;
  if (s >= 0) {
    // The divisor is a power of two.
    result.quotient = numerator >> (bit_width(divisor) - 1);
    result.remainder = numerator & (divisor - 1);
  } else {
    result.quotient = numerator / divisor;
    result.remainder = numerator % divisor;
  }
  return result;
}

// The first n <= 19 significant digits of m * 2^e, rounded to nearest with ties
// to even or cut, by 128-bit integer arithmetic: the value scaled to n integer
// digits and the exact remainder decide the last digit. Nothing when the scaled
// value does not fit, as far from 1 as 10^-10 or 10^38.
std::optional<Decimal> short_significant_digits(bool negative, std::uint64_t m, int e, int n,
                                                bool round_even) {
  constexpr int kWidestExponent = 1000;
  const int floor_log2 = std::bit_width(m) - 1 + e;
  if (floor_log2 > kWidestExponent || floor_log2 < -kWidestExponent) return std::nullopt;
  // floor(floor_log2 * log10(2)); the value's leading power of ten is this one
  // or the next.
  const int leading = (floor_log2 * 78913) >> 18;
  const std::uint64_t limit = kPowersOfTen[static_cast<std::size_t>(n)];
  int s = n - 1 - leading;
  std::optional<Scaled> value = scaled(m, e, s);
  if (value && value->quotient >= limit) value = scaled(m, e, --s);
  if (!value) return std::nullopt;
  auto q = static_cast<std::uint64_t>(value->quotient);
  int point = n - s;
  if (round_even) {
    const Wide twice = value->remainder << 1;
    if (twice > value->divisor || (twice == value->divisor && (q & 1) != 0)) ++q;
    if (q == limit) {
      q /= 10;
      ++point;
    }
  }
  Decimal d;
  d.negative = negative;
  d.point = point;
  // q < 10^19 as 19 digits with leading zeros, of which the last n are its own.
  char text[19];
  text[0] = static_cast<char>('0' + q / kPowersOfTen[18]);
  q %= kPowersOfTen[18];
  write_nine_digits(text + 1, static_cast<std::uint32_t>(q / kLimbBase));
  write_nine_digits(text + 10, static_cast<std::uint32_t>(q % kLimbBase));
  const char* first = text + 19 - n;
  const char* end = text + 19;
  while (end[-1] == '0') --end;  // the first digit is not zero
  d.digits.assign(first, end);
  return d;
}
#endif

// The first n significant digits of x, rounded to nearest with ties to even or
// cut; 19 digits at most take a short way where the value allows.
Decimal significant_digits(const ExtendedReal& x, int n, bool round_even) {
#if defined(__SIZEOF_INT128__)
  const BinaryValue value = binary_value(x);
  if (n >= 1 && n <= 19 && value.significand != 0 && value.finite) {
    const int zeros = std::countr_zero(value.significand);
    if (auto d = short_significant_digits(value.negative, value.significand >> zeros,
                                          value.exponent + zeros, n, round_even)) {
      return *std::move(d);
    }
  }
#endif
  Decimal d = exact_decimal(x);
  const std::size_t keep = static_cast<std::size_t>(n);
  if (d.digits.size() <= keep) return d;
  if (!round_even) {
    truncate_significant(d, n);
    return d;
  }
  // The digits end in a nonzero one, so a 5 with digits after it lies above the
  // half; a 5 alone is the tie.
  const char next = d.digits[keep];
  const bool tie = next == '5' && d.digits.size() == keep + 1;
  const bool odd = (d.digits[keep - 1] - '0') % 2 != 0;
  const bool up = next > '5' || (next == '5' && (!tie || odd));
  d.digits.resize(keep);
  if (up) increment_last_digit(d);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

}  // namespace

int Decimal::digit_at(int place) const {
  const int index = point - 1 - place;
  if (index < 0 || index >= static_cast<int>(digits.size())) return 0;
  return digits[static_cast<std::size_t>(index)] - '0';
}

Decimal exact_decimal(const ExtendedReal& x) {
  const BinaryValue value = binary_value(x);
  // Zeros of either sign read as zero; infinities and NaNs have no digits.
  if (value.significand == 0 || !value.finite) return Decimal{};
  const int zeros = std::countr_zero(value.significand);
  const std::uint64_t m = value.significand >> zeros;
  const int e = value.exponent + zeros;
  if (e >= 0) return LimbNumber::times_power_of_two(m, e).decimal(value.negative, 0);
  // m * 2^e = m * 5^-e / 10^-e.
  return LimbNumber::times_power_of_five(m, -e).decimal(value.negative, -e);
}

Decimal significant_digits_even(const ExtendedReal& x, int n) {
  // A count below 1 keeps the default of seven digits.
  return significant_digits(x, n < 1 ? 7 : n, true);
}

Decimal significant_digits_cut(const ExtendedReal& x, int n) {
  return significant_digits(x, n, false);
}

void truncate_significant(Decimal& d, int n) {
  if (static_cast<int>(d.digits.size()) > n) d.digits.resize(static_cast<std::size_t>(n));
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d = Decimal{d.negative, {}, 0};
}

namespace {

// Rounds to the power of ten `place`: upward from the half on, or with
// `ties_even` from above the half on and at the half itself only when the
// kept last digit is odd.
void round_at(Decimal& d, int place, bool ties_even) {
  if (d.is_zero()) return;
  // Number of digits kept: those at places >= `place`.
  const int keep = d.point - place;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    // Everything lies below a tenth of the unit kept.
    d = Decimal{d.negative, {}, 0};
    return;
  }
  // The digits end in a nonzero one, so a 5 with digits after it lies above
  // the half; a 5 alone is the half.
  const char next = d.digits[static_cast<std::size_t>(keep)];
  const bool half = next == '5' && d.digits.size() == static_cast<std::size_t>(keep) + 1;
  const bool odd = keep > 0 && (d.digits[static_cast<std::size_t>(keep) - 1] - '0') % 2 != 0;
  const bool up = next > '5' || (next == '5' && (!ties_even || !half || odd));
  if (keep == 0) {
    // Everything kept is a zero; only the digit right below `place` can round
    // up.
    if (up) {
      d.digits = "1";
      d.point = place + 1;
    } else {
      d = Decimal{d.negative, {}, 0};
    }
    return;
  }
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) increment_last_digit(d);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d = Decimal{d.negative, {}, 0};
}

}  // namespace

void round_half_away(Decimal& d, int place) { round_at(d, place, false); }

void round_half_even(Decimal& d, int place) { round_at(d, place, true); }

namespace {

void append_digits(std::string& text, const Decimal& d, int high, int low) {
  for (int place = high; place >= low; --place)
    text.push_back(static_cast<char>('0' + d.digit_at(place)));
}

}  // namespace

std::string digits_between(const Decimal& d, int high, int low) {
  std::string text;
  append_digits(text, d, high, low);
  return text;
}

std::string fixed_magnitude(const Decimal& d, int decimals, bool leading_zero) {
  std::string text;
  const int top = d.is_zero() ? -1 : d.leading_place();
  text.reserve(static_cast<std::size_t>(std::max(top, 0) + decimals + 2));
  if (top >= 0) {
    append_digits(text, d, top, 0);
  } else if (leading_zero) {
    text.push_back('0');
  }
  if (decimals > 0) {
    text.push_back('.');
    append_digits(text, d, -1, -decimals);
  }
  return text;
}

namespace {

// True when the decimal reads back as the float x.
bool reads_back(const Decimal& d, float x) {
  const std::optional<float> value =
      real_token_as_float("0." + d.digits + "E" + std::to_string(d.point));
  return value && *value == x;
}

// The shortest digits that read back as the positive float x; of two as short,
// the nearer, ties to even. Nine digits always read back.
Decimal shortest_digits(float x) {
  const ExtendedReal magnitude(static_cast<double>(x));
  for (int n = 1;; ++n) {
    const Decimal nearest = significant_digits_even(magnitude, n);
    if (n == 9 || reads_back(nearest, x)) return nearest;
    // The one other decimal of n digits that may read back: the neighbour of
    // the nearest on the value's other side.
    Decimal other = significant_digits_cut(magnitude, n);
    if (other.digits == nearest.digits && other.point == nearest.point) {
      other.digits.resize(static_cast<std::size_t>(n), '0');
      increment_last_digit(other);
      other.digits.erase(other.digits.find_last_not_of('0') + 1);
    }
    if (reads_back(other, x)) return other;
  }
}

}  // namespace

std::string shortest_text(float x) {
  const std::string sign = std::signbit(x) ? "-" : "";
  if (std::isnan(x)) return sign + "nan";
  if (std::isinf(x)) return sign + "inf";
  if (x == 0) return sign + "0";
  const Decimal d = shortest_digits(std::fabs(x));
  const int length = static_cast<int>(d.digits.size());
  // The scientific form: d.ddd, "e", the exponent's sign and two digits at least.
  const int exponent = d.point - 1;
  std::string scientific = d.digits.substr(0, 1);
  if (length > 1) scientific += "." + d.digits.substr(1);
  scientific += exponent < 0 ? "e-" : "e+";
  if (std::abs(exponent) < 10) scientific += '0';
  scientific += std::to_string(std::abs(exponent));
  std::string fixed;
  if (d.point <= 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  } else if (d.point >= length) {
    fixed = std::string(static_cast<std::size_t>(d.point), '0');  // for its length
  } else {
    fixed = d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
            d.digits.substr(static_cast<std::size_t>(d.point));
  }
  if (fixed.size() > scientific.size()) return sign + scientific;
  // A whole number in the fixed form has the value's exact digits.
  if (d.point >= length) {
    fixed = fixed_magnitude(exact_decimal(ExtendedReal(static_cast<double>(std::fabs(x)))), 0, true);
  }
  return sign + fixed;
}

std::string pad_left(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace textio
