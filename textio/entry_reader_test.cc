/*
 * Checks that the reader gives the same entries whether its characters come from finished lines or
 * from a fake console. Typed turns one list of lines into either source, and the parameterized
 * tests run on its three kinds with the same expectations. The last two tests build their sources
 * by hand: one counts the fetches from a line source, the other sends very long lines through a
 * UTF-8 console.
 */
#include "entry_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fake_platform.h"
#include "number_token.h"

namespace textio {
namespace {

// Finished lines as a line editor hands them over.
class ScriptedLines final : public LineSource {
 public:
  explicit ScriptedLines(std::vector<InputLine> lines) : lines_(std::move(lines)) {}
  std::optional<InputLine> next_line() override {
    // Counts the calls that find no line too, so a needless request past the end shows.
    ++fetched;
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  int fetched = 0;

 private:
  std::vector<InputLine> lines_;
  std::size_t next_ = 0;
};

// The same typed lines, given either by a line editor or by the console
// (redirected input, read in pieces of a few bytes or in whole blocks).
class Typed {
 public:
  enum Kind { kEditorLines, kConsoleInPieces, kConsoleBlocks };

  Typed(Kind kind, const std::vector<InputLine>& lines) {
    if (kind == kEditorLines) {
      lines_ = std::make_unique<ScriptedLines>(lines);
      chars_ = std::make_unique<LineChars>(*lines_);
    } else {
      std::string bytes;
      for (const InputLine& line : lines) {
        bytes += line.text;
        // Only the last line may have ends_input set: without CR LF its text would run into the
        // next one.
        if (!line.ends_input) bytes += "\r\n";
      }
      platform_ = std::make_unique<FakePlatform>(bytes, Encoding::kCp866);
      // Pieces of 3 can part a line end: "first" arrives as "fir", "st" with the CR, then the LF
      // with "se" of "second".
      if (kind == kConsoleInPieces) platform_->read_in_pieces_of(3);
      console_ = std::make_unique<Console>(*platform_);
      chars_ = std::make_unique<ConsoleChars>(*console_);
    }
    reader = std::make_unique<EntryReader>(*chars_);
  }

  std::unique_ptr<EntryReader> reader;

 private:
  std::unique_ptr<ScriptedLines> lines_;
  std::unique_ptr<FakePlatform> platform_;
  std::unique_ptr<Console> console_;
  // Declared after the objects it refers to, so it is destroyed before them.
  std::unique_ptr<TypedChars> chars_;
};

// The value of a token: the reader gives a short equivalent text, not the
// token as typed.
std::optional<double> value_of(const std::optional<std::string>& token) {
  // A missing token stays nullopt, which equals no number, so an expected value fails the test
  // instead of reading an empty optional.
  if (!token) return std::nullopt;
  return real_token_as_double(*token);
}

class EntryReaderTest : public testing::TestWithParam<Typed::Kind> {};

INSTANTIATE_TEST_SUITE_P(Sources, EntryReaderTest,
                         testing::Values(Typed::kEditorLines, Typed::kConsoleInPieces,
                                         Typed::kConsoleBlocks));

TEST_P(EntryReaderTest, NumbersSkipBlanksAndEmptyLinesButNotTheRestOfTheLine) {
  Typed typed(GetParam(), {{""}, {"  \t"}, {"15 \xAC\xA0\xEF  "}, {"next"}});
  EntryReader& reader = *typed.reader;
  EXPECT_EQ(value_of(reader.next_token()), 15);
  // The blank that ended the token was left unread, so it opens the text.
  EXPECT_EQ(reader.rest_of_line(), " \xAC\xA0\xEF  ");
  reader.discard_line();
  EXPECT_EQ(reader.whole_line(), "next");
}

TEST_P(EntryReaderTest, SeveralNumbersOnOneLineOrSeveral) {
  Typed typed(GetParam(), {{"250 50"}, {"2.5 7 8"}, {"after"}});
  EntryReader& reader = *typed.reader;
  EXPECT_EQ(value_of(reader.next_token()), 250);
  EXPECT_EQ(value_of(reader.next_token()), 50);
  // The line end after 50 counts as a blank, so the token comes from the second line and
  // discard_line then drops only " 7 8".
  EXPECT_EQ(value_of(reader.next_token()), 2.5);
  reader.discard_line();  // the extra numbers go with the rest of the line
  EXPECT_EQ(reader.whole_line(), "after");
}

TEST_P(EntryReaderTest, TextsKeepBlanksAndStopAt255Characters) {
  const std::string long_line(300, 'x');
  Typed typed(GetParam(), {{"  lead"}, {""}, {long_line}, {"z"}});
  EntryReader& reader = *typed.reader;
  EXPECT_EQ(reader.whole_line(), "  lead");
  EXPECT_EQ(reader.whole_line(), "");
  // The 45 characters over the limit are dropped with the line, so the next entry starts at "z".
  EXPECT_EQ(reader.whole_line(), std::string(255, 'x'));
  EXPECT_EQ(reader.whole_line(), "z");
}

TEST_P(EntryReaderTest, TheEndOfTheInputIsNeverConsumed) {
  Typed typed(GetParam(), {{"12"}, {"tail", true}});
  EntryReader& reader = *typed.reader;
  EXPECT_EQ(value_of(reader.next_token()), 12);
  reader.discard_line();
  EXPECT_EQ(reader.whole_line(), "tail");  // a last line without its line end still counts
  EXPECT_EQ(reader.next_token(), std::nullopt);
  // At the end rest_of_line still marks a line as current, but discard_line finds kEnd there and
  // takes nothing, so the next call meets the end again.
  EXPECT_EQ(reader.whole_line(), "");
  EXPECT_EQ(reader.next_token(), std::nullopt);
}

TEST_P(EntryReaderTest, ANumberMeetingTheEndInsideALine) {
  // The blanks are taken one after another until the end shows; no token has begun by then, so the
  // result is nullopt and not an empty text.
  Typed typed(GetParam(), {{"   ", true}});
  EntryReader& reader = *typed.reader;
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reader.whole_line(), "");
}

TEST_P(EntryReaderTest, DiscardingWithNoLineCurrentDropsNothing) {
  Typed typed(GetParam(), {{"first"}, {"second"}});
  EntryReader& reader = *typed.reader;
  reader.discard_line();
  EXPECT_EQ(reader.whole_line(), "first");
  // whole_line has already discarded its line and cleared the flag, so this second call must leave
  // "second" alone.
  reader.discard_line();
  EXPECT_EQ(reader.whole_line(), "second");
}

TEST(EntryReader, AnEditorLineIsFetchedOnlyWhenItsFirstCharacterIsNeeded) {
  ScriptedLines lines({{"12"}, {"tail", true}});
  LineChars chars(lines);
  EntryReader reader(chars);
  EXPECT_EQ(value_of(reader.next_token()), 12);
  reader.discard_line();
  // Taking the line end only marks the line as finished; the next peek fetches "tail".
  EXPECT_EQ(lines.fetched, 1);
  EXPECT_EQ(reader.whole_line(), "tail");
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reader.whole_line(), "");
  EXPECT_EQ(lines.fetched, 2);  // nothing is read past the end
}

// Long lines at the console go through the block scans: across block ends, with
// CR LF split between reads, and with UTF-8 characters among the dropped bytes.
TEST(EntryReader, LongConsoleLinesReadAsTheirShortParts) {
  const std::string digits = "3" + std::string(200000, '0');
  const std::string letters(300000, 'q');
  const std::string cyrillic_letters = [] {
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "ж";
    return text;
  }();
  const std::string input = "  \t\r\n" + digits + "\r\n" + letters + "\r\n" + "1.5 " + letters +
                            cyrillic_letters + "\r\n" + cyrillic_letters + letters + "\r\nlast";
  for (std::size_t piece : {std::size_t{65536}, std::size_t{4093}, std::size_t{1}}) {
    SCOPED_TRACE(piece);
    FakePlatform io(input, Encoding::kUtf8);
    io.read_in_pieces_of(piece);
    Console console(io);
    ConsoleChars chars(console);
    EntryReader reader(chars);
    const auto token = reader.next_token();
    ASSERT_TRUE(token.has_value());
    EXPECT_LT(token->size(), NumberTokenBuilder::kKeptDigits + 40);
    // The short text must convert to the same value as all 200001 digits, 3 * 10^200000.
    EXPECT_EQ(real_token_as_double(*token), real_token_as_double(digits));
    reader.discard_line();
    EXPECT_EQ(reader.whole_line(), std::string(255, 'q'));
    EXPECT_EQ(value_of(reader.next_token()), 1.5);
    // The letters after "1.5 " hold no blank, so they form one token up to the line end, and
    // discard_line has just that line end left to drop.
    const auto invalid = reader.next_token();
    ASSERT_TRUE(invalid.has_value());
    EXPECT_FALSE(is_real_token(*invalid));
    reader.discard_line();
    std::string expected_start;
    // The limit counts characters, not input bytes: these 255 take 510 bytes in UTF-8.
    for (int i = 0; i < 255; ++i) expected_start += '\xA6';  // ж in CP866
    EXPECT_EQ(reader.whole_line(), expected_start);
    EXPECT_EQ(reader.whole_line(), "last");
  }
}

}  // namespace
}  // namespace textio
