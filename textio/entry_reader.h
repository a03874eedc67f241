// Keyboard entries read the way the dialogues of SLABFIRE and CRAWLGND read them:
// number tokens across lines, texts to the end of the line, the rest of a line
// discarded after each prompt, and the end of the input never consumed. Nothing
// keeps a whole line: a text keeps its first 255 characters, a number token its
// short equivalent, and the rest of a line is skipped as it is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console.h"
#include "number_token.h"

namespace textio {

// The typed characters an EntryReader takes: CP866 bytes, '\n' for a line end,
// and Console::kEnd at the end of the input, which is never consumed.
class TypedChars {
 public:
  virtual ~TypedChars() = default;
  // The next character, left unread.
  virtual int peek() = 0;
  // Takes the character peek gave (the end stays).
  virtual void take() = 0;
  // Bytes that follow, for long runs, with the meaning of
  // Console::buffered_input(); empty when there are none at hand.
  virtual std::string_view run() { return {}; }
  // Takes the first `count` bytes of run().
  virtual void take_run(std::size_t /*count*/) {}
  // The first bytes of run() that are characters of the line as peek gives
  // them, with no line end among them; empty when there are none at hand (the
  // console gives none: its bytes may need decoding).
  virtual std::string_view line_run() { return {}; }
};

// The characters of the console, as the operating system hands them over
// (canonical terminal or a file): the terminal echoes them.
class ConsoleChars final : public TypedChars {
 public:
  explicit ConsoleChars(Console& console) : console_(console) {}
  int peek() override;
  void take() override { held_.reset(); }
  std::string_view run() override { return held_ ? std::string_view() : console_.buffered_input(); }
  void take_run(std::size_t count) override { console_.take_input(count); }

 private:
  Console& console_;
  std::optional<int> held_;  // the character peek read
};

// One finished line: its CP866 characters without the line end.
struct InputLine {
  std::string text;
  bool ends_input = false;  // the end of the input came where the line end would be
};

// Gives finished lines one at a time (a line editor); nullopt once the input has
// ended.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual std::optional<InputLine> next_line() = 0;
};

// The characters of the lines of a LineSource, each line fetched when its
// first character is asked for.
class LineChars final : public TypedChars {
 public:
  explicit LineChars(LineSource& source) : source_(source) {}
  int peek() override {
    if (pos_ < text_.size()) return static_cast<unsigned char>(text_[pos_]);
    return peek_past_text();
  }
  void take() override;
  // The rest of the current line's text: every byte is a character as peek
  // gives it, so a scan that stops where one of the console's would stop reads
  // it rightly.
  std::string_view run() override { return {text_.data() + pos_, text_.size() - pos_}; }
  void take_run(std::size_t count) override { pos_ += count; }
  std::string_view line_run() override;

 private:
  // What peek gives past the text: the line end, the end of the input, or the
  // first character of the next line, which is fetched now.
  int peek_past_text();

  LineSource& source_;
  // The text of the current line; empty while none is.
  std::string text_;
  std::size_t pos_ = 0;  // a position past the text is its line end
  bool line_current_ = false;
  bool ends_input_ = false;  // the current line's end is the end of the input
  bool ended_ = false;
};

class EntryReader {
 public:
  static constexpr std::size_t kTextLimit = 255;

  explicit EntryReader(TypedChars& input) : input_(input) {}

  // The next number token: characters up to code 32 are skipped across lines,
  // then the token runs to the next such character, which stays unread. The text
  // given is the token's short equivalent (see NumberTokenBuilder). Nullopt when
  // the input ends first.
  std::optional<std::string> next_token();

  // The rest of the current line (a new line when none is current), at most 255
  // characters. The line stays current: discard_line ends it.
  std::string rest_of_line();

  // Drops the rest of the current line and its line end; nothing when no line is
  // current.
  void discard_line();

  // A whole-line entry: rest_of_line, then discard_line.
  std::string whole_line() {
    std::string text = rest_of_line();
    discard_line();
    return text;
  }

 private:
  // Skips to the line end (or the end of the input), which stays unread, and
  // gives it ('\n' or Console::kEnd).
  int skip_to_line_end();

  TypedChars& input_;
  NumberTokenBuilder token_;
  bool line_current_ = false;
};

}  // namespace textio
