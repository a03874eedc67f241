// The number form and the number reader of MASTL: every number it shows or
// lists, and every number it takes from a typed answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mastl {

// A single-precision value as MASTL writes it: a sign character (a blank, or
// "-" for a negative value), the digits and one trailing blank. Whole values
// below 10^16 keep all their digits; any other value is rounded to 16
// significant digits (ties to even) with trailing zeros dropped, and written
// in fixed point when those digits end within 16 places after the point (no
// zero before the point), otherwise as d.ddd...E-xxx or E+xxx.
std::string number_form(float value);

// Takes `count` numbers from a typed entry, in order. Each is an optional sign,
// digits with an optional point and an optional exponent (E or D, either case,
// with an optional sign), or & with H, B, O or Q (or no letter: octal) and
// digits, read as a 16-bit signed whole number. Reading stops at the first
// character that does not fit; a number without digits is 0, and so is every
// number missing from the entry. Numbers are separated by blanks, or by one
// comma with blanks around it. Decimal values are rounded once to single
// precision; a value beyond its range reads as infinity, which the caller
// treats as an overflow.
std::vector<float> read_numbers(std::string_view entry, int count);

}  // namespace mastl
