#include "sole1_free_form.h"

#include <cmath>
#include <cstdlib>

#include "byte_scan.h"
#include "number_token.h"

namespace sole1 {
namespace {

bool is_blank(int c) { return c == ' ' || c == '\t'; }

bool ends_value(int c) {
  return is_blank(c) || c == ',' || c == '/' || c == CharSource::kLineEnd || c < 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!is_digit(c)) return false;
  }
  return true;
}

FreeFormStatus store_integer(std::string_view text, std::int32_t& target) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (!all_digits(digits)) return FreeFormStatus::kNotInteger;
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > (std::int64_t{1} << 31)) return FreeFormStatus::kIntegerRange;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return FreeFormStatus::kIntegerRange;
  target = static_cast<std::int32_t>(value);
  return FreeFormStatus::kOk;
}

FreeFormStatus store_real(std::string_view text, float& target) {
  // The exponent letter is E alone; the shared token grammar also takes e.
  if (text.find('e') != std::string_view::npos) return FreeFormStatus::kNotReal;
  const std::optional<float> value = textio::real_token_as_float(text);
  if (!value) return FreeFormStatus::kNotReal;
  if (std::isinf(*value)) return FreeFormStatus::kRealRange;
  target = *value;
  return FreeFormStatus::kOk;
}

}  // namespace

int ConsoleCharSource::next() {
  const int c = console_.read_char();
  return c == textio::Console::kEnd ? kEnd : c;
}

void ConsoleCharSource::skip_blanks(bool across_lines) {
  // On the console CR starts a line end.
  const std::string_view blanks = across_lines ? std::string_view(" \t\r\n") : " \t";
  console_.take_input(textio::find_first_not_of(console_.buffered_input(), blanks));
}

void ConsoleCharSource::skip_within_line() {
  console_.take_input(textio::find_line_end(console_.buffered_input()));
}

void StreamCharSource::skip_blanks(bool across_lines) {
  // In a file CR reads as a blank.
  const std::string_view blanks = across_lines ? std::string_view(" \t\r\n") : " \t\r";
  pos_ += textio::find_first_not_of(std::string_view(buffer_ + pos_, size_ - pos_), blanks);
}

void StreamCharSource::skip_within_line() {
  pos_ += textio::find_line_feed(std::string_view(buffer_ + pos_, size_ - pos_));
}

int StreamCharSource::next() {
  if (last_ != 0) return last_;
  if (pos_ == size_) {
    const long n = stream_.read(buffer_, sizeof buffer_);
    if (n < 0) return last_ = kFailed;
    if (n == 0) return last_ = kEnd;
    pos_ = 0;
    size_ = static_cast<std::size_t>(n);
  }
  const unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
  return c == '\r' ? ' ' : c;
}

int TextCharSource::next() {
  if (pos_ >= text_.size()) return kEnd;
  const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
  return c == '\r' ? ' ' : c;
}

FreeFormStatus store_free_form_value(const std::string& text, const FreeFormItem& item) {
  if (std::holds_alternative<std::int32_t*>(item)) {
    return store_integer(text, *std::get<std::int32_t*>(item));
  }
  return store_real(text, *std::get<float*>(item));
}

int FreeFormReader::get() {
  if (held_) {
    const int c = *held_;
    held_.reset();
    return c;
  }
  return source_.next();
}

int FreeFormReader::skip_blanks(bool across_lines) {
  for (;;) {
    if (!held_) source_.skip_blanks(across_lines);
    const int c = get();
    if (is_blank(c) || (across_lines && c == CharSource::kLineEnd)) continue;
    unget(c);
    return c;
  }
}

void FreeFormReader::skip_rest_of_line() {
  for (;;) {
    if (!held_) source_.skip_within_line();
    const int c = get();
    if (c == CharSource::kLineEnd) return;
    if (c < 0) {
      unget(c);  // the end stays for the next read to find
      return;
    }
  }
}

FreeFormStatus FreeFormReader::read(std::span<const FreeFormItem> items) {
  std::size_t next_item = 0;
  while (next_item < items.size()) {
    const int first = skip_blanks(true);
    if (first == CharSource::kEnd) return FreeFormStatus::kEnd;
    if (first == CharSource::kFailed) return FreeFormStatus::kFailed;
    if (first == '/') {
      get();
      break;
    }
    if (first == ',') {
      // A comma with no value since the last separator: this item stays.
      get();
      ++next_item;
      continue;
    }
    std::string text;
    int c = get();
    while (!ends_value(c)) {
      if (text.size() >= kLongestValue) {
        return std::holds_alternative<float*>(items[next_item]) ? FreeFormStatus::kNotReal
                                                                : FreeFormStatus::kNotInteger;
      }
      text += static_cast<char>(c);
      c = get();
    }
    if (c == CharSource::kFailed) return FreeFormStatus::kFailed;

    std::size_t copies = 1;
    const std::size_t star = text.find('*');
    if (star != std::string::npos) {
      const std::string_view count(text.data(), star);
      if (!all_digits(count) || count.size() > 9) return FreeFormStatus::kBadRepeat;
      copies = std::strtoul(std::string(count).c_str(), nullptr, 10);
      if (copies == 0) return FreeFormStatus::kBadRepeat;
      text.erase(0, star + 1);
    }
    for (std::size_t i = 0; i < copies && next_item < items.size(); ++i, ++next_item) {
      // "r*" alone stands for r unchanged items.
      if (text.empty()) continue;
      const FreeFormStatus status = store_free_form_value(text, items[next_item]);
      if (status != FreeFormStatus::kOk) return status;
    }

    if (next_item >= items.size()) {
      // The last value: its terminator is consumed, the rest of the line skipped.
      if (c != CharSource::kLineEnd) {
        unget(c);
        skip_rest_of_line();
      }
      return FreeFormStatus::kOk;
    }
    if (c == '/') {
      unget(c);
    } else if (is_blank(c) || c == CharSource::kLineEnd) {
      // Blanks and line ends before a comma belong to that one separator.
      if (skip_blanks(true) == ',') get();
    } else if (c < 0) {
      unget(c);
    }
  }
  skip_rest_of_line();
  return FreeFormStatus::kOk;
}

}  // namespace sole1
