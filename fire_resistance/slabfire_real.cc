#include "slabfire_real.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "number_token.h"
#include "run_error.h"

namespace slabfire {

namespace {

// The x86 extended format: a 64-bit significand with its leading bit written
// out, then the sign and the 15-bit biased exponent.
constexpr bool kExtendedFormat =
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && std::endian::native == std::endian::little;

}  // namespace

long double round_to_stored(long double x) {
  if constexpr (kExtendedFormat) {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + sizeof significand,
                sizeof sign_exponent);
    const unsigned biased_exponent = sign_exponent & 0x7FFFu;
    // A normal number keeps the top 40 bits of its significand: adding half
    // of the last kept bit and dropping the 24 bits below it rounds ties away
    // from zero. A carry out of the top bit leaves 2^64, the leading bit alone
    // in the next binade (infinity after the largest one).
    if (biased_exponent != 0 && biased_exponent != 0x7FFFu) {
      constexpr std::uint64_t kHalfLastBit = std::uint64_t{1} << 23;
      const std::uint64_t sum = significand + kHalfLastBit;
      if (sum < significand) {
        significand = std::uint64_t{1} << 63;
        ++sign_exponent;
      } else {
        significand = sum & ~(2 * kHalfLastBit - 1);
      }
      std::memcpy(&x, &significand, sizeof significand);
      std::memcpy(reinterpret_cast<char*>(&x) + sizeof significand, &sign_exponent,
                  sizeof sign_exponent);
      return x;
    }
  }
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  const long double fraction = std::frexp(x, &exponent);  // 0.5 <= |fraction| < 1
  // The 40 kept bits become the integer part; roundl takes halves away from
  // zero, and a carry to 2^40 simply raises the exponent.
  return std::ldexp(std::roundl(std::ldexp(fraction, 40)), exponent - 40);
}

StoredReal StoredReal::store(long double x) {
  if (std::isnan(x)) throw textio::RunError{207, 0};
  const long double rounded = round_to_stored(x);
  const long double magnitude = std::fabs(rounded);
  if (magnitude >= kBeyond) throw textio::RunError{205, 0};
  if (magnitude < kSmallest) return StoredReal(0.0L);
  return StoredReal(rounded);
}

long double checked_divide(long double dividend, long double divisor) {
  if (divisor == 0) throw textio::RunError{dividend == 0 ? 207 : 200, 0};
  return dividend / divisor;
}

long double checked_sqrt(long double x) {
  if (x < 0) throw textio::RunError{207, 0};
  return std::sqrt(x);
}

StoredReal stored_real_token(std::string_view token) {
  const std::optional<long double> value = textio::real_token_as_long_double(token);
  if (!value) throw textio::RunError{106, 0};
  return StoredReal::store(*value);
}

}  // namespace slabfire
