// The stored real of SLABFIRE at its rounding edges, with values derived by
// hand in powers of two.
#include "slabfire_real.h"

#include <gtest/gtest.h>

#include <limits>

#include "run_error.h"

namespace {

using slabfire::round_to_stored;
using slabfire::StoredReal;
using textio::RunError;

using slabfire::ExtendedReal;
using namespace textio::literals;

ExtendedReal p2(int exponent) { return ldexp(ExtendedReal(1), exponent); }

int error_of(auto&& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.code;
  }
  return 0;
}

TEST(StoredReal, RoundsToFortyBitsWithTiesAwayFromZero) {
  struct Case {
    const char* name;
    ExtendedReal x;
    ExtendedReal stored;
  };
  // Near 1 the last kept bit is 2^-39, so 2^-40 is half of it.
  const Case cases[] = {
      {"exact", 1 + p2(-39), 1 + p2(-39)},
      {"tie goes away (even would stay at 1)", 1 + p2(-40), 1 + p2(-39)},
      {"tie goes away when negative", -(1 + p2(-40)), -(1 + p2(-39))},
      {"tie from an odd last bit", 1 + 3 * p2(-40), 1 + p2(-38)},
      {"just below the tie", 1 + p2(-40) - p2(-63), 1},
      {"just above the tie", 1 + p2(-40) + p2(-63), 1 + p2(-39)},
      {"carry into the exponent at a tie", 2 - p2(-40), 2},
      {"carry into the exponent above a tie", 2 - p2(-41), 2},
      {"largest below 2 stays", 2 - p2(-39), 2 - p2(-39)},
      {"zero", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(round_to_stored(c.x), c.stored);
    EXPECT_EQ(StoredReal::store(c.x).value(), c.stored);
  }
}

TEST(StoredReal, TopAndBottomOfTheRange) {
  const ExtendedReal largest = p2(127) - p2(87);  // 2^127 (1 - 2^-40)
  EXPECT_EQ(StoredReal::store(largest).value(), largest);
  EXPECT_EQ(StoredReal::store(-largest).value(), -largest);
  // Below the tie with 2^127 the largest value is kept.
  EXPECT_EQ(StoredReal::store(p2(127) - p2(86) - p2(64)).value(), largest);
  // At the tie the value rounds up to 2^127, beyond the range.
  EXPECT_EQ(error_of([&] { StoredReal::store(p2(127) - p2(86)); }), 205);
  EXPECT_EQ(error_of([&] { StoredReal::store(p2(127)); }), 205);
  EXPECT_EQ(error_of([&] { StoredReal::store(-p2(127)); }), 205);
  EXPECT_EQ(error_of([&] { StoredReal::store(p2(300)); }), 205);
  EXPECT_EQ(error_of([&] { StoredReal::store(std::numeric_limits<ExtendedReal>::infinity()); }),
            205);
  EXPECT_EQ(error_of([&] { StoredReal::store(std::numeric_limits<ExtendedReal>::quiet_NaN()); }),
            207);

  EXPECT_EQ(StoredReal::store(p2(-128)).value(), p2(-128));
  EXPECT_EQ(StoredReal::store(-p2(-128)).value(), -p2(-128));
  // Just below 2^-128 the last kept bit is 2^-168: a tie carries up into the
  // range, anything smaller becomes 0.
  EXPECT_EQ(StoredReal::store(p2(-128) - p2(-169)).value(), p2(-128));
  EXPECT_EQ(StoredReal::store(p2(-128) - p2(-168)).value(), 0);
  EXPECT_EQ(StoredReal::store(-p2(-129)).value(), 0);
  EXPECT_FALSE(signbit(StoredReal::store(-p2(-200)).value()));
}

TEST(StoredReal, TypedTokensRoundTwice) {
  // 0.1 lies in [2^-4, 2^-3): 0.1 * 2^43 = 879609302220.8 rounds to ...221.
  EXPECT_EQ(slabfire::stored_real_token("0.1").value(), 879609302221 * p2(-43));
  EXPECT_EQ(slabfire::stored_real_token("-.1").value(), -879609302221 * p2(-43));
  // 1 + 2^-40 - 2^-70: read to 64 bits it becomes the tie 1 + 2^-40, which then
  // goes away from zero; rounded once it would have stayed at 1.
  EXPECT_EQ(slabfire::stored_real_token(
                "1.0000000000009094947009258952906607387234316774993203580379486083984375")
                .value(),
            1 + p2(-39));
  EXPECT_EQ(slabfire::stored_real_token("5.").value(), 5);
  EXPECT_EQ(slabfire::stored_real_token("2.5E+1").value(), 25);
  EXPECT_EQ(slabfire::stored_real_token("2.9e-39").value(), 0);
  EXPECT_EQ(error_of([] { slabfire::stored_real_token("1.7015e38"); }), 205);
  EXPECT_EQ(error_of([] { slabfire::stored_real_token("1e99999"); }), 205);
  for (const char* bad : {"0,75", "1.2.3", "e5", "-", "nan", "inf", "$10", "1e", "15мая"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(error_of([&] { slabfire::stored_real_token(bad); }), 106);
  }
}

TEST(StoredReal, CheckedDivisionAndRoot) {
  EXPECT_EQ(slabfire::checked_divide(1, 4), 0.25_extended);
  EXPECT_EQ(error_of([] { slabfire::checked_divide(1, 0); }), 200);
  EXPECT_EQ(error_of([] { slabfire::checked_divide(-1, -0.0_extended); }), 200);
  EXPECT_EQ(error_of([] { slabfire::checked_divide(0, 0); }), 207);
  EXPECT_EQ(slabfire::checked_sqrt(0.25_extended), 0.5_extended);
  EXPECT_EQ(slabfire::checked_sqrt(0), 0);
  EXPECT_EQ(error_of([] { slabfire::checked_sqrt(-p2(-128)); }), 207);
}

TEST(StoredReal, ErrorsLeaveThePlaceToTheStep) {
  try {
    StoredReal::store(p2(200));
    FAIL();
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, 205);
    EXPECT_EQ(error.where, 0);
  }
}

}  // namespace
