/*
 * Numbers are converted in both directions: number_form turns a single into text, and read_numbers
 * turns a typed entry into singles. The reader makes one scanner and asks it for each number in
 * turn; the scanner's position only moves forward, so each number starts where the last one
 * stopped. A character that fits nothing is not passed over, which makes every later number 0 as
 * well.
 */
#include "mastl_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "decimal.h"
#include "number_token.h"

namespace mastl {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of `c` as a digit of `base`, or -1.
int digit_value(char c, int base) {
  int value = -1;
  if (is_digit(c)) {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  // A digit too large for the base counts as no digit: '8' in base 8 gives -1, which ends the
  // number.
  return value < base ? value : -1;
}

std::string three_digit_exponent(int exponent) {
  std::string text = exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  std::string digits = std::to_string(magnitude);
  // The exponent is padded to three digits, so -6 becomes E-006.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return text + digits;
}

// Holds a view of the entry, not a copy, so the entry's characters must outlive the scanner.
class EntryScanner {
 public:
  explicit EntryScanner(std::string_view entry) : entry_(entry) {}

  float next_number() {
    while (pos_ < entry_.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n')) ++pos_;
    const float value = peek() == '&' ? based_number() : decimal_number();
    while (pos_ < entry_.size() && (peek() == ' ' || peek() == '\t')) ++pos_;
    // Just one comma is taken, so an empty place between two commas counts as a number: "1,,2"
    // reads as 1, 0, 2.
    if (peek() == ',') {
      ++pos_;
      while (pos_ < entry_.size() && (peek() == ' ' || peek() == '\t')) ++pos_;
    }
    return value;
  }

 private:
  // The '\0' given past the end is no digit, sign or letter, so the digit loops stop there without
  // a bounds test of their own.
  char peek() const { return pos_ < entry_.size() ? entry_[pos_] : '\0'; }

  // &H, &B, &O, &Q or a plain &: the low 16 bits of the digits, as a signed
  // whole number.
  float based_number() {
    ++pos_;
    int base = 8;
    switch (peek()) {
      case 'H':
      case 'h':
        base = 16;
        ++pos_;
        break;
      case 'B':
      case 'b':
        base = 2;
        ++pos_;
        break;
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        ++pos_;
        break;
      default:
        break;
    }
    std::uint16_t bits = 0;
    for (int digit; (digit = digit_value(peek(), base)) >= 0; ++pos_) {
      // The cast drops the bits above the 16th at every step, so a long run of digits cannot
      // overflow: &H10014 leaves 20.
      bits = static_cast<std::uint16_t>(bits * base + digit);
    }
    return static_cast<float>(static_cast<std::int16_t>(bits));
  }

  float decimal_number() {
    std::string text;
    if (peek() == '+' || peek() == '-') text += entry_[pos_++];
    bool any_digit = false;
    while (is_digit(peek())) text += entry_[pos_++], any_digit = true;
    if (peek() == '.') {
      text += entry_[pos_++];
      while (is_digit(peek())) text += entry_[pos_++], any_digit = true;
    }
    // The exponent is clamped far beyond the range of any real, so that a
    // long run of exponent digits cannot overflow the count.
    long exponent = 0;
    if (peek() == 'E' || peek() == 'e' || peek() == 'D' || peek() == 'd') {
      ++pos_;
      bool negative = false;
      if (peek() == '+' || peek() == '-') negative = entry_[pos_++] == '-';
      while (is_digit(peek())) {
        // Testing before the multiplication keeps the count at 999999 or less; further digits are
        // still consumed, so they are not taken for the next number.
        if (exponent < 100000) exponent = exponent * 10 + (entry_[pos_] - '0');
        ++pos_;
      }
      if (negative) exponent = -exponent;
    }
    // A lone sign, point or exponent gives 0, but its characters stay consumed.
    if (!any_digit) return 0.0f;
    // The exponent is written back in one form, whatever letter was typed: 1.5D2 is converted as
    // 1.5e2 and 1.5 as 1.5e0.
    text += 'e';
    text += std::to_string(exponent);
    return textio::real_token_as_float(text).value_or(0.0f);
  }

  std::string_view entry_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string number_form(float value) {
  // Negative zero also compares equal to 0 and so loses its sign here.
  if (value == 0) return " 0 ";
  if (std::isnan(value)) return " NaN ";
  std::string text(1, std::signbit(value) ? '-' : ' ');
  const double magnitude = std::fabs(static_cast<double>(value));
  if (std::isinf(magnitude)) return text + "Inf ";
  // Below 1e16 a whole value has at most 16 digits, which fit both the 64-bit integer and the
  // buffer.
  if (magnitude < 1e16 && magnitude == std::floor(magnitude)) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits,
                                   static_cast<std::uint64_t>(magnitude)).ptr;
    text.append(digits, end);
    text += ' ';
    return text;
  }
  const textio::Decimal d = textio::significant_digits_even(textio::ExtendedReal(magnitude), 16);
  const int size = static_cast<int>(d.digits.size());
  // The point is counted from the front of the digits: .0625 has digits 625 and point -1, so its
  // last place is -1 - 3 = -4 and it stays in fixed form.
  const int last_place = d.point - size;
  if (magnitude < 1e16 && last_place >= -16) {
    if (d.point > 0) {
      text.append(d.digits, 0, static_cast<std::size_t>(d.point));
      text += '.';
      text.append(d.digits, static_cast<std::size_t>(d.point));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-d.point), '0');
      text += d.digits;
    }
  } else {
    text += d.digits[0];
    if (size > 1) {
      text += '.';
      text.append(d.digits, 1);
    }
    text += three_digit_exponent(d.leading_place());
  }
  text += ' ';
  return text;
}

std::vector<float> read_numbers(std::string_view entry, int count) {
  EntryScanner scanner(entry);
  std::vector<float> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(scanner.next_number());
  return numbers;
}

}  // namespace mastl
