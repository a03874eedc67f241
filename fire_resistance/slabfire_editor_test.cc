// The line editor of SLABFIRE: key sequences against the lines it hands over
// and the echo it writes.
#include "slabfire_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

namespace {

using slabfire::LineEditor;
using textio::Console;
using textio::Encoding;
using textio::FakePlatform;

// What one run of the editor produced, gathered so that a test can compare the lines and the echo
// separately.
struct Typed {
  std::vector<std::string> lines;  // as handed over, CP866
  // Overwritten by each line, so it ends up describing the last one; it stays false when no line
  // was handed over.
  bool last_ends_input = false;
  std::string echo;
};

// Runs a fresh editor over the keys until it gives nullopt, so no previous line carries over from
// one call to the next.
Typed type(const std::string& keys, Encoding encoding = Encoding::kCp866) {
  FakePlatform io(keys, encoding);
  Typed typed;
  {
    // The inner block destroys the editor and the console before io.out is copied below. The
    // Ctrl-C test, whose console is still alive when it looks at the output, calls flush()
    // instead.
    Console console(io);
    LineEditor editor(console);
    while (auto line = editor.next_line()) {
      typed.lines.push_back(line->text);
      typed.last_ends_input = line->ends_input;
    }
    // Once the input has ended every later entry is empty at once.
    EXPECT_FALSE(editor.next_line().has_value());
  }
  typed.echo = io.out;
  return typed;
}

// The echo of one removed character; an expected echo repeats it once for each character deleted.
const std::string kErase = "\b \b";

TEST(LineEditor, KeysGiveTheStoredLineAndTheEcho) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> lines;
    std::string echo;
  };
  // Exactly the limit. In the deletion case the two "b" are dropped without echo, the Backspace
  // removes the 126th "a", and "c" takes its place, which leaves 125 "a" and "c".
  const std::string a126(126, 'a');
  // Some key strings are split after a hex escape because the escape takes in every hex digit that
  // follows: "\x7f" directly before "c" would be read as one longer code.
  const Case cases[] = {
      {"characters and Enter", "abc\n", {"abc"}, "abc\n"},
      {"empty line", "\n", {""}, "\n"},
      {"CR LF is one Enter", "ab\r\ncd\r", {"ab", "cd"}, "ab\ncd\n"},
      {"LF CR is two", "ab\n\rcd\n", {"ab", "", "cd"}, "ab\n\ncd\n"},
      {"Backspace 0x7F",
       "ab\x7f"
       "c\n",
       {"ac"},
       "ab" + kErase + "c\n"},
      {"Backspace 0x08", "ab\bc\n", {"ac"}, "ab" + kErase + "c\n"},
      {"Ctrl-S",
       "ab\x13"
       "c\n",
       {"ac"},
       "ab" + kErase + "c\n"},
      {"Backspace on an empty line",
       "\x7f\x13"
       "a\n",
       {"a"},
       "a\n"},
      {"Esc",
       "abc\x1b"
       "d\n",
       {"d"},
       "abc" + kErase + kErase + kErase + "d\n"},
      {"Esc at the end of the line", "ab\x1b\n", {""}, "ab" + kErase + kErase + "\n"},
      {"Ctrl-A",
       "ab\x01"
       "d\n",
       {"d"},
       "ab" + kErase + kErase + "d\n"},
      {"Left arrow ignored", "ab\x1b[Dc\n", {"abc"}, "abc\n"},
      {"cursor and function keys ignored", "a\x1b[A\x1bOP\x1b[15~\x1b[1;5Cb\n", {"ab"}, "ab\n"},
      {"other control keys ignored", "a\tb\x02\x05\x07\x0b\x0c\x1c\n", {"ab"}, "ab\n"},
      {"Ctrl-D brings back one character", "hello\n\x04\x04\n", {"hello", "he"}, "hello\nhe\n"},
      {"Ctrl-D at the same position", "hello\nab\x04\n", {"hello", "abl"}, "hello\nabl\n"},
      {"Ctrl-D past the previous line", "hi\nabc\x04\n", {"hi", "abc"}, "hi\nabc\n"},
      {"Ctrl-F brings back the rest", "hello\nj\x06\n", {"hello", "jello"}, "hello\njello\n"},
      {"recall from the line typed last",
       "one\ntwo\n\x06\n",
       {"one", "two", "two"},
       "one\ntwo\ntwo\n"},
      {"recall after an empty line", "one\n\n\x06\n", {"one", "", ""}, "one\n\n\n"},
      {"126 characters at most", std::string(130, 'a') + "\n", {a126}, a126 + "\n"},
      {"a deletion makes room again",
       a126 + "bb\x7f"
              "c\n",
       {a126.substr(0, 125) + "c"},
       a126 + kErase + "c\n"},
      {"Ctrl-F stops at the limit",
       a126 + "\nxy\x06\n",
       {a126, "xy" + a126.substr(2)},
       a126 + "\nxy" + a126.substr(2) + "\n"},
      {"CP866 letters are characters", "\xa6\xa0\n", {"\xa6\xa0"}, "\xa6\xa0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.keys);
    EXPECT_EQ(typed.lines, c.lines);
    EXPECT_EQ(typed.echo, c.echo);
    // Each case ends with Enter, so the end of the input meets an empty entry and no line carries
    // the flag.
    EXPECT_FALSE(typed.last_ends_input);
  }
}

// A long line is scanned past once the line is full, whatever its characters;
// the keys after it still count.
TEST(LineEditor, ALongLineKeepsItsFirst126Characters) {
  struct Fill {
    std::string typed;  // one character as typed
    char stored;        // its CP866 byte
  };
  // The second fill takes two bytes in UTF-8 and one in CP866, so a limit counted in input bytes
  // would keep too few characters.
  for (const Fill& fill : {Fill{"x", 'x'}, Fill{"\xd0\xb6", '\xa6'}}) {
    std::string run;
    for (int i = 0; i < 150000; ++i) run += fill.typed;
    // The first run fills the line at 126 and the rest of it is ignored. The Backspace leaves 125,
    // the first "y" fills the line again, and the other 69999, the arrow key and the second run
    // change nothing.
    const std::string long_line = run + "\x7f" + std::string(70000, 'y') + "\x1b[D" + run;
    // The long line comes twice, and "next" after it shows that no ignored key spills over into
    // the following entry.
    const Typed typed = type(long_line + "\n" + long_line + "z\n" + "next\n", Encoding::kUtf8);
    const std::string kept = std::string(125, fill.stored) + "y";
    EXPECT_EQ(typed.lines, (std::vector<std::string>{kept, kept, "next"}));
    std::string echo;
    // The echo is in the terminal's encoding, so it repeats the typed bytes, while the expected
    // line holds the stored byte.
    for (int i = 0; i < 126; ++i) echo += fill.typed;
    echo += kErase + "y\n";
    EXPECT_EQ(typed.echo, echo + echo + "next\n");
  }
}

TEST(LineEditor, EndOfInputEndsTheEntry) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> lines;
    bool last_ends_input;
    std::string echo;
  };
  // The flag is true only where characters were waiting when the input ended. A character typed
  // and then deleted leaves the entry empty, so it gives no line and no line end in the echo.
  // Ctrl-Z ends the input even with keys after it: "cd" appears in neither the lines nor the echo.
  // An Esc with nothing after it still erases the line, although the same byte also begins the
  // arrow key sequences.
  const Case cases[] = {
      {"characters then the end", "ab", {"ab"}, true, "ab\n"},
      {"nothing typed", "", {}, false, ""},
      {"after a full line", "ab\n", {"ab"}, false, "ab\n"},
      {"typed and deleted", "a\x7f", {}, false, "a" + kErase},
      {"Ctrl-Z",
       "ab\x1a"
       "cd\n",
       {"ab"},
       true,
       "ab\n"},
      {"Ctrl-Z on an empty line",
       "ab\n\x1a"
       "cd\n",
       {"ab"},
       false,
       "ab\n"},
      {"Esc as the last byte", "ab\x1b", {}, false, "ab" + kErase + kErase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.keys);
    EXPECT_EQ(typed.lines, c.lines);
    EXPECT_EQ(typed.last_ends_input, c.last_ends_input);
    EXPECT_EQ(typed.echo, c.echo);
  }
}

TEST(LineEditor, Utf8TerminalCountsCharactersNotBytes) {
  // "жё" then Backspace: one character removed, one BS SP BS.
  const Typed typed = type("\xd0\xb6\xd1\x91\x7f\n", Encoding::kUtf8);
  // Four bytes were typed for two letters; the one left is a single CP866 byte.
  EXPECT_EQ(typed.lines, std::vector<std::string>{"\xa6"});
  EXPECT_EQ(typed.echo, "\xd0\xb6\xd1\x91" + kErase + "\n");
  // 126 Cyrillic letters fit, the 127th does not.
  std::string keys;
  // 127 letters make 254 bytes, so the line can reach 126 only if the limit counts characters.
  for (int i = 0; i < 127; ++i) keys += "\xd0\xb6";
  const Typed full = type(keys + "\n", Encoding::kUtf8);
  EXPECT_EQ(full.lines, std::vector<std::string>{std::string(126, '\xa6')});
}

TEST(LineEditor, CtrlCIsCtrlBreak) {
  FakePlatform io(
      "ab\x03"
      "cd\n",
      Encoding::kCp866);
  Console console(io);
  LineEditor editor(console);
  // The exception leaves the entry unfinished: "ab" has been echoed, no line end follows it, and
  // "cd" is not reached.
  EXPECT_THROW(editor.next_line(), textio::BreakRequested);
  // The console is still alive here, so its text is flushed before the output is compared.
  console.flush();
  EXPECT_EQ(io.out, "ab");
}

TEST(LineEditor, InterruptWhileWaitingIsCtrlBreak) {
  FakePlatform io("ab\n", Encoding::kCp866);
  // The input holds no Ctrl-C byte; the interrupt comes from the platform and must end the entry
  // with the same exception as the key does.
  io.interrupt_at(1);
  Console console(io);
  LineEditor editor(console);
  EXPECT_THROW(editor.next_line(), textio::BreakRequested);
}

}  // namespace
