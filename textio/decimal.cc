#include "decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace textio {
namespace {

// Parses to_chars scientific output "d.ddddde±x" into a Decimal.
Decimal from_scientific(const char* first, const char* last, bool negative) {
  Decimal d;
  d.negative = negative;
  const char* e = std::find(first, last, 'e');
  for (const char* p = first; p != e; ++p) {
    if (*p != '.') d.digits += *p;
  }
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), last, exponent);
  d.point = exponent + 1;
  const std::size_t first_nonzero = d.digits.find_first_not_of('0');
  if (first_nonzero == std::string::npos) return Decimal{};
  d.digits.erase(0, first_nonzero);
  d.point -= static_cast<int>(first_nonzero);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

Decimal to_decimal(long double x, int precision) {
  if (x == 0) return Decimal{};
  // Enough room for the exact expansion of any long double of the programs'
  // ranges (a 64-bit significand times at most 2^-16445 has under 12000 digits).
  static thread_local std::string buffer(16500, '\0');
  const bool negative = std::signbit(x);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                    std::chars_format::scientific, precision);
  return from_scientific(buffer.data(), result.ptr, negative);
}

}  // namespace

int Decimal::digit_at(int place) const {
  const int index = point - 1 - place;
  if (index < 0 || index >= static_cast<int>(digits.size())) return 0;
  return digits[static_cast<std::size_t>(index)] - '0';
}

Decimal exact_decimal(long double x) {
  // A value f * 2^k with a 64-bit significand has at most 64 - k fraction
  // digits and about 0.3 k integer digits: 70 + |k| significant digits cover it.
  int k = 0;
  std::frexp(x, &k);
  return to_decimal(x, 70 + std::abs(k));
}

Decimal significant_digits_even(long double x, int n) { return to_decimal(x, n - 1); }

void truncate_significant(Decimal& d, int n) {
  if (static_cast<int>(d.digits.size()) > n) d.digits.resize(static_cast<std::size_t>(n));
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d = Decimal{d.negative, {}, 0};
}

void round_half_away(Decimal& d, int place) {
  if (d.is_zero()) return;
  // Number of digits kept: those at places >= `place`.
  const int keep = d.point - place;
  if (keep >= static_cast<int>(d.digits.size())) return;
  const bool up = keep >= 0 && d.digit_at(place - 1) >= 5;
  if (keep <= 0) {
    // Everything kept is a zero; only the digit right below `place` can round
    // up, and it exists only when keep == 0.
    if (keep == 0 && d.digits[0] >= '5') {
      d.digits = "1";
      d.point = place + 1;
    } else {
      d = Decimal{d.negative, {}, 0};
    }
    return;
  }
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d = Decimal{d.negative, {}, 0};
}

std::string digits_between(const Decimal& d, int high, int low) {
  std::string text;
  for (int place = high; place >= low; --place) text += static_cast<char>('0' + d.digit_at(place));
  return text;
}

std::string fixed_magnitude(const Decimal& d, int decimals, bool leading_zero) {
  std::string text;
  const int top = d.is_zero() ? -1 : d.leading_place();
  if (top >= 0) {
    text = digits_between(d, top, 0);
  } else if (leading_zero) {
    text = "0";
  }
  if (decimals > 0) text += '.' + digits_between(d, -1, -decimals);
  return text;
}

std::string pad_left(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace textio
