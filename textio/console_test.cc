#include "console.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_platform.h"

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
  // A program text comes in its form for the screen's encoding.
  using namespace textio::literals;
  for (const Encoding encoding : {Encoding::kUtf8, Encoding::kCp866}) {
    FakePlatform screen("", encoding);
    {
      Console console(screen);
      console.write("Дата: "_cp866);
      console.write_line("═"_cp866);
    }
    EXPECT_EQ(screen.out, encoding == Encoding::kUtf8 ? "Дата: ═\n" : "\x84\xA0\xE2\xA0: \xCD\n");
  }
}

// Input and output may carry different encodings (a Windows console on one
// stream, a redirected file on the other): each is converted by its own.
TEST(Console, InputAndOutputEncodingsApartFromEachOther) {
  struct Case {
    Encoding output;
    Encoding input;
    std::string typed;
    std::string shown;
  };
  const Case kCases[] = {
      {Encoding::kUtf8, Encoding::kCp866, "\x86", "Ж"},
      {Encoding::kCp866, Encoding::kUtf8, "Ж", "\x86"},
  };
  for (const Case& c : kCases) {
    FakePlatform io(c.typed, c.output);
    io.type_in(c.input);
    {
      Console console(io);
      const int typed = console.read_char();
      EXPECT_EQ(typed, 0x86);
      const char byte = static_cast<char>(typed);
      console.write(std::string_view(&byte, 1));
    }
    EXPECT_EQ(io.out, c.shown);
  }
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

}  // namespace
}  // namespace textio
