// The line editor of SLABFIRE's keyboard entries. It echoes what it accepts,
// whether the input is a terminal or redirected, and hands each finished line
// to an EntryReader.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "console.h"
#include "entry_reader.h"
#include "keys.h"

namespace slabfire {

// Keys of one entry:
// - a character (code 32 or above) is added and echoed, up to 126 in a line;
//   further characters are ignored;
// - Backspace or Ctrl-S removes the last character (echo BS SP BS);
// - Esc or Ctrl-A removes the whole line (BS SP BS for each character);
// - Ctrl-D brings back the character of the previous line at the current
//   position, Ctrl-F the rest of that line from there (echoed as typed);
// - Enter ends the line and echoes a line end;
// - Ctrl-C is Ctrl-Break (textio::BreakRequested);
// - other control keys and the cursor and function keys are ignored.
// The end of the input ends the entry as Enter would, echoing the line end only
// when the entry holds characters; an entry that holds none then gives nullopt,
// and so does every later one.
class LineEditor final : public textio::LineSource {
 public:
  static constexpr std::size_t kLineLimit = 126;

  explicit LineEditor(textio::Console& console) : console_(console), keys_(console) {}

  std::optional<textio::InputLine> next_line() override;

 private:
  // A line as typed.
  struct Line {
    std::array<char, kLineLimit> chars;
    std::size_t size = 0;
  };

  Line& line() { return lines_[current_]; }
  const Line& previous() const { return lines_[1 - current_]; }
  void add(char c);
  // Adds the character keys already read that follow at once, as add() would
  // one by one, with one echo; a full line ignores them.
  void add_char_keys();
  void remove_last();
  // Echoes the line end and hands the line over; it becomes the previous one.
  void finish(textio::InputLine& entry);

  textio::Console& console_;
  textio::KeyReader keys_;
  // The line being typed and the line typed last, for Ctrl-D and Ctrl-F: the
  // two trade places as a line is handed over.
  std::array<Line, 2> lines_{};
  std::size_t current_ = 0;
  bool ended_ = false;
};

}  // namespace slabfire
