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
