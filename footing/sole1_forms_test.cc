#include "sole1_forms.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace sole1 {
namespace {

TEST(FootingFixed, Table) {
  struct Case {
    float x;
    int width;
    int decimals;
    const char* text;
  };
  const Case kCases[] = {
      {1.8f, 4, 2, "1.80"},
      {24.5f, 7, 1, "   24.5"},
      {100000.0f, 8, 3, "********"},  // needs ten characters
      {0.35f, 4, 1, "  .3"},          // stored just below 0.35
      {0.5f, 4, 2, " .50"},           // no leading zero below 1
      {0.0f, 4, 2, " .00"},
      {-0.0f, 4, 2, " .00"},
      {8.0f, 5, 2, " 8.00"},
      {18.5f, 6, 3, "18.500"},
      {0.125f, 5, 2, "  .13"},  // an exact half rounds up
      {0.375f, 5, 2, "  .38"},
      {2.675f, 5, 2, " 2.67"},  // stored just below the half
      {1.005f, 5, 2, " 1.00"},
      {0.996f, 5, 2, " 1.00"},             // the carry makes an integer digit
      {9.995f, 4, 2, "9.99"},              // stored just below the half
      {9.996f, 4, 2, "****"},              // rounds to 10.00, five characters
      {123456.789f, 10, 3, "123456.800"},  // digits after the 7th print as 0
      {1234567.875f, 11, 2, " 1234568.00"},
      {16777216.0f, 12, 2, " 16777220.00"},
      {0.1234567891f, 12, 10, " .1234568000"},
      {-1.5f, 5, 2, "-1.50"},
      {-0.5f, 4, 2, "-.50"},
      {-10.0f, 5, 2, "*****"},
      {10.0f, 4, 2, "****"},    // D2 of 10 m in its report field
      {100.0f, 5, 2, "*****"},  // a cohesion of 100 kPa
      {10000.0f, 7, 2, "*******"},
      {9999.99f, 7, 2, "9999.99"},
      {252.59f, 8, 2, "  252.59"},
      {223.5f, 8, 3, " 223.500"},
      {INFINITY, 6, 2, "******"},
      {NAN, 6, 2, "******"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(fixed_field(c.x, c.width, c.decimals), c.text)
        << c.x << " in " << c.width << "." << c.decimals;
  }
}

TEST(FootingFree, Table) {
  struct Case {
    float x;
    const char* text;
  };
  const Case kCases[] = {
      {1.5f, "       1.500000"},
      {150.0f, "     150.000000"},
      {0.5f, "   5.000000E-01"},
      {0.0f, "   0.000000E+00"},
      {1.0f, "       1.000000"},
      {-2.25f, "      -2.250000"},
      {12345.678f, "   12345.680000"},  // 7 significant digits, then zeros
      {163.0049f, "     163.004900"},
      {9999999.0f, " 9999999.000000"},
      {1e7f, "   1.000000E+07"},
      {0.99999994f, "   9.999999E-01"},  // below 1: the exponent form
      {0.01f, "   1.000000E-02"},        // stored as 9.99999977...E-03: the carry
      {1e-3f, "   1.000000E-03"},
      {123456789.0f, "   1.234568E+08"},
      {-0.015625f, "  -1.562500E-02"},
      {FLT_MAX, "   3.402823E+38"},
      {-FLT_TRUE_MIN, "  -1.401298E-45"},
      {1234567.5f, " 1234568.000000"},  // the half rounds up
  };
  for (const Case& c : kCases) EXPECT_EQ(free_field(c.x), c.text) << c.x;
}

}  // namespace
}  // namespace sole1
