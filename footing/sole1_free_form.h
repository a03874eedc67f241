// The free-form reading of SOLE1, the same for its input file and the keyboard:
// each read takes a fixed list of values from the start of a line, across as
// many lines as it needs, and skips the rest of its last line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "console.h"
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

 private:
  void skip_byte_order_mark();

  textio::InputStream& stream_;
  char buffer_[64 * 1024];
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  int last_ = 0;  // kEnd or kFailed once the reading has stopped
  bool started_ = false;
};

// Characters of a text held in memory (LF a line end, CR a blank), for tests.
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
  kBadRepeat,     // r*v with r not a positive integer
  kFailed,        // the input could not be read
};

// The value a read stopped at: where it starts and its text (empty where the
// input ended).
struct FreeFormPlace {
  TextPosition at;
  std::string text;
};

class FreeFormReader {
 public:
  // A value longer than this is no number of either kind.
  static constexpr std::size_t kLongestValue = 1 << 16;

  explicit FreeFormReader(CharSource& source) : source_(source) {}

  // Reads values into `items` in order. Blanks, tabs, a comma or line ends
  // separate values and lines holding only blanks are skipped; two commas in a
  // row leave the item in that place unchanged, a slash ends the read leaving
  // the remaining items unchanged, and r*v stands for r copies of v (r* for r
  // unchanged items). After the last value the rest of its line is skipped.
  // Stops at the first fault; the items read so far keep their new values.
  FreeFormStatus read(std::span<const FreeFormItem> items);

  // Where the last read that did not give kOk stopped.
  const FreeFormPlace& place() const { return place_; }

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

  CharSource& source_;
  std::optional<int> held_;  // a character read and given back
  TextPosition held_at_;
  TextPosition last_at_;  // where the character got last stands
  FreeFormPlace place_;
};

// The value of one free-form value for an item; the item is unchanged unless
// the result is kOk.
FreeFormStatus store_free_form_value(std::string_view text, const FreeFormItem& item);

}  // namespace sole1
