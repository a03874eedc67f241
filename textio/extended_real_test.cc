#include "extended_real.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace textio {
namespace {

using namespace textio::literals;
using Limits = std::numeric_limits<ExtendedReal>;

std::string show(const ExtendedReal& x) {
  char text[40];
  std::snprintf(text, sizeof text, "0x%016llx:%04x",
                static_cast<unsigned long long>(x.significand_bits()), x.sign_exponent_bits());
  return text;
}

::testing::AssertionResult has_bits(const ExtendedReal& x, std::uint64_t significand,
                                    std::uint16_t sign_exponent) {
  if (x.significand_bits() == significand && x.sign_exponent_bits() == sign_exponent) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << show(x) << ", want " << show(ExtendedReal::from_bits(significand, sign_exponent));
}

// Of two NaN operands the x87 gives the quiet one before a signalling one,
// then the one with the larger significand, then the positive one; a
// signalling NaN comes out quieted, and a subtraction leaves a NaN's sign.
TEST(ExtendedReal, NaNOperandsAsTheX87ChoosesThem) {
  const auto nan = [](std::uint64_t significand, bool negative) {
    return ExtendedReal::from_bits(significand, negative ? 0xFFFF : 0x7FFF);
  };
  const ExtendedReal quiet_5 = nan(0xC000000000000005, false);
  const ExtendedReal quiet_5_negative = nan(0xC000000000000005, true);
  const ExtendedReal quiet_9_negative = nan(0xC000000000000009, true);
  const ExtendedReal signalling_9 = nan(0x8000000000000009, false);
  const ExtendedReal signalling_5_negative = nan(0x8000000000000005, true);
  struct Case {
    const char* what;
    ExtendedReal x;
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };
  const Case cases[] = {
      {"quiet + signalling", quiet_5 + signalling_9, 0xC000000000000005, 0x7FFF},
      {"signalling + quiet", signalling_9 * quiet_5, 0xC000000000000005, 0x7FFF},
      {"the larger significand", quiet_5 / quiet_9_negative, 0xC000000000000009, 0xFFFF},
      {"equal significands: the positive", quiet_5_negative + quiet_5, 0xC000000000000005,
       0x7FFF},
      {"equal significands, the other order", quiet_5 * quiet_5_negative, 0xC000000000000005,
       0x7FFF},
      {"a subtraction keeps the sign", quiet_5 - quiet_9_negative, 0xC000000000000009, 0xFFFF},
      {"two signalling", signalling_5_negative / signalling_9, 0xC000000000000009, 0x7FFF},
      {"signalling and a number", ExtendedReal(1) - signalling_5_negative, 0xC000000000000005,
       0xFFFF},
      {"the root of a signalling", sqrt(signalling_9), 0xC000000000000009, 0x7FFF},
  };
  for (const auto& c : cases) EXPECT_TRUE(has_bits(c.x, c.significand, c.sign_exponent)) << c.what;
}

}  // namespace
}  // namespace textio
