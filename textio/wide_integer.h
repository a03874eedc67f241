// Unsigned 128-bit integers as two 64-bit halves, for the arithmetic of the
// extended real. Multiplication and division use the compiler's 128-bit type
// where it has one; the portable forms, in 64-bit arithmetic alone, give the
// same results everywhere else (the tests compare the two).
#pragma once

#include <bit>
#include <cstdint>

namespace textio::wide {

struct U128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(const U128&, const U128&) = default;
};

constexpr bool is_zero(const U128& x) { return (x.high | x.low) == 0; }

constexpr bool less(const U128& a, const U128& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

constexpr U128 add(const U128& a, const U128& b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

constexpr U128 subtract(const U128& a, const U128& b) {
  return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

constexpr int count_leading_zeros(const U128& x) {
  return x.high != 0 ? std::countl_zero(x.high) : 64 + std::countl_zero(x.low);
}

// x << n for 0 <= n < 128.
constexpr U128 shift_left(const U128& x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {x.low << (n - 64), 0};
  return {x.high << n | x.low >> (64 - n), x.low << n};
}

// x >> n for any n >= 0; `lost` becomes true when a nonzero bit falls off.
constexpr U128 shift_right(const U128& x, std::int64_t n, bool& lost) {
  if (n <= 0) return x;
  if (n >= 128) {
    lost = lost || !is_zero(x);
    return {};
  }
  const int k = static_cast<int>(n);
  if (k >= 64) {
    const std::uint64_t dropped = k == 64 ? x.low : x.low | x.high << (128 - k);
    lost = lost || dropped != 0;
    return {0, k == 64 ? x.high : x.high >> (k - 64)};
  }
  lost = lost || (x.low << (64 - k)) != 0;
  return {x.high >> k, x.low >> k | x.high << (64 - k)};
}

// a * b in 64-bit arithmetic alone.
constexpr U128 multiply_portable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// (high * 2^64 + low) / divisor for high < divisor, in 64-bit arithmetic
// alone: two steps of long division by half words, each estimate corrected by
// the next half of the divisor.
constexpr QuotientRemainder divide_portable(std::uint64_t high, std::uint64_t low,
                                            std::uint64_t divisor) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 32;
  const int s = std::countl_zero(divisor);
  const std::uint64_t v = divisor << s;
  const std::uint64_t v1 = v >> 32, v0 = v & 0xFFFFFFFF;
  const std::uint64_t u32 = s == 0 ? high : high << s | low >> (64 - s);
  const std::uint64_t u10 = low << s;
  const std::uint64_t u1 = u10 >> 32, u0 = u10 & 0xFFFFFFFF;

  std::uint64_t q1 = u32 / v1;
  std::uint64_t rest = u32 - q1 * v1;
  while (q1 >= kHalf || q1 * v0 > (rest << 32 | u1)) {
    --q1;
    rest += v1;
    if (rest >= kHalf) break;
  }
  const std::uint64_t u21 = (u32 << 32 | u1) - q1 * v;
  std::uint64_t q0 = u21 / v1;
  rest = u21 - q0 * v1;
  while (q0 >= kHalf || q0 * v0 > (rest << 32 | u0)) {
    --q0;
    rest += v1;
    if (rest >= kHalf) break;
  }
  return {q1 << 32 | q0, ((u21 << 32 | u0) - q0 * v) >> s};
}

#if defined(__SIZEOF_INT128__)
__extension__ using Native128 = unsigned __int128;

constexpr U128 multiply(std::uint64_t a, std::uint64_t b) {
  const Native128 p = static_cast<Native128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr QuotientRemainder divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  const Native128 n = static_cast<Native128>(high) << 64 | low;
  return {static_cast<std::uint64_t>(n / divisor), static_cast<std::uint64_t>(n % divisor)};
}
#else
constexpr U128 multiply(std::uint64_t a, std::uint64_t b) { return multiply_portable(a, b); }

constexpr QuotientRemainder divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  return divide_portable(high, low, divisor);
}
#endif

// The integer square root of x >= 2^62 (so that it is at least 2^31) and the
// remainder x - root^2, bit by bit.
struct SmallRootRemainder {
  std::uint64_t root;
  std::uint64_t remainder;
};

constexpr SmallRootRemainder square_root_64(std::uint64_t x) {
  std::uint64_t remainder = 0;
  std::uint64_t root = 0;
  for (int i = 0; i < 32; ++i) {
    remainder = remainder << 2 | x >> 62;
    x <<= 2;
    root <<= 1;
    // The trial subtrahend 4 * (root before doubling) + 1.
    const std::uint64_t trial = root << 1 | 1;
    if (remainder >= trial) {
      remainder -= trial;
      root |= 1;
    }
  }
  return {root, remainder};
}

// The integer square root of n >= 2^126 (so that it is at least 2^63) and the
// remainder n - root^2. The root of the top half gives the top 32 bits, one
// division by twice that root the low 32, and one correction at most follows
// (the square root with remainder of half-word limbs).
struct RootRemainder {
  std::uint64_t root;
  U128 remainder;
};

constexpr RootRemainder square_root(const U128& n) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const auto [top_root, top_remainder] = square_root_64(n.high);
  // (top_remainder * 2^32 + the third limb) / (2 * top_root): the quotient is
  // at most 2^32.
  const U128 numerator{top_remainder >> 32, top_remainder << 32 | n.low >> 32};
  const auto [q, u] = divide(numerator.high, numerator.low, 2 * top_root);
  const U128 s = add({0, top_root << 32}, {0, q});  // up to 2^64
  const U128 a{u >> 32, u << 32 | (n.low & kLow32)};
  const U128 q_squared = multiply(q, q);
  if (!less(a, q_squared)) return {s.low, subtract(a, q_squared)};
  // One too large: the remainder gains 2s - 1.
  const U128 twice_s_less_one = subtract(shift_left(s, 1), {0, 1});
  return {subtract(s, {0, 1}).low, subtract(add(a, twice_s_less_one), q_squared)};
}

}  // namespace textio::wide
