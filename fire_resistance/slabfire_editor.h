// The line editor of SLABFIRE's keyboard entries. It echoes what it accepts,
// whether the input is a terminal or redirected, and hands each finished line
// to an EntryReader.
#pragma once

#include <optional>
#include <string>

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
  void add(char c, std::string& line);
  // Adds the character keys that follow at once, as add() would one by one.
  void add_char_keys(std::string& line);
  void remove_last(std::string& line);

  textio::Console& console_;
  textio::KeyReader keys_;
  std::string previous_;  // the line typed last, for Ctrl-D and Ctrl-F
  bool ended_ = false;
};

}  // namespace slabfire
