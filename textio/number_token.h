// The number tokens of the typed entries: reals with an optional sign, point and
// exponent; integers in decimal or after "$" in hexadecimal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extended_real.h"

namespace textio {

// True when `token` is an optional sign, digits with an optional point (at least
// one digit in all; "5." and ".5" count) and an optional exponent: E or e, an
// optional sign and digits.
bool is_real_token(std::string_view token);

// The correctly rounded value of a real token in each precision (infinite when
// it overflows, 0 or subnormal when it underflows); nullopt when the token does
// not fit the grammar. The caller applies its program's range rules.
std::optional<float> real_token_as_float(std::string_view token);
std::optional<double> real_token_as_double(std::string_view token);
std::optional<ExtendedReal> real_token_as_extended(std::string_view token);

// An integer token: an optional sign and decimal digits, or "$" and hexadecimal
// digits. Nullopt when the token does not fit or its value needs more than 32
// bits (hexadecimal up to 8 digits after any leading zeros, read as a two's
// complement pattern); leading zeros never count.
std::optional<std::int32_t> integer_token(std::string_view token);

// Collects the characters of one number token in bounded memory, however long
// the token, and yields a short token text that gives the same results as the
// whole token under is_real_token, real_token_as_float, real_token_as_double,
// real_token_as_extended and integer_token. The short text is equivalent for
// those five functions only: it need not look like the typed token, and a token
// that fits neither grammar gives some other text that fits neither. A token of
// up to kTypedLength characters is kept as typed and is its own short text; a
// longer one is held as counts of its digits. The builder holds under 6 KiB
// and allocates nothing until text() is called.
class NumberTokenBuilder {
 public:
  // Tokens typed by hand fit.
  static constexpr std::size_t kTypedLength = 32;

  // The significant digits kept. Every value that decides a rounding in the
  // extended format (a representable value, a halfway point between two of them, the
  // overflow threshold) has at most 11515 significant decimal digits; so a real
  // that agrees with the token in its first kKeptDigits digits and has some
  // nonzero digit after them lies strictly between the same two deciding values.
  static constexpr std::size_t kKeptDigits = 11520;

  // Adds one character, or a run of characters, to the end of the token. Long
  // runs of digits cost a scan and nothing more.
  void add(char c) { add(std::string_view(&c, 1)); }
  void add(std::string_view chars) {
    if (!counted_ && chars.size() <= kTypedLength - typed_length_) {
      chars.copy(typed_.data() + typed_length_, chars.size());
      typed_length_ = static_cast<std::uint8_t>(typed_length_ + chars.size());
    } else {
      add_to_counts(chars);
    }
  }

  // True until the first character is added.
  bool empty() const { return typed_length_ == 0 && !counted_; }

  // Starts a new token.
  void clear() {
    typed_length_ = 0;
    counted_ = false;
  }

  // The short equivalent token text, at most kKeptDigits + 32 characters.
  std::string text() const;

 private:
  enum class State : std::uint8_t {
    kStart,
    kSign,
    kInteger,
    kFraction,
    kExponentMark,
    kExponentSign,
    kExponent,
    kHex,
    kInvalid,
  };

  // Adds to the counts, starting them with the characters kept as typed when
  // the token outgrows typed_.
  void add_to_counts(std::string_view chars);
  void count(std::string_view chars);
  void add_mantissa_digits(const char* first, const char* last);
  void add_exponent_digits(const char* first, const char* last);
  void add_other(char c);
  void keep_digit(int digit);
  char kept_digit(std::size_t index) const;
  std::string counted_text() const;
  std::string real_text() const;

  // The token as typed while it fits.
  std::array<char, kTypedLength> typed_{};
  std::uint8_t typed_length_ = 0;
  // The token outgrew typed_: the counts below hold it.
  bool counted_ = false;

  State state_ = State::kStart;
  bool negative_ = false;
  bool mantissa_digit_ = false;
  bool exponent_negative_ = false;
  // A nonzero digit came after the kept digits.
  bool dropped_nonzero_ = false;
  std::uint8_t hex_count_ = 0;
  std::size_t kept_ = 0;
  // The value is 0.(kept digits) times ten to point_shift_ plus the exponent.
  std::int64_t point_shift_ = 0;
  std::int64_t exponent_ = 0;
  // The hexadecimal digits after the leading zeros; a ninth one is kept only to
  // be refused.
  std::array<char, 9> hex_digits_;
  bool hex_zero_ = false;  // a leading zero came
  // Two kept digits a byte, the earlier one in the low half.
  std::array<std::uint8_t, kKeptDigits / 2> kept_digits_;
};

// The low 16 bits of a 32-bit value as a signed number.
inline std::int16_t low_16_bits(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace textio
