// Exact decimal digits of binary reals, and the roundings the number forms of
// the programs apply to them. No form here guesses: every digit comes from an
// exact conversion.
#pragma once

#include <string>

#include "extended_real.h"

namespace textio {

// value = (negative ? -1 : 1) * 0.d1 d2 d3 ... * 10^(point): `digits` holds the
// significant digits without leading or trailing zeros, empty for zero. The
// place of digit k (from 1) is the power of ten point - k.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  bool is_zero() const { return digits.empty(); }
  // The power of ten of the first significant digit (of 0.5 it is -1).
  int leading_place() const { return point - 1; }
  // The digit at the power of ten `place`, 0 outside the digits.
  int digit_at(int place) const;
};

// The exact decimal expansion of x. Negative zero reads as zero.
Decimal exact_decimal(const ExtendedReal& x);

// x rounded to n significant digits, ties to even (the exact rounding of the
// binary value, as std::to_chars does it).
Decimal significant_digits_even(const ExtendedReal& x, int n);

// The first n significant digits of x's exact expansion, the rest dropped.
Decimal significant_digits_cut(const ExtendedReal& x, int n);

// Keeps the first n significant digits and drops the rest.
void truncate_significant(Decimal& d, int n);

// Rounds the magnitude half away from zero so that no digit below the power of
// ten `place` remains (place -2 keeps two decimals). A carry may add a digit.
void round_half_away(Decimal& d, int place);

// Rounds as round_half_away does, but an exact half goes to the even digit.
void round_half_even(Decimal& d, int place);

// The digits from power of ten `high` down to `low`, inclusive, as text.
std::string digits_between(const Decimal& d, int high, int low);

// The magnitude as integer digits (at least one when `leading_zero`, none for a
// magnitude below 1 otherwise), then a point and `decimals` digits when
// decimals > 0. Digits below the kept ones print as "0".
std::string fixed_magnitude(const Decimal& d, int decimals, bool leading_zero);

// The shortest decimal that reads back as x, written as std::to_chars writes a
// float without a format: the fixed form ("16.5", "0.001", "123456792", exact
// digits for a whole number) or the scientific one ("1e+20", "1.5e-05"),
// whichever is shorter, the fixed one on a tie; "inf", "nan" and "-0" as well.
std::string shortest_text(float x);

// Right-aligns `text` in `width` columns; longer text stays whole.
std::string pad_left(std::string text, int width);

}  // namespace textio
