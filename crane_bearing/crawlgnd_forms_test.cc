// The number forms of CRAWLGND.
#include "crawlgnd_forms.h"

#include <gtest/gtest.h>

namespace crawlgnd {
namespace {

using textio::exponent_form;
using textio::fixed_form;

struct FixedCase {
  double x;
  int width, decimals;
  const char* text;
};

TEST(CraneForms, Fixed) {
  const FixedCase cases[] = {
      // The examples of the form's definition.
      {2.5, 4, 2, "2.50"},
      {1.5, 5, 2, " 1.50"},
      {0.004, 5, 2, " 0.00"},
      {0.006, 5, 2, " 0.01"},
      {12.5, 3, 1, "12.5"},
      {8, 7, 2, "   8.00"},
      {2, 11, 2, "       2.00"},
      {-0.001, 5, 2, "-0.00"},
      {250, 5, 2, "250.00"},
      {0.875, 5, 2, " 0.88"},
      // Halves at the last printed digit round away from zero.
      {0.125, 5, 2, " 0.13"},
      {-0.125, 6, 2, " -0.13"},
      {2.5, 1, 0, "3"},
      {-2.5, 1, 0, "-3"},
      // Just below a half stays below, even when the 13th digit would carry.
      {0.1249999999999, 5, 2, " 0.12"},
      // 0.35 is held just below itself; its first 12 digits end in 9s.
      {0.35, 4, 1, " 0.3"},
      {0.35, 5, 2, " 0.35"},
      // Negatives that round to zero keep their sign.
      {-0.004, 5, 2, "-0.00"},
      {-0.4, 1, 0, "-0"},
      // Carries through every digit.
      {9.9999, 5, 2, "10.00"},
      {9.995, 5, 2, " 9.99"},  // held as 9.99499999999999...
      {99.9999, 3, 1, "100.0"},
      // Rounding never falls below the 11th significant digit.
      {1.0 / 3, 17, 15, "0.333333333330000"},
      {123456.789012345, 1, 8, "123456.78901000"},
      // Width 0 and a field exceeded.
      {3, 0, 0, "3"},
      {1e15, 5, 1, "1000000000000000.0"},
      {0, 5, 2, " 0.00"},
      {-0.0, 5, 2, " 0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed_form(textio::ExtendedReal(c.x), c.width, c.decimals, kForms), c.text)
        << "fixed(" << c.width << "," << c.decimals << ") of " << static_cast<double>(c.x);
  }
}

struct ExponentCase {
  double x;
  int width;
  const char* text;
};

TEST(CraneForms, Exponent) {
  const ExponentCase cases[] = {
      {250, 5, " 2.5E+02"},
      {305, 5, " 3.1E+02"},
      {25.5, 3, " 2.6E+01"},
      {0, 3, " 0.0E+00"},
      {305, 17, " 3.0500000000E+02"},
      {-305, 17, "-3.0500000000E+02"},
      {6.5, 17, " 6.5000000000E+00"},
      {4, 5, " 4.0E+00"},
      // A carry out of the first digit raises the exponent.
      {9.96, 5, " 1.0E+01"},
      {-9.96, 5, "-1.0E+01"},
      {0.00123, 5, " 1.2E-03"},
      {0.000995, 5, " 1.0E-03"},
      // Wider fields add blanks in front; at most 11 digits.
      {1, 20, "    1.0000000000E+00"},
      {1.5e38, 9, " 1.50E+38"},
      {3e-39, 7, " 3.0E-39"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exponent_form(textio::ExtendedReal(c.x), c.width, kForms), c.text)
        << "exponent(" << c.width << ") of " << static_cast<double>(c.x);
  }
}

}  // namespace
}  // namespace crawlgnd
