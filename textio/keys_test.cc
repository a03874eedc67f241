#include "keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace textio {
namespace {

// The keys of `typed`, each as its kind letter and, for characters and control
// keys, its byte: "c41" for 'A', "E" for Enter, "B" Backspace, "L" Left,
// "X" Esc, "k03" Ctrl-C, "i" an ignored key; reading stops at the end.
std::vector<std::string> keys_of(const std::string& typed, Encoding encoding = Encoding::kUtf8) {
  FakePlatform io(typed, encoding);
  Console console(io);
  KeyReader keys(console);
  std::vector<std::string> seen;
  for (;;) {
    const Key key = keys.next();
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", key.byte);
    switch (key.kind) {
      case Key::kChar:
        seen.push_back(std::string("c") + hex);
        break;
      case Key::kControl:
        seen.push_back(std::string("k") + hex);
        break;
      case Key::kEnter:
        seen.push_back("E");
        break;
      case Key::kBackspace:
        seen.push_back("B");
        break;
      case Key::kLeft:
        seen.push_back("L");
        break;
      case Key::kEsc:
        seen.push_back("X");
        break;
      case Key::kIgnored:
        seen.push_back("i");
        break;
      case Key::kEnd:
        return seen;
    }
  }
}

TEST(KeyReader, KeysFromConsoleCharacters) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"characters and line ends", "a\r\nb\rc\n", {"c61", "E", "c62", "E", "c63", "E"}},
      {"both backspaces", "\x08\x7f", {"B", "B"}},
      {"control keys", "\x01\x03\x1a", {"k01", "k03"}},
      {"left arrow", "\x1b[D", {"L"}},
      {"other cursor and function keys", "\x1b[A\x1b[1;5D\x1bOP\x1b[15~", {"i", "i", "i", "i"}},
      {"Esc before a character", "\x1bq", {"X", "c71"}},
      {"Esc before Esc", "\x1b\x1b[D", {"X", "L"}},
      {"Esc at the end", "\x1b", {"X"}},
      {"a sequence cut by the end", "\x1b[1", {"i"}},
      {"Cyrillic from a UTF-8 terminal", "Жё", {"c86", "cf1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.typed), c.keys) << c.name;
  EXPECT_EQ(keys_of("\x86\x1b[D", Encoding::kCp866), (std::vector<std::string>{"c86", "L"}));
}

TEST(KeyReader, SkippingPlainKeysStopsAtTheFirstOtherKey) {
  FakePlatform io("abc" + std::string(50000, 'x') + "\xd0\x96\x1b[Dz");
  Console console(io);
  KeyReader keys(console);
  EXPECT_EQ(keys.next().byte, 'a');
  keys.skip_plain_keys();
  const Key cyrillic = keys.next();
  EXPECT_EQ(cyrillic.kind, Key::kChar);
  EXPECT_EQ(cyrillic.byte, 0x86);
  keys.skip_plain_keys();  // nothing plain follows
  EXPECT_EQ(keys.next().kind, Key::kLeft);
  EXPECT_EQ(keys.next().byte, 'z');
}

}  // namespace
}  // namespace textio
