#include "byte_scan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace textio {
namespace {

// Every byte value, at every place of a run longer than two vector blocks, in a
// run of a byte the scan passes: the scan stops there exactly when the rule
// says so.
TEST(ByteScan, EachScanStopsAtTheBytesOfItsRule) {
  struct Scan {
    const char* name;
    std::function<std::size_t(std::string_view)> find;
    std::function<bool(unsigned char)> stops;
    char passed;
  };
  const Scan scans[] = {
      {"line end", find_line_end,
       [](unsigned char c) { return c == '\n' || c == '\r' || c == 0x1A; }, 'x'},
      {"token run end", find_token_run_end, [](unsigned char c) { return c <= 32 || c >= 128; },
       '7'},
      {"token start", find_token_start, [](unsigned char c) { return c > 32 || c == 0x1A; }, ' '},
      {"plain keys end", find_plain_keys_end, [](unsigned char c) { return c < 32 || c >= 127; },
       'q'},
      {"not a blank", [](std::string_view b) { return find_first_not_of(b, " \t\r"); },
       [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; }, '\t'},
      {"line feed", find_line_feed, [](unsigned char c) { return c == '\n'; }, 'x'},
  };
  for (const Scan& scan : scans) {
    SCOPED_TRACE(scan.name);
    EXPECT_EQ(scan.find(std::string_view()), 0u);
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < 40; ++at) {
        std::string run(40, scan.passed);
        run[at] = static_cast<char>(value);
        const std::size_t expected = scan.stops(static_cast<unsigned char>(value)) ? at : 40;
        ASSERT_EQ(scan.find(run), expected) << "byte " << value << " at " << at;
      }
    }
  }
}

// Blank text of every length up to a few hundred bytes, across the 64-byte
// steps, with LFs among the blanks: the scan stops at the first other byte and
// counts the LFs before it.
TEST(ByteScan, BlankTextCountsItsLineFeeds) {
  const std::string pattern = " \n\t\r\n\n  \n\r\r\t";
  for (std::size_t length = 0; length < 400; ++length) {
    std::string text;
    std::size_t line_feeds = 0;
    for (std::size_t i = 0; i < length; ++i) {
      text += pattern[(i * 7 + length) % pattern.size()];
      line_feeds += text.back() == '\n';
    }
    for (const std::string& tail : {std::string(), std::string("x\n\n"), std::string("\x80")}) {
      std::size_t counted = 5;
      ASSERT_EQ(skip_blank_text(text + tail, counted), length) << length;
      ASSERT_EQ(counted, 5 + line_feeds) << length;
    }
  }
  // More than a byte counter holds between two emptyings.
  const std::string lines(70000, '\n');
  std::size_t counted = 0;
  EXPECT_EQ(skip_blank_text(lines + "7", counted), lines.size());
  EXPECT_EQ(counted, lines.size());
}

}  // namespace
}  // namespace textio
