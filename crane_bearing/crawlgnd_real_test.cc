/*
 * Checks the range that checked_real enforces and the Real constructor applies to each arithmetic
 * result: first with values at the limits, then with operators that cross them.
 */
#include "crawlgnd_real.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crawlgnd {
namespace {

int error_of(double x) {
  try {
    checked_real(x);
  } catch (const textio::RunError& error) {
    return error.code;
  }
  return 0;
}

TEST(CrawlgndReal, RangeOfEveryResult) {
  struct Case {
    double value;
    double kept;  // what the real holds, unless `error`
    int error;
  };
  // The closest double under 2^127, so the limit is tested from both sides with no gap.
  const double below_limit = std::nextafter(0x1p127, 0.0);
  const double smallest = 0x1p-128;
  const Case kCases[] = {
      {1.5, 1.5, 0},           {-below_limit, -below_limit, 0},
      {0x1p127, 0, 205},       {-0x1p127, 0, 205},
      {INFINITY, 0, 205},      {NAN, 0, 205},
      {smallest, smallest, 0}, {std::nextafter(smallest, 0.0), 0, 0},
      {-0x1p-200, 0, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(error_of(c.value), c.error) << c.value;
    // A row with an error has no kept value, and building the Real would throw out of the test.
    if (c.error == 0) {
      EXPECT_EQ(Real(c.value).value(), c.kept) << c.value;
    }
  }
}

TEST(CrawlgndReal, ArithmeticKeepsTheRange) {
  EXPECT_EQ((Real(6) / Real(4)).value(), 1.5);
  EXPECT_THROW(Real(1) / Real(0), textio::RunError);
  EXPECT_THROW(Real(0x1p100) * Real(0x1p30), textio::RunError);
  // The product 2^-130 still fits a double; it becomes 0 because it is below 2^-128.
  EXPECT_EQ((Real(0x1p-100) * Real(0x1p-30)).value(), 0);
}

}  // namespace
}  // namespace crawlgnd
