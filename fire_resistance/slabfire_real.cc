#include "slabfire_real.h"

#include <cmath>

#include "number_token.h"
#include "run_error.h"

namespace slabfire {

long double round_to_stored(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  const long double fraction = std::frexp(x, &exponent);  // 0.5 <= |fraction| < 1
  // The 40 kept bits become the integer part; roundl takes halves away from
  // zero, and a carry to 2^40 simply raises the exponent.
  return std::ldexp(std::roundl(std::ldexp(fraction, 40)), exponent - 40);
}

StoredReal StoredReal::store(long double x, std::uint16_t where) {
  if (std::isnan(x)) throw textio::RunError{207, where};
  const long double rounded = round_to_stored(x);
  const long double magnitude = std::fabs(rounded);
  if (magnitude >= kBeyond) throw textio::RunError{205, where};
  if (magnitude < kSmallest) return StoredReal(0.0L);
  return StoredReal(rounded);
}

long double checked_divide(long double dividend, long double divisor, std::uint16_t where) {
  if (divisor == 0) throw textio::RunError{dividend == 0 ? 207 : 200, where};
  return dividend / divisor;
}

long double checked_sqrt(long double x, std::uint16_t where) {
  if (x < 0) throw textio::RunError{207, where};
  return std::sqrt(x);
}

StoredReal stored_real_token(std::string_view token, std::uint16_t where) {
  const std::optional<long double> value = textio::real_token_as_long_double(token);
  if (!value) throw textio::RunError{106, where};
  return StoredReal::store(*value, where);
}

}  // namespace slabfire
