// The real of SLABFIRE: stored with a 40-bit significand and the range
// 2^-128 <= |x| < 2^127, computed in between with a 64-bit significand.
//
// A formula is evaluated in long double (64-bit significand, every operation
// rounded to nearest with ties to even) and its result is stored with
// StoredReal::store, which rounds it to 40 bits with ties away from zero. The
// checked division and square root give the run-time errors of the arithmetic,
// without a stopping place: the step of the dialogue names it.
#pragma once

#include <string_view>

namespace slabfire {

// `x` rounded to a 40-bit significand, ties away from zero; no range applied.
long double round_to_stored(long double x);

class StoredReal {
 public:
  // The smallest stored magnitude and the first one beyond the range.
  static constexpr long double kSmallest = 0x1p-128L;
  static constexpr long double kBeyond = 0x1p127L;

  constexpr StoredReal() = default;

  // Rounds a result to the stored precision. A rounded magnitude of 2^127 or
  // more is run-time error 205, one below 2^-128 becomes 0; a result that is
  // not a number is run-time error 207.
  static StoredReal store(long double x);

  long double value() const { return value_; }
  // Stored values take part in formulas as they are.
  operator long double() const { return value_; }

 private:
  explicit constexpr StoredReal(long double v) : value_(v) {}
  long double value_ = 0;
};

// dividend / divisor: a zero divisor is run-time error 200, or 207 when the
// dividend is zero as well.
long double checked_divide(long double dividend, long double divisor);

// The square root; of a negative number it is run-time error 207.
long double checked_sqrt(long double x);

// A typed real token: read correctly rounded to 64 bits, then stored. A token
// that is not a real number is run-time error 106.
StoredReal stored_real_token(std::string_view token);

}  // namespace slabfire
