// The real of SLABFIRE: stored with a 40-bit significand and the range
// 2^-128 <= |x| < 2^127, computed in between with a 64-bit significand.
//
// A formula is evaluated in the extended real (64-bit significand, every
// operation rounded to nearest with ties to even) and its result is stored
// with StoredReal::store, which rounds it to 40 bits with ties away from zero.
// The checked division and square root give the run-time errors of the
// arithmetic, without a stopping place: the step of the dialogue names it.
#pragma once

#include <string_view>

#include "extended_real.h"

namespace slabfire {

using textio::ExtendedReal;
using namespace textio::literals;

// `x` rounded to a 40-bit significand, ties away from zero; no range applied.
ExtendedReal round_to_stored(const ExtendedReal& x);

// A stored value takes part in formulas as the extended real it is.
class StoredReal : public ExtendedReal {
 public:
  // The smallest stored magnitude and the first one beyond the range.
  static constexpr ExtendedReal kSmallest = ldexp(ExtendedReal(1), -128);
  static constexpr ExtendedReal kBeyond = ldexp(ExtendedReal(1), 127);

  constexpr StoredReal() = default;

  // Rounds a result to the stored precision. A rounded magnitude of 2^127 or
  // more is run-time error 205, one below 2^-128 becomes 0; a result that is
  // not a number is run-time error 207.
  static StoredReal store(const ExtendedReal& x);

  const ExtendedReal& value() const { return *this; }

 private:
  explicit constexpr StoredReal(const ExtendedReal& v) : ExtendedReal(v) {}
};

// dividend / divisor: a zero divisor is run-time error 200, or 207 when the
// dividend is zero as well.
ExtendedReal checked_divide(const ExtendedReal& dividend, const ExtendedReal& divisor);

// The square root; of a negative number it is run-time error 207.
ExtendedReal checked_sqrt(const ExtendedReal& x);

// A typed real token: read correctly rounded to 64 bits, then stored. A token
// that is not a real number is run-time error 106.
StoredReal stored_real_token(std::string_view token);

}  // namespace slabfire
