#include "sole1_forms.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "decimal.h"

namespace sole1 {
namespace {

using textio::Decimal;
using textio::digits_between;
using textio::exact_decimal;
using textio::fixed_magnitude;
using textio::pad_left;
using textio::round_half_away;

constexpr int kSignificantDigits = 7;
constexpr int kFreeWidth = 15;
constexpr int kFreeDecimals = 6;

// The digits of x rounded half away from zero at the power of ten `place`, but
// never below the 7th significant digit.
Decimal rounded_digits(float x, int place) {
  Decimal d = exact_decimal(textio::ExtendedReal(x));
  if (!d.is_zero()) {
    const int deepest = d.leading_place() - (kSignificantDigits - 1);
    round_half_away(d, place > deepest ? place : deepest);
  }
  return d;
}

}  // namespace

std::string fixed_field(float x, int width, int decimals) {
  const auto stars = [width] {
    return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*');
  };
  if (!std::isfinite(x)) return stars();
  const Decimal d = rounded_digits(x, -decimals);
  std::string text = fixed_magnitude(d, decimals, false);
  if (x < 0) text.insert(text.begin(), '-');
  if (decimals <= 0) text += '.';
  if (static_cast<int>(text.size()) > width) return stars();
  return pad_left(std::move(text), width);
}

std::string free_field(float x) {
  if (!std::isfinite(x)) return std::string(kFreeWidth, '*');
  std::string text = x < 0 ? "-" : "";
  const float magnitude = std::fabs(x);
  if (magnitude >= 1.0f && magnitude < 1e7f) {
    text += fixed_magnitude(rounded_digits(x, -kFreeDecimals), kFreeDecimals, false);
    return pad_left(text, kFreeWidth);
  }
  // One digit before the point: the exponent is the leading place, taken after
  // rounding, since 9.9999997E-01 rounds up to 1.000000E+00.
  const Decimal d = rounded_digits(x, std::numeric_limits<int>::min());
  const int exponent = d.is_zero() ? 0 : d.leading_place();
  text += digits_between(d, exponent, exponent);
  text += '.';
  text += digits_between(d, exponent - 1, exponent - kFreeDecimals);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  const int size = std::abs(exponent);
  text += static_cast<char>('0' + size / 10 % 10);
  text += static_cast<char>('0' + size % 10);
  return pad_left(text, kFreeWidth);
}

}  // namespace sole1
