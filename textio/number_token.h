// The number tokens of the typed entries: reals with an optional sign, point and
// exponent; integers in decimal or after "$" in hexadecimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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
std::optional<long double> real_token_as_long_double(std::string_view token);

// An integer token: an optional sign and decimal digits, or "$" and hexadecimal
// digits. Nullopt when the token does not fit or its value needs more than 32
// bits (hexadecimal up to 8 digits, read as a two's complement pattern).
std::optional<std::int32_t> integer_token(std::string_view token);

// The low 16 bits of a 32-bit value as a signed number.
inline std::int16_t low_16_bits(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace textio
