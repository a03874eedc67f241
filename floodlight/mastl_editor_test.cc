/*
 * Typed bytes run through an in-memory platform, a console and a key reader into read_entry, and
 * both the returned entry and the echo are compared. Where several entries are read, one reader
 * serves them all, so whatever a read leaves behind is the start of the next. The console is
 * flushed before io.out is examined.
 */
#include "mastl_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

namespace mastl {
namespace {

struct Case {
  const char* name;
  std::string typed;
  std::vector<std::string> entries;  // the entries read one after another
  std::string echo;
};

TEST(LineEditor, KeysAndEcho) {
  const std::string rub = "\b \b";
  // Some literals are split after a hex escape because such an escape takes in every hex digit
  // that follows: "\x7f3" would be one escape, not a DEL and a 3.
  const Case kCases[] = {
      {"plain entry", "100 200\n", {"100 200"}, "100 200"},
      {"empty entry", "\n", {""}, ""},
      {"backspace",
       "12\x7f"
       "3\n",
       {"13"},
       "12" + rub + "3"},
      {"backspace as BS", "12\b3\n", {"13"}, "12" + rub + "3"},
      {"left arrow", "12\x1b[D3\n", {"13"}, "12" + rub + "3"},
      {"deleting an empty entry", "\x7f\x1b[D1\n", {"1"}, "1"},
      {"esc after typing",
       "123\x1b"
       "45\n",
       {"45"},
       "123" + rub + rub + rub + "45"},
      {"esc on empty entry",
       "\x1b"
       "7\n",
       {"7"},
       "7"},
      {"other cursor keys", "1\x1b[A\x1b[C\x1bOP\x1b[3~2\n", {"12"}, "12"},
      {"control characters", "1\x01\x03\x04\x06\x13\t2\n", {"12"}, "12"},
      {"letters of code page 866",
       "1\xd0\xaf\xd1\x8f"
       "2\n",
       {"12"},
       "12"},
      {"tilde and blank", "~ !\n", {"~ !"}, "~ !"},
      {"CR LF is one Enter", "1\r\n2\r3\n", {"1", "2", "3"}, "123"},
      {"end of input ends the entry", "45", {"45", ""}, "45"},
      {"end of input after Esc", "45\x1b", {"", ""}, "45" + rub + rub},
      {"Ctrl-Z ends the input",
       "4\x1a"
       "5\n",
       {"4", ""},
       "4"},
  };
  for (const Case& c : kCases) {
    // Each case gets its own platform, so unread input and echo do not leak into the next one.
    textio::FakePlatform io(c.typed, textio::Encoding::kUtf8);
    textio::Console console(io);
    textio::KeyReader keys(console);
    for (const std::string& expected : c.entries) {
      EXPECT_EQ(read_entry(console, keys), expected) << c.name;
    }
    console.flush();
    EXPECT_EQ(io.out, c.echo) << c.name;
  }
}

TEST(LineEditor, TheEntryHoldsAtMost255Characters) {
  // The 254 ones and the 2 fill all 255 places; the 3 and the 4 are neither stored nor echoed.
  const std::string typed = std::string(254, '1') + "23" + "4\n";
  textio::FakePlatform io(typed, textio::Encoding::kUtf8);
  textio::Console console(io);
  textio::KeyReader keys(console);
  const std::string entry = read_entry(console, keys);
  EXPECT_EQ(entry, std::string(254, '1') + "2");
  console.flush();
  EXPECT_EQ(io.out, entry);
}

// A long line is scanned past once the entry is full; the keys after it, and
// a Backspace within it, still count.
TEST(LineEditor, ALongLineKeepsItsFirst255Characters) {
  // Of the x run 255 are kept. DEL leaves 254, the first y fills the free place, the other y are
  // skipped, and the Left arrow removes that y again, so 254 x remain.
  const std::string typed =
      std::string(300000, 'x') + "\x7f" + std::string(70000, 'y') + "\x1b[D\n" + "next\n";
  for (std::size_t piece : {std::size_t{65536}, std::size_t{1000}}) {
    textio::FakePlatform io(typed, textio::Encoding::kUtf8);
    io.read_in_pieces_of(piece);
    textio::Console console(io);
    textio::KeyReader keys(console);
    EXPECT_EQ(read_entry(console, keys), std::string(254, 'x'));
    EXPECT_EQ(read_entry(console, keys), "next");
    console.flush();
    EXPECT_EQ(io.out, std::string(255, 'x') + "\b \b" + "y" + "\b \b" + "next");
  }
}

// Characters other than ASCII are ignored, a long run of them in bulk; the
// keys within and after it still count.
TEST(LineEditor, ALongLineOfCyrillicIsIgnored) {
  std::string run;
  // Each letter is two bytes in UTF-8. With pieces of 999 bytes the first one ends in the middle
  // of a letter, because the letters start at even offsets.
  for (int i = 0; i < 150000; ++i) run += "\xd0\xb6\xd1\x91";
  // Outside the ignored runs the keys are 1, 2, DEL, 3, Left, 4, 5: the 2 and the 3 are removed
  // and 145 is left.
  const std::string typed = "12" + run + "\x7f" + run + "3" + run + "\x1b[D" + run + "45\n";
  for (std::size_t piece : {std::size_t{65536}, std::size_t{999}}) {
    textio::FakePlatform io(typed + "next\n", textio::Encoding::kUtf8);
    io.read_in_pieces_of(piece);
    textio::Console console(io);
    textio::KeyReader keys(console);
    EXPECT_EQ(read_entry(console, keys), "145");
    EXPECT_EQ(read_entry(console, keys), "next");
    console.flush();
    EXPECT_EQ(io.out, "12\b \b3\b \b45next");
  }
}

TEST(LineEditor, RoomFreedByBackspaceTakesCharactersAgain) {
  // The 9 meets a full entry and is ignored, DEL removes the last 1, and the 8 takes its place.
  const std::string typed = std::string(255, '1') +
                            "9\x7f"
                            "8\n";
  textio::FakePlatform io(typed, textio::Encoding::kUtf8);
  textio::Console console(io);
  textio::KeyReader keys(console);
  EXPECT_EQ(read_entry(console, keys), std::string(254, '1') + "8");
}

}  // namespace
}  // namespace mastl
