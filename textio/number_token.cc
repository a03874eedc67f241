#include "number_token.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace textio {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

template <typename T, typename Convert>
std::optional<T> convert_real(std::string_view token, Convert convert) {
  if (!is_real_token(token)) return std::nullopt;
  // The grammar leaves strtod nothing to interpret but decimal digits, and the C
  // numeric locale is never changed, so the point is always the separator.
  const std::string text(token);
  return convert(text.c_str());
}

}  // namespace

bool is_real_token(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && is_digit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && is_digit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < token.size() && is_digit(token[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == token.size();
}

std::optional<float> real_token_as_float(std::string_view token) {
  return convert_real<float>(token, [](const char* s) { return std::strtof(s, nullptr); });
}

std::optional<double> real_token_as_double(std::string_view token) {
  return convert_real<double>(token, [](const char* s) { return std::strtod(s, nullptr); });
}

std::optional<long double> real_token_as_long_double(std::string_view token) {
  return convert_real<long double>(token, [](const char* s) { return std::strtold(s, nullptr); });
}

std::optional<std::int32_t> integer_token(std::string_view token) {
  if (token.empty()) return std::nullopt;
  if (token[0] == '$') {
    token.remove_prefix(1);
    if (token.empty() || token.size() > 8) return std::nullopt;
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
