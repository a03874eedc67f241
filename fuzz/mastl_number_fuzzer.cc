// MASTL's number reader against a reader written from its rules, and its
// number form read back: every finite single comes back as itself.
//
// Input: the count of numbers a question takes, then an entry. Only the
// characters the line editor takes (32 to 126) reach the reader, so the entry
// keeps just those. The first four bytes of the entry also give a single to
// write and read back.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "mastl_number.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The numbers of an entry as the rules take them: blanks skipped; an optional
// sign, digits with an optional point, an optional exponent (E or D, either
// case, an optional sign, digits); or & and H, B, O, Q or no letter, and the
// digits of that base as a 16-bit signed number; reading stops at the first
// character that does not fit, no digit gives 0; then blanks, and one comma
// with the blanks after it.
class RuleReader {
 public:
  explicit RuleReader(std::string_view entry) : entry_(entry) {}

  float next() {
    skip_blanks();
    const float value = peek() == '&' ? based() : decimal();
    skip_blanks();
    if (peek() == ',') {
      ++pos_;
      skip_blanks();
    }
    return value;
  }

 private:
  char peek() const { return pos_ < entry_.size() ? entry_[pos_] : '\0'; }
  void skip_blanks() {
    while (peek() == ' ') ++pos_;
  }

  float based() {
    ++pos_;
    unsigned base = 8;
    const char letter = peek();
    if (letter == 'H' || letter == 'h') base = 16;
    if (letter == 'B' || letter == 'b') base = 2;
    if (base != 8 || letter == 'O' || letter == 'o' || letter == 'Q' || letter == 'q') ++pos_;
    std::uint32_t value = 0;
    for (;;) {
      const char c = peek();
      unsigned digit = base;
      if (is_digit(c)) digit = static_cast<unsigned>(c - '0');
      if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      if (digit >= base) break;
      value = (value * base + digit) & 0xFFFF;
      ++pos_;
    }
    return static_cast<float>(value >= 0x8000 ? static_cast<int>(value) - 0x10000
                                              : static_cast<int>(value));
  }

  float decimal() {
    std::string text;
    bool digits = false;
    if (peek() == '+' || peek() == '-') text += entry_[pos_++];
    while (is_digit(peek())) text += entry_[pos_++], digits = true;
    if (peek() == '.') {
      text += entry_[pos_++];
      while (is_digit(peek())) text += entry_[pos_++], digits = true;
    }
    const char mark = peek();
    if (mark == 'E' || mark == 'e' || mark == 'D' || mark == 'd') {
      ++pos_;
      std::string exponent = "e";
      if (peek() == '+' || peek() == '-') exponent += entry_[pos_++];
      bool exponent_digits = false;
      while (is_digit(peek())) exponent += entry_[pos_++], exponent_digits = true;
      if (exponent_digits) text += exponent;
    }
    if (!digits) return 0.0f;
    // Once, straight to single precision; beyond the range it is infinite.
    return std::strtof(text.c_str(), nullptr);
  }

  std::string_view entry_;
  std::size_t pos_ = 0;
};

void check_form(float value) {
  if (!std::isfinite(value)) return;
  const std::string form = mastl::number_form(value);
  FUZZ_CHECK(form.size() >= 3 && form.back() == ' ');
  FUZZ_CHECK(form[0] == (value < 0 ? '-' : ' '));
  const float back = mastl::read_numbers(form, 1)[0];
  FUZZ_CHECK(back == value && (value == 0 || std::signbit(back) == std::signbit(value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const int count = 1 + bytes.take() % 8;
  const std::string raw = bytes.rest();

  if (raw.size() >= 4) {
    std::uint32_t bits;
    std::memcpy(&bits, raw.data(), 4);
    check_form(std::bit_cast<float>(bits));
  }

  std::string entry;
  for (char c : raw) {
    if (c >= 32 && c <= 126) entry += c;
  }
  const std::vector<float> numbers = mastl::read_numbers(entry, count);
  FUZZ_CHECK(numbers.size() == static_cast<std::size_t>(count));
  RuleReader rules(entry);
  for (float number : numbers) {
    FUZZ_CHECK(std::bit_cast<std::uint32_t>(number) == std::bit_cast<std::uint32_t>(rules.next()));
    check_form(number);
  }
  return 0;
}
