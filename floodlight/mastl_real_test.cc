// MASTL's statements stored as singles, and the error numbers they stop with.
#include "mastl_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace mastl {
namespace {

// The error number a statement stops with, 0 when it does not stop.
int error_of(const std::function<void()>& statement) {
  // A statement that throws any other type is not caught here and fails the test that called it.
  try {
    statement();
  } catch (const textio::RunError& error) {
    EXPECT_EQ(error.where, 0) << "the step names the place";
    return error.code;
  }
  return 0;
}

TEST(MastlReal, StatementsStopWithTheirErrorNumbers) {
  const double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void()> statement;
    int code;
  };
  // The largest single is 0x1.fffffep127. The limit 0x1.ffffffp127 lies halfway between it and
  // 2^128 and would round up to infinity, so it must already stop, while the next double below it
  // must not. Zero by negative zero tells the division check from the not-a-number check: -0.0 ==
  // 0 holds, so the divisor is caught before a quotient exists.
  const Case kCases[] = {
      {"not a number", [] { store(std::nan("")); }, kInvalidOperation},
      {"infinite", [&] { store(-kInfinity); }, kOverflow},
      {"rounds to infinity", [] { store(0x1.ffffffp127); }, kOverflow},
      {"the largest single", [] { store(std::nextafter(0x1.ffffffp127, 0.0)); }, 0},
      {"division by zero", [] { divide(1, 0); }, kDivisionByZero},
      {"zero by zero", [] { divide(0, -0.0); }, kDivisionByZero},
      {"a typed overflow", [] { answer(std::numeric_limits<float>::infinity()); }, kOverflow},
  };
  for (const Case& c : kCases) EXPECT_EQ(error_of(c.statement), c.code) << c.what;
}

TEST(MastlReal, StoredValuesRoundToNearestSingle) {
  EXPECT_EQ(store(std::nextafter(0x1.ffffffp127, 0.0)), std::numeric_limits<float>::max());
  EXPECT_EQ(store(1 + 0x1p-24), 1.0f);  // halfway: to even
  // Halfway again, between 1 + 2^-23 and 1 + 2^-22, but here the even neighbour is the upper one.
  EXPECT_EQ(store(1 + 0x1.8p-23), 1 + 0x1p-22f);
  // Underflow is no error: the value becomes zero.
  EXPECT_EQ(store(1e-50), 0.0f);
  EXPECT_EQ(INT(-0.5), -1);
  EXPECT_EQ(INT(2.999), 2);
}

}  // namespace
}  // namespace mastl
