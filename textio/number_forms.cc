/*
 * Writes integers and extended reals as right-aligned text, the reals by the digit rules of a
 * RealFormRules. Both real forms take the value as a Decimal of kept digits, round that again at
 * the last place they print and lay the digits out; fixed_form hands over to exponent_form from
 * 10^fixed_exponent_limit on.
 */
#include "number_forms.h"

#include <algorithm>

#include "decimal.h"

namespace textio {
namespace {

Decimal kept_digits(const ExtendedReal& x, const RealFormRules& rules) {
  return rules.cut_kept_digits ? significant_digits_cut(x, rules.kept_digits)
                               : significant_digits_even(x, rules.kept_digits);
}

// 10^exponent correctly rounded, worked out once: the forms compare with the
// same value at every call.
const ExtendedReal& power_of_ten(int exponent) {
  static int cached_exponent = 0;
  static ExtendedReal cached = 1;
  // The reference returned names the cache itself, which a call with another exponent overwrites.
  if (exponent != cached_exponent) {
    cached = ExtendedReal::from_decimal(false, "1", exponent);
    cached_exponent = exponent;
  }
  return cached;
}

}  // namespace

std::string integer_form(std::int64_t value, int width) {
  return pad_left(std::to_string(value), width);
}

std::string fixed_form(const ExtendedReal& x, int width, int decimals, const RealFormRules& rules) {
  if (rules.fixed_exponent_limit > 0 && x.abs() >= power_of_ten(rules.fixed_exponent_limit)) {
    return pad_left(exponent_form(x, rules.exponent_overhead + rules.max_digits, rules), width);
  }
  Decimal d = kept_digits(x, rules);
  int place = -decimals;
  // With decimals 2, deepest_rounding_digit 7 and a leading digit at 10^8, place is max(-2, 2), so
  // rounding stops at the hundreds.
  if (!d.is_zero()) place = std::max(place, d.leading_place() - (rules.deepest_rounding_digit - 1));
  round_half_away(d, place);
  const std::string magnitude = fixed_magnitude(d, decimals, true);
  // The sign belongs to the value, not to its rounding: -0.001 gives -0.00.
  const bool minus = x < 0;
  if (!minus) return pad_left(magnitude, width);
  if (!rules.minus_outside_field) return pad_left("-" + magnitude, width);
  std::string text = pad_left(magnitude, width);
  // The sign lengthens the padded text: width 6 and 1.50 give seven characters.
  text.insert(text.find_first_not_of(' '), 1, '-');
  return text;
}

std::string exponent_form(const ExtendedReal& x, int width, const RealFormRules& rules) {
  const int n = std::clamp(width - rules.exponent_overhead, rules.min_digits, rules.max_digits);
  Decimal d = kept_digits(x, rules);
  int exponent = 0;
  if (!d.is_zero()) {
    // 9.996 at three digits carries to 10.0, so the exponent is read after the rounding.
    round_half_away(d, d.leading_place() - (n - 1));
    exponent = d.leading_place();
  }
  std::string text(1, x < 0 ? '-' : ' ');
  const std::string digits = digits_between(d, exponent, exponent - (n - 1));
  text += digits[0];
  text += '.';
  text += digits.substr(1);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  std::string exponent_text = std::to_string(std::abs(exponent));
  if (static_cast<int>(exponent_text.size()) < rules.exponent_digits) {
    exponent_text.insert(0, rules.exponent_digits - exponent_text.size(), '0');
  }
  text += exponent_text;
  return pad_left(text, width);
}

}  // namespace textio
