#include "slabfire_real.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "number_token.h"
#include "run_error.h"

namespace slabfire {

ExtendedReal round_to_stored(const ExtendedReal& x) {
  if (!x.is_finite() || x.is_nan()) return x;
  std::uint64_t significand = x.significand_bits();
  std::uint16_t sign_exponent = x.sign_exponent_bits();
  // The top 40 bits from the leading one are kept: adding half of the last
  // kept bit and dropping the bits below it rounds ties away from zero. A
  // carry out of the top bit leaves 2^64, the leading bit alone in the next
  // binade (infinity after the largest one); a subnormal carried up to the
  // leading bit is the smallest normal, which from_bits takes it for.
  const int dropped = 24 - std::countl_zero(significand);
  if (significand == 0 || dropped <= 0) return x;
  const std::uint64_t half_last_bit = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t sum = significand + half_last_bit;
  if (sum < significand) {
    significand = ExtendedReal::kLeadingBit;
    ++sign_exponent;
  } else {
    significand = sum & ~(2 * half_last_bit - 1);
  }
  return ExtendedReal::from_bits(significand, sign_exponent);
}

StoredReal StoredReal::store(const ExtendedReal& x) {
  if (x.is_nan()) throw textio::RunError{207, 0};
  const ExtendedReal rounded = round_to_stored(x);
  const ExtendedReal magnitude = rounded.abs();
  if (magnitude >= kBeyond) throw textio::RunError{205, 0};
  if (magnitude < kSmallest) return StoredReal();
  return StoredReal(rounded);
}

ExtendedReal checked_divide(const ExtendedReal& dividend, const ExtendedReal& divisor) {
  if (divisor == 0) throw textio::RunError{dividend == 0 ? 207 : 200, 0};
  return dividend / divisor;
}

ExtendedReal checked_sqrt(const ExtendedReal& x) {
  if (x < 0) throw textio::RunError{207, 0};
  return sqrt(x);
}

StoredReal stored_real_token(std::string_view token) {
  const std::optional<ExtendedReal> value = textio::real_token_as_extended(token);
  if (!value) throw textio::RunError{106, 0};
  return StoredReal::store(*value);
}

}  // namespace slabfire
