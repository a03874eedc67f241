// The free-form reading of SOLE1, the same for its input file and the keyboard:
// each read takes a fixed list of values from the start of a line, across as
// many lines as it needs, and skips the rest of its last line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "console.h"
#include "number_token.h"
#include "platform/platform.h"

namespace sole1 {

// Where a character stands: its line and its column (a byte each), from 1.
struct TextPosition {
  long line = 1;
  long column = 1;
};

// The characters a free-form read takes, one at a time.
class CharSource {
 public:
  static constexpr int kLineEnd = '\n';
  static constexpr int kEnd = -1;     // the end of the input; every later call gives it too
  static constexpr int kFailed = -2;  // the input could not be read

  virtual ~CharSource() = default;
  // The next character as a byte 0-255, kLineEnd, kEnd or kFailed.
  virtual int next() = 0;
  // Skip at once the characters already at hand that the reader would drop one
  // by one: blanks (and line ends too when `across_lines`), or every character
  // before the next line end. The reader's own loop does the rest.
  virtual void skip_blanks(bool /*across_lines*/) {}
  virtual void skip_within_line() {}
  // The characters at hand that next() would give as they stand, for a reader
  // that collects a run of them at once: a scan must stop at every byte up to
  // 32 and above 127. Empty where the next character must come through next().
  virtual std::string_view at_hand() { return {}; }
  // Takes the first `count` characters of at_hand().
  virtual void take(std::size_t /*count*/) {}

  // The position of the character next() gives next.
  const TextPosition& position() const { return position_; }

 protected:
  // Moves the position past `c` as next() gives it.
  int advance(int c) {
    if (c == kLineEnd) {
      ++position_.line;
      position_.column = 1;
    } else if (c >= 0) {
      ++position_.column;
    }
    return c;
  }
  // Moves the position past a run of characters within one line, or past
  // `line_ends` line ends and then `column_after` characters.
  void advance_within_line(std::size_t count) { position_.column += static_cast<long>(count); }
  void advance_lines(std::size_t line_ends, std::size_t column_after) {
    position_.line += static_cast<long>(line_ends);
    position_.column = 1 + static_cast<long>(column_after);
  }

 private:
  TextPosition position_;
};

// Typed lines from the console: CP866 characters, a line end for each Enter.
class ConsoleCharSource final : public CharSource {
 public:
  explicit ConsoleCharSource(textio::Console& console) : console_(console) {}
  int next() override;
  void skip_blanks(bool across_lines) override;
  void skip_within_line() override;
  std::string_view at_hand() override { return console_.buffered_input(); }
  void take(std::size_t count) override;

 private:
  textio::Console& console_;
};

// The characters of a file read in blocks: LF ends a line and a CR reads as a
// blank, so DOS and Unix line ends read alike. A UTF-8 byte-order mark at the
// very start is skipped.
class StreamCharSource final : public CharSource {
 public:
  explicit StreamCharSource(textio::InputStream& stream) : stream_(stream) {}
  int next() override;
  void skip_blanks(bool across_lines) override;
  void skip_within_line() override;
  std::string_view at_hand() override;
  void take(std::size_t count) override;

 private:
  void skip_byte_order_mark();

  textio::InputStream& stream_;
  char buffer_[64 * 1024];
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  int last_ = 0;  // kEnd or kFailed once the reading has stopped
  bool started_ = false;
};

// Characters of a text held in memory (LF a line end, CR a blank), for tests:
// one at a time, so that it shows what the sources read in bulk must give.
class TextCharSource final : public CharSource {
 public:
  explicit TextCharSource(std::string text) : text_(std::move(text)) {}
  int next() override;

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// One place a read fills: a 32-bit integer or a single-precision real.
using FreeFormItem = std::variant<std::int32_t*, float*>;

enum class FreeFormStatus {
  kOk,
  kEnd,           // the input ended before the last value
  kNotInteger,    // an integer value with a point, an exponent or other characters
  kIntegerRange,  // an integer value beyond 32 bits
  kNotReal,       // a real value that is not a number
  kRealRange,     // a real value beyond the range of a single-precision real
  kBadRepeat,     // r*v with r not a whole number from 1 to 2147483647
  kFailed,        // the input could not be read
};

// The value a read stopped at: where it starts and its text, of which at most
// kShownLength + 1 characters are kept (empty where the input ended).
struct FreeFormPlace {
  static constexpr std::size_t kShownLength = 40;
  TextPosition at;
  std::string text;
};

// A comma written between two digits ("3,5"): a separator all the same, most
// likely meant as a decimal comma. `at` is the comma's own place; `text` is the
// comma with the last kSide characters of the value before it and the first
// kSide of the value after it, "..." standing for the rest of a longer one.
struct DecimalComma {
  static constexpr std::size_t kSide = 20;
  TextPosition at;
  std::string text;
};

// One free-form value as it is read, in bounded memory however long it is: an
// optional repeat count "r*" and the value after it. A value of the length
// typed by hand is held as it stands; a longer one streams, its digits going
// to a number token builder, so that leading zeros never count and digits
// that cannot change the stored value are passed in bulk.
class FreeFormValue {
 public:
  void clear();
  // Adds characters of the value, one or a run.
  void add(char c) {
    if (streaming_ || held_length_ == kHeldLength) {
      add(std::string_view(&c, 1));
    } else {
      held_[held_length_++] = c;
    }
  }
  void add(std::string_view chars);
  // Ends the value, after its last character.
  void finish();

  // "r*" with r not a whole number from 1 to 2147483647.
  bool bad_repeat() const { return bad_repeat_; }
  // The r of "r*", 1 without one.
  std::int64_t copies() const { return copies_; }
  // True for "r*" alone, which leaves r items unchanged.
  bool value_empty() const;
  // Stores the value into `item`, which stays unchanged unless the result is kOk.
  FreeFormStatus store(const FreeFormItem& item);

  // The first kShownLength + 1 characters, as a message shows them, and the
  // last kSide.
  std::string_view shown() const;
  std::string_view tail() const;

 private:
  static constexpr std::size_t kHeldLength = 48;
  static_assert(kHeldLength > FreeFormPlace::kShownLength && kHeldLength >= DecimalComma::kSide);

  std::string_view held() const { return {held_.data(), held_length_}; }
  void stream(std::string_view chars);
  void add_to_value(std::string_view chars);

  std::array<char, kHeldLength> held_;
  std::size_t held_length_ = 0;
  std::size_t held_value_start_ = 0;  // after the first "*" of a held value
  bool streaming_ = false;
  bool bad_repeat_ = false;
  std::int64_t copies_ = 1;

  // The characters before the first "*" are a repeat count: digits alone,
  // read as an integer token (0 when they are none from 1 to 2147483647).
  bool star_ = false;
  std::int64_t count_ = 0;
  // A streamed value: the characters a message shows, and what the builder
  // does not tell of the value after any "*".
  std::string shown_;
  std::string tail_;
  std::size_t value_length_ = 0;
  char first_ = 0;
  bool has_lower_e_ = false;     // the shared token grammar takes e, this one E alone
  bool sign_and_digits_ = true;  // an optional sign and digits so far
  bool has_digit_ = false;
  textio::NumberTokenBuilder builder_;
  std::optional<std::string> token_;  // the builder's short text, once made
};

class FreeFormReader {
 public:
  explicit FreeFormReader(CharSource& source) : source_(source) {}

  // Reads values into `items` in order. Blanks, tabs, a comma or line ends
  // separate values and lines holding only blanks are skipped; two commas in a
  // row leave the item in that place unchanged, a slash ends the read leaving
  // the remaining items unchanged, and r*v stands for r copies of v (r* for r
  // unchanged items). After the last value the rest of its line is skipped.
  // Stops at the first fault; the items read so far keep their new values.
  // `places`, when given, has one entry per item: where the value that set the
  // item starts (an item left unchanged keeps its entry).
  FreeFormStatus read(std::span<const FreeFormItem> items, std::span<TextPosition> places = {});

  // Where the last read that did not give kOk stopped.
  const FreeFormPlace& place() const { return place_; }
  // Where the last read found its first value or separator.
  const TextPosition& read_start() const { return read_start_; }
  // The first comma between two digits of all reads so far.
  const std::optional<DecimalComma>& first_decimal_comma() const { return comma_; }

 private:
  int get();
  void unget(int c) {
    held_ = c;
    held_at_ = last_at_;
  }
  FreeFormStatus stop_at(FreeFormStatus status, const TextPosition& at, std::string text);
  // Skips blanks, and line ends too when `across_lines`; gives the next other
  // character without consuming it.
  int skip_blanks(bool across_lines);
  void skip_rest_of_line();
  // Collects the value that starts with `c` into value_; gives its terminator.
  int collect_value(int c);
  // The value just read ended with the comma at `at`: when the value ends with
  // a digit and no comma of that kind was seen, one may be.
  void note_comma(const TextPosition& at);
  // Reads the characters after the comma of a last value, up to kSide of them
  // or the end of the value there.
  void finish_comma_after_last_value();

  CharSource& source_;
  std::optional<int> held_;  // a character read and given back
  TextPosition held_at_;
  TextPosition last_at_;  // where the character got last stands
  TextPosition read_start_;
  FreeFormPlace place_;
  FreeFormValue value_;
  std::optional<DecimalComma> comma_;
  // A comma after a digit, kept until the next character shows whether a digit
  // follows it, and then until the value after it is read.
  std::optional<DecimalComma> pending_comma_;
};

}  // namespace sole1
