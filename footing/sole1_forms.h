// The number forms of SOLE1's screen and report: the fixed form of a field with
// a number of decimals, and the free output form of the weak-layer lines. Both
// work on the exact decimal expansion of the stored single-precision value.
#pragma once

#include <string>

namespace sole1 {

// The fixed form: "-" for a negative value, the integer digits (none below 1),
// a point and `decimals` decimals, right-aligned in `width` columns. The value
// is rounded half up at its last decimal, and never below its 7th significant
// digit: further digits print as "0". A result wider than the field, or a value
// that is not finite, is `width` asterisks.
std::string fixed_field(float x, int width, int decimals);

// The free output form, right-aligned in 15 columns. For 1 <= |x| < 10^7 the
// integer digits, a point and 6 decimals; otherwise one digit, a point, 6
// decimals, "E", the exponent's sign and two digits. Either way the value is
// rounded half up to 7 significant digits and further digits print as "0".
std::string free_field(float x);

}  // namespace sole1
