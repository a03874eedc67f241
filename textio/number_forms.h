// The number forms integer(w), fixed(w,d) and exponent(w) of the programs
// that print in them. The programs share the shape of each form and differ in
// the digits they keep, so each form takes the program's rules (the program's
// own `*_forms.h`).
#pragma once

#include <cstdint>
#include <string>

#include "extended_real.h"

namespace textio {

struct RealFormRules {
  // The digit string a value is taken as: this many significant digits of its
  // exact binary value, either cut (further digits dropped) or rounded to
  // nearest with ties to even.
  int kept_digits;
  bool cut_kept_digits;
  // Fixed-form rounding never falls below this significant digit.
  int deepest_rounding_digit;
  // exponent(w) keeps w - exponent_overhead significant digits, within
  // [min_digits, max_digits], and prints this many exponent digits.
  int exponent_overhead;
  int min_digits;
  int max_digits;
  int exponent_digits;
  // The "-" of fixed(w,d) stands outside the field, right before the digits.
  bool minus_outside_field;
  // Magnitudes from 10^this on are written by fixed(w,d) in the exponent form
  // with max_digits digits; 0 for never.
  int fixed_exponent_limit;
};

// integer(w): the decimal digits, "-" before them when negative, right-aligned
// in w columns; never cut.
std::string integer_form(std::int64_t value, int width);

// fixed(w,d): "-", integer digits (at least one), a point and d decimals when
// d > 0, rounded half away from zero at the d-th decimal; right-aligned in w.
std::string fixed_form(const ExtendedReal& x, int width, int decimals, const RealFormRules& rules);

// exponent(w): sign character, d.ddd, "E", exponent sign and digits, rounded
// half away from zero; right-aligned in w.
std::string exponent_form(const ExtendedReal& x, int width, const RealFormRules& rules);

}  // namespace textio
