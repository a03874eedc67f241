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
  return advance(c == textio::Console::kEnd ? kEnd : c);
}

void ConsoleCharSource::skip_blanks(bool /*across_lines*/) {
  // Blank lines go one by one: on the console CR LF is one line end.
  const std::size_t count = textio::find_first_not_of(console_.buffered_input(), " \t");
  console_.take_input(count);
  advance_within_line(count);
}

void ConsoleCharSource::skip_within_line() {
  const std::size_t count = textio::find_line_end(console_.buffered_input());
  console_.take_input(count);
  advance_within_line(count);
}

void StreamCharSource::skip_blanks(bool across_lines) {
  // In a file CR reads as a blank.
  const std::string_view at_hand(buffer_ + pos_, size_ - pos_);
  if (!across_lines) {
    const std::size_t count = textio::find_first_not_of(at_hand, " \t\r");
    pos_ += count;
    advance_within_line(count);
    return;
  }
  std::size_t line_feeds = 0;
  const std::string_view skipped = at_hand.substr(0, textio::skip_blank_text(at_hand, line_feeds));
  pos_ += skipped.size();
  if (line_feeds == 0) {
    advance_within_line(skipped.size());
  } else {
    advance_lines(line_feeds, skipped.size() - skipped.rfind('\n') - 1);
  }
}

void StreamCharSource::skip_within_line() {
  const std::size_t count = textio::find_line_feed(std::string_view(buffer_ + pos_, size_ - pos_));
  pos_ += count;
  advance_within_line(count);
}

void StreamCharSource::skip_byte_order_mark() {
  started_ = true;
  // A first read may give fewer bytes than the mark has.
  while (size_ < 3) {
    const long n = stream_.read(buffer_ + size_, sizeof buffer_ - size_);
    if (n <= 0) break;
    size_ += static_cast<std::size_t>(n);
  }
  if (std::string_view(buffer_, size_).starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

int StreamCharSource::next() {
  if (last_ != 0) return last_;
  if (pos_ == size_) {
    const long n = stream_.read(buffer_, sizeof buffer_);
    if (n < 0) return last_ = kFailed;
    if (n == 0) return last_ = kEnd;
    pos_ = 0;
    size_ = static_cast<std::size_t>(n);
    if (!started_) skip_byte_order_mark();
    if (pos_ == size_) return next();
  }
  const unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
  return advance(c == '\r' ? ' ' : c);
}

int TextCharSource::next() {
  if (pos_ >= text_.size()) return kEnd;
  const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
  return advance(c == '\r' ? ' ' : c);
}

FreeFormStatus store_free_form_value(std::string_view text, const FreeFormItem& item) {
  if (std::holds_alternative<std::int32_t*>(item)) {
    return store_integer(text, *std::get<std::int32_t*>(item));
  }
  return store_real(text, *std::get<float*>(item));
}

int FreeFormReader::get() {
  if (held_) {
    const int c = *held_;
    held_.reset();
    last_at_ = held_at_;
    return c;
  }
  last_at_ = source_.position();
  return source_.next();
}

FreeFormStatus FreeFormReader::stop_at(FreeFormStatus status, const TextPosition& at,
                                       std::string text) {
  place_ = FreeFormPlace{at, std::move(text)};
  return status;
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
    if (first == CharSource::kEnd) return stop_at(FreeFormStatus::kEnd, held_at_, {});
    if (first == CharSource::kFailed) return stop_at(FreeFormStatus::kFailed, held_at_, {});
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
    const TextPosition start = last_at_;
    while (!ends_value(c)) {
      if (text.size() >= kLongestValue) {
        return stop_at(std::holds_alternative<float*>(items[next_item])
                           ? FreeFormStatus::kNotReal
                           : FreeFormStatus::kNotInteger,
                       start, std::move(text));
      }
      text += static_cast<char>(c);
      c = get();
    }
    if (c == CharSource::kFailed) return stop_at(FreeFormStatus::kFailed, last_at_, {});

    std::size_t copies = 1;
    std::size_t repeat_length = 0;  // of "r*"
    const std::size_t star = text.find('*');
    if (star != std::string::npos) {
      const std::string_view count(text.data(), star);
      if (!all_digits(count) || count.size() > 9) {
        return stop_at(FreeFormStatus::kBadRepeat, start, std::move(text));
      }
      copies = std::strtoul(std::string(count).c_str(), nullptr, 10);
      if (copies == 0) return stop_at(FreeFormStatus::kBadRepeat, start, std::move(text));
      repeat_length = star + 1;
    }
    const std::string_view value = std::string_view(text).substr(repeat_length);
    for (std::size_t i = 0; i < copies && next_item < items.size(); ++i, ++next_item) {
      // "r*" alone stands for r unchanged items.
      if (value.empty()) continue;
      const FreeFormStatus status = store_free_form_value(value, items[next_item]);
      if (status != FreeFormStatus::kOk) return stop_at(status, start, std::move(text));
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
