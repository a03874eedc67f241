/*
 * Turns input characters into values and stores them into a fixed list of integer and real items.
 * The reader pulls from a source that can drop blanks and hand over runs in bulk while keeping
 * line and column in step. The reader can give back one character, which must be taken before the
 * source is touched again. A value is collected, then finished, then stored once for each copy its
 * repeat count asks for. A short value stays in a fixed array; a longer one goes to a token
 * builder from its first character on.
 */
#include "sole1_free_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "byte_scan.h"
#include "number_token.h"

namespace sole1 {
namespace {

bool is_blank(int c) { return c == ' ' || c == '\t'; }

bool ends_value(int c) {
  // The negative codes for end and failure are terminators too, so a last value needs no line end
  // after it.
  return is_blank(c) || c == ',' || c == '/' || c == CharSource::kLineEnd || c < 0;
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The r of "r*" written as `digits`: a 32-bit integer like every count, from 1;
// 0 when it is none.
std::int64_t repeat_count(std::string_view digits) {
  // A sign is a non-digit, so "-2*4" gives 0 here, as "*4" does with nothing before its star.
  if (digits.empty() || textio::find_non_digit(digits) < digits.size()) return 0;
  return textio::integer_token(digits).value_or(0);
}

// Keeps at most `size` characters of `kept` followed by `chars`, the last ones.
void keep_last(std::string& kept, std::string_view chars, std::size_t size) {
  if (chars.size() >= size) {
    kept.assign(chars.substr(chars.size() - size));
    return;
  }
  kept.append(chars);
  if (kept.size() > size) kept.erase(0, kept.size() - size);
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

void ConsoleCharSource::take(std::size_t count) {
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
    // The column restarts after the last line feed. Two blanks, two line feeds and three blanks
    // make 7 characters with the last line feed at index 3, so 7 - 3 - 1 = 3 and the next
    // character stands in column 4.
    advance_lines(line_feeds, skipped.size() - skipped.rfind('\n') - 1);
  }
}

void StreamCharSource::skip_within_line() {
  const std::size_t count = textio::find_line_feed(std::string_view(buffer_ + pos_, size_ - pos_));
  pos_ += count;
  advance_within_line(count);
}

std::string_view StreamCharSource::at_hand() {
  // Before the first block the byte-order mark is not yet looked for.
  if (last_ != 0 || !started_) return {};
  return std::string_view(buffer_ + pos_, size_ - pos_);
}

void StreamCharSource::take(std::size_t count) {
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
  // The end or a failure sticks: the stream is not read again after it.
  if (last_ != 0) return last_;
  if (pos_ == size_) {
    const long n = stream_.read(buffer_, sizeof buffer_);
    if (n < 0) return last_ = kFailed;
    if (n == 0) return last_ = kEnd;
    pos_ = 0;
    size_ = static_cast<std::size_t>(n);
    if (!started_) skip_byte_order_mark();
    // A block holding the mark alone leaves nothing to give. The second call finds started_ set,
    // so it cannot come back here after a successful read.
    if (pos_ == size_) return next();
  }
  // Without the unsigned cast a byte above 127 could turn negative and pass for kEnd or kFailed.
  const unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
  return advance(c == '\r' ? ' ' : c);
}

int TextCharSource::next() {
  if (pos_ >= text_.size()) return kEnd;
  const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
  return advance(c == '\r' ? ' ' : c);
}

void FreeFormValue::clear() {
  held_length_ = 0;
  star_ = false;
  count_ = 0;
  // The fields below change only while a value streams, so a held value leaves them as they were
  // and the usual short value costs little to clear.
  if (!streaming_) return;
  streaming_ = false;
  shown_.clear();
  tail_.clear();
  value_length_ = 0;
  first_ = 0;
  has_lower_e_ = false;
  sign_and_digits_ = true;
  has_digit_ = false;
  builder_.clear();
  token_.reset();
}

void FreeFormValue::add(std::string_view chars) {
  if (!streaming_) {
    if (chars.size() <= kHeldLength - held_length_) {
      chars.copy(held_.data() + held_length_, chars.size());
      held_length_ += chars.size();
      return;
    }
    // The value outgrows what is held: it streams from its start.
    streaming_ = true;
    // The held characters must go first to keep the order. With 40 held and a run of 12 arriving,
    // only 8 places are left, so the 40 are streamed and then the 12.
    stream(held());
  }
  stream(chars);
}

void FreeFormValue::finish() {
  if (!streaming_) {
    // For "3*7" the star is at 1, the value starts at 2 and the count is 3. A second star stays in
    // the value.
    const std::size_t star = held().find('*');
    star_ = star != std::string_view::npos;
    held_value_start_ = star_ ? star + 1 : 0;
    if (star_) count_ = repeat_count(held().substr(0, star));
  }
  // A count of 0 stands both for a written zero and for a count that could not be read, so either
  // one is refused.
  bad_repeat_ = star_ && count_ == 0;
  copies_ = star_ ? count_ : 1;
}

bool FreeFormValue::value_empty() const {
  if (streaming_) return value_length_ == 0;
  return held_value_start_ == held_length_;
}

std::string_view FreeFormValue::shown() const {
  if (streaming_) return shown_;
  return held().substr(0, FreeFormPlace::kShownLength + 1);
}

std::string_view FreeFormValue::tail() const {
  if (streaming_) return tail_;
  const std::size_t kept = std::min(held_length_, DecimalComma::kSide);
  return held().substr(held_length_ - kept);
}

void FreeFormValue::stream(std::string_view chars) {
  // One character more than kShownLength is kept, so that a text cut at the limit can be told from
  // one that just fits.
  if (shown_.size() <= FreeFormPlace::kShownLength) {
    shown_.append(chars.substr(0, FreeFormPlace::kShownLength + 1 - shown_.size()));
  }
  keep_last(tail_, chars, DecimalComma::kSide);
  if (star_) {
    add_to_value(chars);
    return;
  }
  // Until the first "*" the characters may be a repeat count or the value.
  const std::size_t star = chars.find('*');
  add_to_value(chars.substr(0, star));
  if (star == std::string_view::npos) return;
  star_ = true;
  // sign_and_digits_ lets a leading sign pass, which a repeat count may not have; the test of
  // first_ shuts it out.
  if (has_digit_ && sign_and_digits_ && is_digit(first_)) {
    count_ = textio::integer_token(builder_.text()).value_or(0);
  }
  // The value starts after the "*".
  value_length_ = 0;
  first_ = 0;
  has_lower_e_ = false;
  sign_and_digits_ = true;
  has_digit_ = false;
  builder_.clear();
  add_to_value(chars.substr(star + 1));
}

void FreeFormValue::add_to_value(std::string_view chars) {
  // The part before or after a star is empty when the star begins or ends a run, and chars[0]
  // would then not exist.
  if (chars.empty()) return;
  if (value_length_ == 0) first_ = chars[0];
  builder_.add(chars);
  if (!has_lower_e_ && chars.find('e') != std::string_view::npos) has_lower_e_ = true;
  if (sign_and_digits_) {
    std::string_view rest = chars;
    // A sign counts only at the very start of the value; in a later run it is an ordinary
    // non-digit.
    if (value_length_ == 0 && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
    const std::size_t digits = textio::find_non_digit(rest);
    if (digits > 0) has_digit_ = true;
    if (digits < rest.size()) sign_and_digits_ = false;
  }
  // Raised last, because the tests for 0 above tell the first run of a value from later ones.
  value_length_ += chars.size();
}

FreeFormStatus FreeFormValue::store(const FreeFormItem& item) {
  std::string_view token;
  char first;
  bool has_lower_e;
  if (streaming_) {
    // The text is made once and kept, since r*v calls this for every copy.
    if (!token_) token_ = builder_.text();
    token = *token_;
    first = first_;
    has_lower_e = has_lower_e_;
  } else {
    token = held().substr(held_value_start_);
    first = token.empty() ? '\0' : token[0];
    has_lower_e = token.find('e') != std::string_view::npos;
  }
  if (std::holds_alternative<std::int32_t*>(item)) {
    // A "$" and hexadecimal digits are a token of the other programs only.
    if (first == '$') return FreeFormStatus::kNotInteger;
    const std::optional<std::int32_t> value = textio::integer_token(token);
    if (value) {
      *std::get<std::int32_t*>(item) = *value;
      return FreeFormStatus::kOk;
    }
    // The token was refused. If it is nothing but a sign and digits, its size is the reason:
    // "2147483648" is out of range, while "2.0" and a lone "-" are no integers.
    bool sign_and_digits = sign_and_digits_ && has_digit_;
    if (!streaming_) {
      std::string_view digits = token;
      if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
      sign_and_digits = !digits.empty() && textio::find_non_digit(digits) == digits.size();
    }
    return sign_and_digits ? FreeFormStatus::kIntegerRange : FreeFormStatus::kNotInteger;
  }
  // The exponent letter is E alone; the shared token grammar also takes e.
  if (has_lower_e) return FreeFormStatus::kNotReal;
  const std::optional<float> value = textio::real_token_as_float(token);
  if (!value) return FreeFormStatus::kNotReal;
  // "4E38" rounds to infinity and is refused before the item is touched; "1E-50" rounds to 0 and
  // is stored.
  if (std::isinf(*value)) return FreeFormStatus::kRealRange;
  *std::get<float*>(item) = *value;
  return FreeFormStatus::kOk;
}

int FreeFormReader::get() {
  if (held_) {
    const int c = *held_;
    held_.reset();
    last_at_ = held_at_;
    return c;
  }
  // Noted before next(), which moves the position past the character.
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
    // A held character comes before what the source has at hand. Skipping with "5" held and " 6"
    // waiting would join them into "56". The loop repeats because a bulk skip covers just the
    // characters at hand.
    if (!held_) source_.skip_blanks(across_lines);
    const int c = get();
    if (is_blank(c) || (across_lines && c == CharSource::kLineEnd)) continue;
    unget(c);
    return c;
  }
}

void FreeFormReader::skip_rest_of_line() {
  for (;;) {
    // With a line end held, a bulk skip would drop the following line.
    if (!held_) source_.skip_within_line();
    const int c = get();
    if (c == CharSource::kLineEnd) return;
    if (c < 0) {
      unget(c);  // the end stays for the next read to find
      return;
    }
  }
}

int FreeFormReader::collect_value(int c) {
  value_.clear();
  while (!ends_value(c)) {
    value_.add(static_cast<char>(c));
    if (!held_) {
      // The characters at hand that read as themselves go at once.
      const std::string_view at_hand = source_.at_hand();
      const std::size_t run = textio::find_free_form_run_end(at_hand);
      if (run > 0) {
        value_.add(at_hand.substr(0, run));
        source_.take(run);
      }
    }
    // This gives the character the run stopped at, or brings in more input when the run used up
    // what was at hand.
    c = get();
  }
  value_.finish();
  return c;
}

void FreeFormReader::note_comma(const TextPosition& at) {
  if (comma_ || value_.tail().empty() || !is_digit(value_.tail().back())) return;
  // A longer value shows its last characters after "...".
  const bool cut = value_.shown().size() > value_.tail().size();
  pending_comma_ = DecimalComma{at, (cut ? "..." : "") + std::string(value_.tail()) + ','};
}

void FreeFormReader::finish_comma_after_last_value() {
  int c = get();
  if (is_digit(c)) {
    std::string& text = pending_comma_->text;
    for (std::size_t taken = 0; !ends_value(c); ++taken) {
      if (taken == DecimalComma::kSide) {
        text += "...";
        break;
      }
      text += static_cast<char>(c);
      c = get();
    }
    comma_ = std::move(pending_comma_);
  }
  pending_comma_.reset();
  // The terminator goes back so that the caller's skip sees a line end here and does not run on
  // through the next line.
  unget(c);
}

FreeFormStatus FreeFormReader::read(std::span<const FreeFormItem> items,
                                    std::span<TextPosition> places) {
  std::size_t next_item = 0;
  bool started = false;
  while (next_item < items.size()) {
    const int first = skip_blanks(true);
    if (!started) {
      read_start_ = held_at_;
      started = true;
    }
    if (pending_comma_) {
      // A comma between two digits has the digit right after it.
      const TextPosition& comma = pending_comma_->at;
      // In "3,5" the comma is in column 2 and the digit in column 3, so it stays pending; in "3,
      // 5" it is dropped.
      if (!is_digit(first) || held_at_.line != comma.line || held_at_.column != comma.column + 1) {
        pending_comma_.reset();
      }
    }
    // The end stays held, so a later read finds it again.
    if (first == CharSource::kEnd) return stop_at(FreeFormStatus::kEnd, held_at_, {});
    if (first == CharSource::kFailed) return stop_at(FreeFormStatus::kFailed, held_at_, {});
    if (first == '/') {
      get();
      break;
    }
    if (first == ',') {
      // A comma with no value since the last separator: this item stays.
      get();
      // In "1,,3" the first comma ends the 1 and is already taken, so the second one passes over
      // the second item and 3 goes to the third.
      ++next_item;
      continue;
    }
    const TextPosition start = held_at_;
    const int c = collect_value(get());
    if (pending_comma_) {
      const std::string_view after = value_.shown();
      pending_comma_->text += after.substr(0, DecimalComma::kSide);
      if (after.size() > DecimalComma::kSide) pending_comma_->text += "...";
      comma_ = std::move(pending_comma_);
      pending_comma_.reset();
    }
    // A value cut short by a failed read is not stored, whereas one ended by kEnd is complete.
    if (c == CharSource::kFailed) return stop_at(FreeFormStatus::kFailed, last_at_, {});
    if (value_.bad_repeat()) {
      return stop_at(FreeFormStatus::kBadRepeat, start, std::string(value_.shown()));
    }

    const std::int64_t copies = value_.copies();
    // The item count bounds the loop too, so "5*4" for two items stores two copies and a huge
    // count costs no more.
    for (std::int64_t i = 0; i < copies && next_item < items.size(); ++i, ++next_item) {
      // "r*" alone stands for r unchanged items.
      if (value_.value_empty()) continue;
      const FreeFormStatus status = value_.store(items[next_item]);
      if (status != FreeFormStatus::kOk) return stop_at(status, start, std::string(value_.shown()));
      if (!places.empty()) places[next_item] = start;
    }
    // last_at_ is still the comma's place, as no character was taken since collect_value().
    if (c == ',') note_comma(last_at_);

    if (next_item >= items.size()) {
      // The last value: its terminator is consumed, the rest of the line skipped.
      if (pending_comma_) {
        finish_comma_after_last_value();
        skip_rest_of_line();
      } else if (c != CharSource::kLineEnd) {
        unget(c);
        skip_rest_of_line();
      }
      return FreeFormStatus::kOk;
    }
    if (c == '/') {
      // Given back so that the next turn of the loop ends the read at the slash.
      unget(c);
    } else if (is_blank(c) || c == CharSource::kLineEnd) {
      // Blanks and line ends before a comma belong to that one separator.
      if (skip_blanks(true) == ',') get();
    } else if (c < 0) {
      unget(c);
    }
  }
  // Reached after a slash, or when a comma passed over the last item.
  skip_rest_of_line();
  return FreeFormStatus::kOk;
}

}  // namespace sole1
