// The number forms of SLABFIRE.
#include "slabfire_forms.h"

#include <gtest/gtest.h>

#include "slabfire_real.h"

namespace {

using slabfire::kForms;
using textio::exponent_form;
using textio::fixed_form;

using textio::ExtendedReal;
using namespace textio::literals;

ExtendedReal stored(const ExtendedReal& x) { return slabfire::StoredReal::store(x).value(); }

TEST(SlabForms, FixedForm) {
  struct Case {
    ExtendedReal x;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {stored(0.5_extended), 4, 2, "0.50"},
      {stored(2400), 5, 2, "2400.00"},
      // The minus stands outside the field, also when the value rounds to 0.
      {stored(-0.0004_extended), 6, 2, "  -0.00"},
      {stored(-0.15_extended), 6, 3, " -0.150"},
      {stored(0), 6, 4, "0.0000"},
      {stored(2), 5, 0, "    2"},
      {stored(-2), 1, 0, "-2"},
      // Half away from zero at the printed place.
      {stored(0.125_extended), 4, 2, "0.13"},
      {stored(-0.125_extended), 4, 2, "-0.13"},
      {stored(9.9951_extended), 4, 2, "10.00"},
      // The stored 9.995 and 0.35 lie just below them.
      {stored(9.995_extended), 4, 2, "9.99"},
      {stored(0.35_extended), 3, 1, "0.3"},
      // An unstored value first takes 18 digits, ties to even: 0.125 - 2^-64
      // becomes 0.125000000000000000 and then rounds up.
      {0.125_extended - ldexp(1.0_extended, -64), 4, 2, "0.13"},
      {0.125_extended - ldexp(1.0_extended, -60), 4, 2, "0.12"},
      // Below 10^36 (the stored 10^36 lies just below it) the fixed form
      // stays, with the digits past the 18th as zeros.
      {stored(ExtendedReal::from_decimal(false, "1", 36)), 6, 2,
       "999999999999966543000000000000000000.00"},
      // From 10^36 on the exponent form with 18 digits.
      {stored(1.000000000001e36_extended), 6, 2, " 1.00000000000117547E+0036"},
      {stored(-1.000000000001e36_extended), 6, 2, "-1.00000000000117547E+0036"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fixed_form(c.x, c.width, c.decimals, kForms), c.text);
  }
}

TEST(SlabForms, ExponentForm) {
  struct Case {
    ExtendedReal x;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {stored(3), 2, " 3.0E+0000"},
      {stored(12.5_extended), 2, " 1.3E+0001"},
      {stored(0), 2, " 0.0E+0000"},
      {stored(-250), 2, "-2.5E+0002"},
      // A carry out of the first digit raises the exponent.
      {stored(9.96_extended), 2, " 1.0E+0001"},
      {stored(0.00062_extended), 12, " 6.200E-0004"},
      {stored(3), 14, " 3.00000E+0000"},
      {stored(3), 30, "     3.00000000000000000E+0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(exponent_form(c.x, c.width, kForms), c.text);
  }
}

}  // namespace
