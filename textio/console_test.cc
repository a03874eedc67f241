#include "console.h"

#include <gtest/gtest.h>

#include <vector>

#include "entry_reader.h"
#include "platform/fake_platform.h"

namespace textio {
namespace {

std::vector<int> chars_of(const std::string& input, Encoding encoding = Encoding::kUtf8) {
  FakePlatform io(input, encoding);
  Console console(io);
  std::vector<int> chars;
  for (int i = 0; i < 20; ++i) {
    const int c = console.read_char();
    chars.push_back(c);
    if (c == Console::kEnd) break;
  }
  return chars;
}

TEST(Console, LineEndsAndEndOfInput) {
  const int E = Console::kEnd;
  EXPECT_EQ(chars_of("a\r\nb\rc\n\nd"),
            (std::vector<int>{'a', '\n', 'b', '\n', 'c', '\n', '\n', 'd', E}));
  EXPECT_EQ(chars_of("a\r\r\n"), (std::vector<int>{'a', '\n', '\n', E}));
  // Ctrl-Z ends the input like the end of a file, and stays ended.
  EXPECT_EQ(chars_of("a\x1A"
                     "b"),
            (std::vector<int>{'a', E}));
}

TEST(Console, TypedUtf8BecomesCp866) {
  const int E = Console::kEnd;
  EXPECT_EQ(chars_of("Жё€"), (std::vector<int>{0x86, 0xF1, '?', E}));
  EXPECT_EQ(chars_of("\xD0"
                     "a"),
            (std::vector<int>{'?', 'a', E}));
  EXPECT_EQ(chars_of("\xD0"), (std::vector<int>{'?', E}));
  // A CP866 terminal passes the bytes through.
  EXPECT_EQ(chars_of("\x86\xF1", Encoding::kCp866), (std::vector<int>{0x86, 0xF1, E}));
}

TEST(Console, OutputInTheTerminalEncoding) {
  FakePlatform io("");
  {
    Console console(io);
    console.write_line(cp("Дата"));
    EXPECT_EQ(io.out, "");  // buffered until a read, an error line or the end
    console.error_line("Runtime error 106 at 0000:0010.");
    EXPECT_EQ(io.out, "Дата\n");
    EXPECT_EQ(io.err, "Runtime error 106 at 0000:0010.\n");
  }
  FakePlatform raw("", Encoding::kCp866);
  {
    Console console(raw);
    console.write(cp("Дата"));
  }
  EXPECT_EQ(raw.out, "\x84\xA0\xE2\xA0");
}

TEST(Console, CtrlBreakIsNoticedAtTheNextConsoleOperation) {
  FakePlatform io("abc");
  Console console(io);
  io.break_pending = true;
  EXPECT_THROW(console.write("x"), BreakRequested);
  EXPECT_NO_THROW(console.write("x"));
  io.interrupt_at(1);
  EXPECT_EQ(console.read_char(), 'a');
  EXPECT_THROW(console.read_char(), BreakRequested);
}

class ScriptedLines final : public LineSource {
 public:
  explicit ScriptedLines(std::vector<InputLine> lines) : lines_(std::move(lines)) {}
  std::optional<InputLine> next_line() override {
    ++fetched;
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  int fetched = 0;

 private:
  std::vector<InputLine> lines_;
  std::size_t next_ = 0;
};

TEST(EntryReader, NumbersSkipBlanksAndEmptyLinesButNotTheRestOfTheLine) {
  ScriptedLines lines({{""}, {"  \t"}, {"15 мая  "}, {"next"}});
  EntryReader reader(lines);
  EXPECT_EQ(reader.next_token(), "15");
  EXPECT_EQ(reader.rest_of_line(), " мая  ");
  reader.discard_line();
  EXPECT_EQ(reader.whole_line(), "next");
}

TEST(EntryReader, SeveralNumbersOnOneLineOrSeveral) {
  ScriptedLines lines({{"250 50"}, {"2.5 7 8"}, {"after"}});
  EntryReader reader(lines);
  EXPECT_EQ(reader.next_token(), "250");
  EXPECT_EQ(reader.next_token(), "50");
  EXPECT_EQ(reader.next_token(), "2.5");
  reader.discard_line();  // the extra numbers go with the rest of the line
  EXPECT_EQ(reader.whole_line(), "after");
}

TEST(EntryReader, TextsKeepBlanksAndStopAt255Characters) {
  const std::string long_line(300, 'x');
  ScriptedLines lines({{"  lead"}, {""}, {long_line}, {"z"}});
  EntryReader reader(lines);
  EXPECT_EQ(reader.whole_line(), "  lead");
  EXPECT_EQ(reader.whole_line(), "");
  EXPECT_EQ(reader.whole_line(), std::string(255, 'x'));
  EXPECT_EQ(reader.whole_line(), "z");
}

TEST(EntryReader, TheEndOfTheInputIsNeverConsumed) {
  ScriptedLines lines({{"12"}, {"tail", true}});
  EntryReader reader(lines);
  EXPECT_EQ(reader.next_token(), "12");
  reader.discard_line();
  EXPECT_EQ(reader.whole_line(), "tail");  // a last line without its line end still counts
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reader.whole_line(), "");
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(lines.fetched, 2);  // nothing is read past the end
}

TEST(EntryReader, ANumberMeetingTheEndInsideALine) {
  ScriptedLines lines({{"   ", true}});
  EntryReader reader(lines);
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reader.whole_line(), "");
  EXPECT_EQ(lines.fetched, 1);
}

TEST(ConsoleLineSource, LinesFromTheConsole) {
  FakePlatform io("one\r\ntwo\nlast");
  Console console(io);
  ConsoleLineSource source(console);
  EXPECT_EQ(source.next_line()->text, "one");
  EXPECT_EQ(source.next_line()->text, "two");
  const auto last = source.next_line();
  EXPECT_EQ(last->text, "last");
  EXPECT_TRUE(last->ends_input);
  EXPECT_FALSE(source.next_line().has_value());
}

}  // namespace
}  // namespace textio
