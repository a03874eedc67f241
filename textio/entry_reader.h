// Keyboard entries read the way the dialogues of SLABFIRE and CRAWLGND read them:
// number tokens across lines, texts to the end of the line, the rest of a line
// discarded after each prompt, and the end of the input never consumed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console.h"

namespace textio {

// One typed line: its CP866 characters without the line end.
struct InputLine {
  std::string text;
  bool ends_input = false;  // the end of the input came where the line end would be
};

// Gives typed lines one at a time; nullopt once the input has ended.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual std::optional<InputLine> next_line() = 0;
};

// Lines as the operating system hands them over (canonical terminal or a file):
// the console reads them, the terminal echoes them.
class ConsoleLineSource final : public LineSource {
 public:
  explicit ConsoleLineSource(Console& console) : console_(console) {}
  std::optional<InputLine> next_line() override;

 private:
  Console& console_;
};

class EntryReader {
 public:
  static constexpr std::size_t kTextLimit = 255;

  explicit EntryReader(LineSource& source) : source_(source) {}

  // The next number token: characters up to code 32 are skipped across lines,
  // then the token runs to the next such character, which stays unread. Nullopt
  // when the input ends first.
  std::optional<std::string> next_token();

  // The rest of the current line (a new line when none is current), at most 255
  // characters. The line stays current: discard_line ends it.
  std::string rest_of_line();

  // Drops the rest of the current line and its line end.
  void discard_line();

  // A whole-line entry: rest_of_line, then discard_line.
  std::string whole_line() {
    std::string text = rest_of_line();
    discard_line();
    return text;
  }

 private:
  bool fetch_line();

  LineSource& source_;
  std::optional<InputLine> line_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

}  // namespace textio
