#include "number_token.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace textio {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the token's written exponent is 10000 or more in magnitude. Some C
// libraries (MinGW-w64's) clamp a written exponent beyond about 20000 before
// they take the digits into account, and so misread a long token whose digits
// bring the value back into range; such a token is read as its short
// equivalent text, whose exponent stays small. (A token short enough for the
// builder to keep as typed has too few digits to bring such an exponent back
// into range, and reads correctly as it stands.)
bool large_written_exponent(std::string_view token) {
  const std::size_t mark = token.find_first_of("eE");
  if (mark == std::string_view::npos) return false;
  std::string_view digits = token.substr(mark + 1);
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  const std::size_t first = digits.find_first_not_of('0');
  return first != std::string_view::npos && digits.size() - first > 4;
}

// What a type holds exactly: every whole number up to kMantissaLimit and every
// power of ten up to 10^kExactPowers.
template <typename T>
struct ExactRange;
template <>
struct ExactRange<float> {
  static constexpr std::uint64_t kMantissaLimit = std::uint64_t{1} << 24;
  static constexpr int kExactPowers = 10;
};
template <>
struct ExactRange<double> {
  static constexpr std::uint64_t kMantissaLimit = std::uint64_t{1} << 53;
  static constexpr int kExactPowers = 22;
};
// The powers of ten 10^0 to 10^kExactPowers, each held exactly.
template <typename T>
constexpr auto kPowersOfTen = [] {
  std::array<T, ExactRange<T>::kExactPowers + 1> powers{};
  T power = 1;
  for (T& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// Beyond this written exponent a token is left to the C library.
constexpr std::int64_t kReadExponentLimit = 100'000;

// A token read in one pass: whether it is a real token, and its value as a
// whole number of digits times a power of ten while the digits fit 64 bits.
struct RealDigits {
  bool real = false;
  bool negative = false;
  bool fits = true;  // the digits fit and the written exponent is below kReadExponentLimit
  std::uint64_t digits = 0;
  std::int64_t scale = 0;
};

RealDigits read_real_digits(std::string_view token) {
  RealDigits read;
  const char* p = token.data();
  const char* const end = p + token.size();
  if (p < end && (*p == '+' || *p == '-')) read.negative = *p++ == '-';
  std::uint64_t digits = 0;
  bool fits = true;
  // Takes a run of digits into `digits` and gives its length.
  const auto take_digits = [&] {
    const char* const first = p;
    for (; p < end && is_digit(*p); ++p) {
      // Ten times the digits so far, and the next digit, still fit.
      if (digits > (UINT64_MAX - 9) / 10) {
        fits = false;
      } else {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      }
    }
    return p - first;
  };
  std::int64_t digit_count = take_digits();
  std::int64_t scale = 0;
  if (p < end && *p == '.') {
    ++p;
    scale = -take_digits();
    digit_count -= scale;
  }
  if (digit_count == 0) return read;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponent_negative = false;
    if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    const char* const first = p;
    std::int64_t exponent = 0;
    for (; p < end && is_digit(*p); ++p) {
      if (exponent >= kReadExponentLimit) {
        fits = false;
      } else {
        exponent = exponent * 10 + (*p - '0');
      }
    }
    if (p == first) return read;
    scale += exponent_negative ? -exponent : exponent;
  }
  read.real = p == end;
  read.fits = fits;
  read.digits = digits;
  read.scale = scale;
  return read;
}

// A real token read without the C library where that is exact: its digits a
// whole number the type holds, scaled by a power of ten it holds, in one
// correctly rounded multiplication or division. Nothing when the token's
// digits or exponent are beyond that, or when the type's arithmetic is not
// done in the type itself.
template <typename T>
std::optional<T> exact_short_real(const RealDigits& read) {
  if constexpr (FLT_EVAL_METHOD != 0) {
    return std::nullopt;
  } else {
    if (!read.fits || read.digits > ExactRange<T>::kMantissaLimit) return std::nullopt;
    T value = static_cast<T>(read.digits);
    if (read.digits != 0) {
      if (read.scale < -ExactRange<T>::kExactPowers || read.scale > ExactRange<T>::kExactPowers) {
        return std::nullopt;
      }
      const T power =
          kPowersOfTen<T>[static_cast<std::size_t>(read.scale < 0 ? -read.scale : read.scale)];
      value = read.scale < 0 ? value / power : value * power;
    }
    return read.negative ? -value : value;
  }
}

// A real token read by the C library. The grammar leaves strtod nothing to
// interpret but decimal digits, and the C numeric locale is never changed, so
// the point is always the separator.
template <typename Convert>
auto library_real(std::string_view token, Convert convert) {
  std::string text;
  if (large_written_exponent(token)) {
    NumberTokenBuilder builder;
    builder.add(token);
    text = builder.text();
  } else {
    text = token;
  }
  return convert(text.c_str());
}

template <typename T, typename Convert>
std::optional<T> convert_real(std::string_view token, Convert convert) {
  const RealDigits read = read_real_digits(token);
  if (!read.real) return std::nullopt;
  if (const std::optional<T> value = exact_short_real<T>(read)) return value;
  return library_real(token, convert);
}

// Counts and exponents stop growing here: far beyond any exponent that matters,
// and small enough that their sum cannot overflow.
constexpr std::int64_t kCountLimit = 100'000'000'000'000'000;

// Beyond this decimal exponent every kept digit string overflows or underflows
// in every precision, so the short text writes no larger one.
constexpr std::int64_t kWrittenExponentLimit = 100'000;

std::int64_t saturated_add(std::int64_t a, std::int64_t b) {
  return std::clamp(a + b, -kCountLimit, kCountLimit);
}

// The only text given for a token that fits neither grammar.
constexpr std::string_view kInvalidText = ".";

// A real token of the grammar in the extended format, exactly rounded: its
// significant digits, the first kKeptDigits of them and a 1 for any nonzero
// one after, scaled by its power of ten.
ExtendedReal long_extended_real(std::string_view token) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::string digits;
  std::int64_t scale = 0;
  bool fraction = false;
  bool dropped_nonzero = false;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      fraction = true;
    } else if (digits.empty() && *p == '0') {
      if (fraction) --scale;
    } else if (digits.size() < NumberTokenBuilder::kKeptDigits) {
      digits += *p;
      if (fraction) --scale;
    } else {
      dropped_nonzero = dropped_nonzero || *p != '0';
      if (!fraction) scale = saturated_add(scale, 1);
    }
  }
  if (dropped_nonzero) {
    digits += '1';
    --scale;
  }
  if (p < end) {
    ++p;
    bool exponent_negative = false;
    if (*p == '+' || *p == '-') exponent_negative = *p++ == '-';
    std::int64_t exponent = 0;
    for (; p < end && exponent < kCountLimit; ++p) exponent = exponent * 10 + (*p - '0');
    scale = saturated_add(scale, exponent_negative ? -exponent : exponent);
  }
  return ExtendedReal::from_decimal(negative, digits, scale);
}

}  // namespace

void NumberTokenBuilder::add_to_counts(std::string_view chars) {
  if (!counted_) {
    // The digit stores are left as they are: only their first kept_ and
    // hex_count_ places are ever read, and each is written before it counts.
    counted_ = true;
    state_ = State::kStart;
    negative_ = false;
    mantissa_digit_ = false;
    exponent_negative_ = false;
    dropped_nonzero_ = false;
    hex_count_ = 0;
    kept_ = 0;
    point_shift_ = 0;
    exponent_ = 0;
    hex_zero_ = false;
    count(std::string_view(typed_.data(), typed_length_));
  }
  count(chars);
}

void NumberTokenBuilder::count(std::string_view chars) {
  const char* p = chars.data();
  const char* const end = p + chars.size();
  while (p < end && state_ != State::kInvalid) {
    if (is_digit(*p) &&
        (state_ == State::kInteger || state_ == State::kFraction || state_ == State::kExponent)) {
      const char* run_end = std::find_if_not(p, end, is_digit);
      if (state_ == State::kExponent) {
        add_exponent_digits(p, run_end);
      } else {
        add_mantissa_digits(p, run_end);
      }
      p = run_end;
    } else {
      add_other(*p++);
    }
  }
}

void NumberTokenBuilder::add_other(char c) {
  const bool digit = is_digit(c);
  const bool sign = c == '+' || c == '-';
  const bool exponent_mark = c == 'e' || c == 'E';
  State next = State::kInvalid;
  switch (state_) {
    case State::kStart:
      if (c == '$') {
        next = State::kHex;
      } else if (sign) {
        negative_ = c == '-';
        next = State::kSign;
      } else if (digit) {
        next = State::kInteger;
      } else if (c == '.') {
        next = State::kFraction;
      }
      break;
    case State::kSign:
      if (digit) {
        next = State::kInteger;
      } else if (c == '.') {
        next = State::kFraction;
      }
      break;
    case State::kInteger:
      if (c == '.') {
        next = State::kFraction;
      } else if (exponent_mark) {
        next = State::kExponentMark;
      }
      break;
    case State::kFraction:
      if (exponent_mark && mantissa_digit_) next = State::kExponentMark;
      break;
    case State::kExponentMark:
      if (sign) {
        exponent_negative_ = c == '-';
        next = State::kExponentSign;
      } else if (digit) {
        next = State::kExponent;
      }
      break;
    case State::kExponentSign:
      if (digit) next = State::kExponent;
      break;
    case State::kHex:
      if (std::isxdigit(static_cast<unsigned char>(c))) {
        if (hex_count_ == 0 && c == '0') {
          hex_zero_ = true;
        } else if (hex_count_ < hex_digits_.size()) {
          hex_digits_[hex_count_++] = c;
        }
        next = State::kHex;
      }
      break;
    case State::kExponent:
    case State::kInvalid:
      break;
  }
  state_ = next;
  if (digit && state_ == State::kInteger) add_mantissa_digits(&c, &c + 1);
  if (digit && state_ == State::kExponent) add_exponent_digits(&c, &c + 1);
}

void NumberTokenBuilder::add_mantissa_digits(const char* first, const char* last) {
  mantissa_digit_ = true;
  const bool fraction = state_ == State::kFraction;
  if (kept_ == 0) {
    // Leading zeros only move the point when they follow it.
    const char* significant = std::find_if(first, last, [](char c) { return c != '0'; });
    if (fraction) point_shift_ = saturated_add(point_shift_, -(significant - first));
    first = significant;
  }
  const std::size_t kept = std::min(kKeptDigits - kept_, static_cast<std::size_t>(last - first));
  for (const char* p = first; p < first + kept; ++p) keep_digit(*p - '0');
  first += kept;
  if (!dropped_nonzero_) {
    dropped_nonzero_ = std::find_if(first, last, [](char c) { return c != '0'; }) != last;
  }
  if (!fraction)
    point_shift_ = saturated_add(point_shift_, static_cast<std::int64_t>(kept) + (last - first));
}

void NumberTokenBuilder::keep_digit(int digit) {
  std::uint8_t& byte = kept_digits_[kept_ / 2];
  if (kept_ % 2 == 0) {
    byte = static_cast<std::uint8_t>(digit);
  } else {
    byte = static_cast<std::uint8_t>(byte | digit << 4);
  }
  ++kept_;
}

char NumberTokenBuilder::kept_digit(std::size_t index) const {
  return static_cast<char>('0' + (kept_digits_[index / 2] >> (index % 2 * 4) & 0xF));
}

void NumberTokenBuilder::add_exponent_digits(const char* first, const char* last) {
  for (; first < last && exponent_ < kCountLimit; ++first) {
    exponent_ = exponent_ * 10 + (*first - '0');
  }
  exponent_ = std::min(exponent_, kCountLimit);
}

std::string NumberTokenBuilder::text() const {
  if (!counted_) return std::string(typed_.data(), typed_length_);
  return counted_text();
}

std::string NumberTokenBuilder::counted_text() const {
  switch (state_) {
    case State::kStart:
      return {};
    case State::kHex:
      if (hex_count_ == 0 && hex_zero_) return "$0";
      {
        std::string text(1, '$');
        text.append(hex_digits_.data(), hex_count_);
        return text;
      }
    case State::kInteger:
      // A decimal integer of up to ten significant digits reads the same
      // without its leading zeros in both grammars; a longer one is refused
      // as an integer anyway.
      if (kept_ <= 10) {
        std::string digits = negative_ ? "-" : "";
        if (kept_ == 0) digits += '0';
        for (std::size_t i = 0; i < kept_; ++i) {
          digits += kept_digit(i);
        }
        return digits;
      }
      return real_text();
    case State::kFraction:
      return mantissa_digit_ ? real_text() : std::string(kInvalidText);
    case State::kExponent:
      return real_text();
    case State::kSign:
    case State::kExponentMark:
    case State::kExponentSign:
    case State::kInvalid:
      break;
  }
  return std::string(kInvalidText);
}

// A point and an exponent always, so that the text is never an integer token.
std::string NumberTokenBuilder::real_text() const {
  std::string text = negative_ ? "-0." : "0.";
  if (kept_ == 0) return text + "0e0";
  text.reserve(kept_ + 32);
  for (std::size_t i = 0; i < kept_; ++i) {
    text += kept_digit(i);
  }
  // Any nonzero digit after the kept ones rounds alike, so one stands for all.
  if (dropped_nonzero_) text += '1';
  const std::int64_t exponent =
      saturated_add(point_shift_, exponent_negative_ ? -exponent_ : exponent_);
  text += 'e';
  text += std::to_string(std::clamp(exponent, -kWrittenExponentLimit, kWrittenExponentLimit));
  return text;
}

bool is_real_token(std::string_view token) { return read_real_digits(token).real; }

std::optional<float> real_token_as_float(std::string_view token) {
  return convert_real<float>(token, [](const char* s) { return std::strtof(s, nullptr); });
}

std::optional<double> real_token_as_double(std::string_view token) {
  return convert_real<double>(token, [](const char* s) { return std::strtod(s, nullptr); });
}

std::optional<ExtendedReal> real_token_as_extended(std::string_view token) {
  const RealDigits read = read_real_digits(token);
  if (!read.real) return std::nullopt;
  if (read.fits && read.scale >= INT32_MIN && read.scale <= INT32_MAX) {
    const auto short_value =
        extended_detail::short_decimal(read.negative, read.digits, static_cast<int>(read.scale));
    if (short_value.fits) return short_value.value;
  }
  return long_extended_real(token);
}

std::optional<std::int32_t> integer_token(std::string_view token) {
  if (token.empty()) return std::nullopt;
  if (token[0] == '$') {
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    const std::size_t significant = token.find_first_not_of('0');
    if (significant != std::string_view::npos && token.size() - significant > 8) {
      return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : token) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      const int digit =
          is_digit(c) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
  }
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : token) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace textio
