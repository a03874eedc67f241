#include "keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"

namespace textio {
namespace {

// A key as its kind letter and, for characters and control keys, its byte:
// "c41" for 'A', "E" for Enter, "B" Backspace, "L" Left, "X" Esc, "k03" Ctrl-C,
// "i" an ignored key.
std::string key_name(const Key& key) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", key.byte);
  switch (key.kind) {
    case Key::kChar:
      return std::string("c") + hex;
    case Key::kControl:
      return std::string("k") + hex;
    case Key::kEnter:
      return "E";
    case Key::kBackspace:
      return "B";
    case Key::kLeft:
      return "L";
    case Key::kEsc:
      return "X";
    case Key::kIgnored:
      return "i";
    case Key::kEnd:
      break;
  }
  return "end";
}

// The keys of `typed`; reading stops at the end.
std::vector<std::string> keys_of(const std::string& typed, Encoding encoding = Encoding::kUtf8) {
  FakePlatform io(typed, encoding);
  Console console(io);
  KeyReader keys(console);
  std::vector<std::string> seen;
  for (Key key = keys.next(); key.kind != Key::kEnd; key = keys.next()) {
    seen.push_back(key_name(key));
  }
  return seen;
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

// What an editor ignores, and the bulk skip over it.
struct SkipRule {
  const char* name;
  bool (*ignored)(const Key& key);
  void (KeyReader::*skip)();
};

// The keys of `typed` that a rule does not ignore, read one by one, or with a
// bulk skip after each ignored key, as the editors do; `keys_read` counts every
// key read.

std::vector<std::string> kept_keys(const std::string& typed, Encoding encoding, std::size_t piece,
                                   const SkipRule& rule, bool skipping,
                                   std::size_t* keys_read = nullptr) {
  FakePlatform io(typed, encoding);
  io.read_in_pieces_of(piece);
  Console console(io);
  KeyReader keys(console);
  std::vector<std::string> kept;
  std::size_t read = 0;
  for (;;) {
    const Key key = keys.next();
    ++read;
    if (key.kind == Key::kEnd) break;
    if (rule.ignored(key)) {
      if (skipping) (keys.*rule.skip)();
      continue;
    }
    kept.push_back(key_name(key));
  }
  if (keys_read != nullptr) *keys_read = read;
  return kept;
}

const SkipRule kSkipRules[] = {
    {"every character", [](const Key& key) { return key.kind == Key::kChar; },
     &KeyReader::skip_char_keys},
    {"upper half", [](const Key& key) { return key.kind == Key::kChar && key.byte >= 0x80; },
     &KeyReader::skip_upper_half_chars},
};

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Every byte value at every place of a run of characters longer than two
// vector blocks, the input read whole or in pieces that cut characters: the
// keys that a rule keeps are the same with the bulk skip as one by one, and a
// long run of ignored characters costs few keys.
TEST(KeyReader, BulkSkipsKeepWhatTheOneKeyPathKeeps) {
  struct Run {
    const char* name;
    std::string text;
    Encoding encoding;
  };
  const Run runs[] = {
      {"Cyrillic letters", repeated("жЯаяёЁ", 4), Encoding::kUtf8},
      {"box drawing and signs", repeated("═ж\u00a0№·", 4), Encoding::kUtf8},
      {"ASCII", repeated("q", 40), Encoding::kUtf8},
      {"CP866", repeated("\x86\xef\xf0\xff", 10), Encoding::kCp866},
  };
  for (const SkipRule& rule : kSkipRules) {
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(rule.name) + ", " + run.name);
      for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{7}}) {
        for (int value = 0; value < 256; ++value) {
          for (std::size_t at = 0; at < run.text.size(); ++at) {
            // An ignored character first, then the run with the byte in it.
            std::string typed = run.encoding == Encoding::kCp866 ? "\x86" : "ж";
            typed += run.text;
            typed[typed.size() - run.text.size() + at] = static_cast<char>(value);
            typed += run.text + "\n";
            ASSERT_EQ(kept_keys(typed, run.encoding, piece, rule, true),
                      kept_keys(typed, run.encoding, piece, rule, false))
                << "byte " << value << " at " << at << ", pieces of " << piece;
          }
        }
      }
    }
  }
  for (const SkipRule& rule : kSkipRules) {
    SCOPED_TRACE(rule.name);
    const std::string typed = repeated("жЯ═ё", 20000) + "\x1b[Dz\n";
    std::size_t keys_read = 0;
    EXPECT_EQ(kept_keys(typed, Encoding::kUtf8, std::size_t{1} << 20, rule, true, &keys_read),
              kept_keys(typed, Encoding::kUtf8, std::size_t{1} << 20, rule, false));
    EXPECT_LT(keys_read, 10u);
  }
}

// Character keys and Enters taken at once are the keys the one-key path
// gives: every byte value at every place of a run of ASCII, Cyrillic, box
// drawing and signs, or CP866 bytes, the input read whole or in pieces that
// cut characters and CR LF, taken whole or a few at most.
TEST(KeyReader, CharKeysTakenAtOnceAreTheKeysOneByOne) {
  struct Run {
    const char* name;
    std::string text;
    Encoding encoding;
  };
  const Run runs[] = {
      {"ASCII", repeated("a Z~", 6), Encoding::kUtf8},
      {"Cyrillic and ASCII", repeated("жЯ ёЁq", 3), Encoding::kUtf8},
      {"box drawing and signs", repeated("═ №·", 3), Encoding::kUtf8},
      {"CP866", repeated("\x86\xef a\xff", 5), Encoding::kCp866},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < run.text.size(); ++at) {
        std::string typed = run.text;
        typed[at] = static_cast<char>(value);
        typed += "\n";
        const std::vector<std::string> one_by_one = keys_of(typed, run.encoding);
        for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{5}}) {
          for (const std::size_t most : {std::size_t{1000}, std::size_t{3}}) {
            FakePlatform io(typed, run.encoding);
            io.read_in_pieces_of(piece);
            Console console(io);
            KeyReader keys(console);
            std::vector<std::string> taken;
            for (Key key = keys.next(); key.kind != Key::kEnd; key = keys.next()) {
              taken.push_back(key_name(key));
              // Room for `most` and a guard byte that must stay as it is.
              std::string cp866(most + 1, '#');
              for (;;) {
                const std::size_t count = keys.take_char_keys(most, cp866.data());
                ASSERT_LE(count, most);
                ASSERT_EQ(cp866[most], '#');
                for (std::size_t i = 0; i < count; ++i) {
                  taken.push_back(key_name({Key::kChar, static_cast<unsigned char>(cp866[i])}));
                }
                if (count > 0) continue;
                if (!keys.take_enter()) break;
                taken.push_back("E");
              }
            }
            ASSERT_EQ(taken, one_by_one)
                << "byte " << value << " at " << at << ", pieces of " << piece;
          }
        }
      }
    }
  }
  // Nothing is taken while a character read after Esc waits.
  FakePlatform io("\x1bqrs");
  Console console(io);
  KeyReader keys(console);
  EXPECT_EQ(keys.next().kind, Key::kEsc);
  char cp866[10];
  EXPECT_EQ(keys.take_char_keys(10, cp866), 0u);
  EXPECT_EQ(keys.next().byte, 'q');
  ASSERT_EQ(keys.take_char_keys(10, cp866), 2u);
  EXPECT_EQ(std::string_view(cp866, 2), "rs");
}

}  // namespace
}  // namespace textio
