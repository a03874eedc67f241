/*
 * Turns keys into finished lines. next_line() loops: it takes a run of character keys with one
 * echo, then an Enter if one follows, and otherwise handles a single key. Edits work on the
 * current one of two line buffers. finish() copies that buffer out and swaps the two, so the
 * recall keys read the line finished last.
 */
#include "slabfire_editor.h"

namespace slabfire {
namespace {
// A control key's code is its letter's place in the alphabet: S is the 19th, hence 0x13.
constexpr unsigned char kCtrlA = 0x01;
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kCtrlD = 0x04;
constexpr unsigned char kCtrlF = 0x06;
constexpr unsigned char kCtrlS = 0x13;
}  // namespace

void LineEditor::add(char c) {
  Line& typed = line();
  // Checked before the echo, so the screen shows no character that the line lacks.
  if (typed.size >= kLineLimit) return;
  typed.chars[typed.size++] = c;
  console_.write(std::string_view(&c, 1));
}

void LineEditor::add_char_keys() {
  Line& typed = line();
  if (typed.size < kLineLimit) {
    char* const start = typed.chars.data() + typed.size;
    const std::size_t count = keys_.take_char_keys(kLineLimit - typed.size, start);
    if (count == 0) return;
    typed.size += count;
    console_.write(std::string_view(start, count));
  }
  // Tested again after the append, because that run may have just filled the line: of 130
  // characters, 126 are taken above and the other four are skipped here.
  if (typed.size >= kLineLimit) keys_.skip_char_keys();
}

void LineEditor::remove_last() {
  Line& typed = line();
  if (typed.size == 0) return;
  --typed.size;
  console_.write("\b \b");
}

void LineEditor::finish(textio::InputLine& entry) {
  console_.end_line();
  // Bound before current_ changes, so it still names the finished line. After the swap line() is
  // the older buffer; resetting its size is enough, as its old characters are never read past
  // size.
  const Line& typed = line();
  entry.text.assign(typed.chars.data(), typed.size);
  current_ = 1 - current_;
  line().size = 0;
}

std::optional<textio::InputLine> LineEditor::next_line() {
  // The line is handed over in place.
  std::optional<textio::InputLine> entry;
  if (ended_) return entry;
  // Stays valid for the whole loop: current_ changes only in finish(), and both calls to it are
  // followed by a return.
  Line& typed = line();
  for (;;) {
    // What is typed ahead (a redirected input, a paste) comes in one piece up
    // to its Enter; any other key goes through the key reader.
    add_char_keys();
    if (keys_.take_enter()) {
      finish(entry.emplace());
      return entry;
    }
    const textio::Key key = keys_.next();
    switch (key.kind) {
      case textio::Key::kChar:
        add(static_cast<char>(key.byte));
        break;
      case textio::Key::kBackspace:
        remove_last();
        break;
      case textio::Key::kEsc:
        while (typed.size > 0) remove_last();
        break;
      case textio::Key::kControl:
        if (key.byte == kCtrlC) throw textio::BreakRequested{};
        if (key.byte == kCtrlS) {
          remove_last();
        } else if (key.byte == kCtrlA) {
          while (typed.size > 0) remove_last();
        } else if (key.byte == kCtrlD) {
          // With "hello" before and "ab" typed, size 2 is below 5, so chars[2], an "l", is added.
          // The previous line holds at most kLineLimit characters, so add() has room here and the
          // Ctrl-F loop below ends.
          if (typed.size < previous().size) add(previous().chars[typed.size]);
        } else if (key.byte == kCtrlF) {
          while (typed.size < previous().size) add(previous().chars[typed.size]);
        }
        break;
      case textio::Key::kEnter:
        finish(entry.emplace());
        return entry;
      case textio::Key::kEnd:
        ended_ = true;
        // finish() sets only the text, so the end-of-input flag given here survives.
        if (typed.size > 0) finish(entry.emplace(textio::InputLine{{}, true}));
        return entry;
      case textio::Key::kLeft:
      case textio::Key::kIgnored:
        break;
    }
  }
}

}  // namespace slabfire
