#include "byte_scan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cp866.h"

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
      {"character keys end", find_char_keys_end, [](unsigned char c) { return c < 32 || c == 127; },
       'q'},
      {"upper half end", find_upper_half_end, [](unsigned char c) { return c < 128; }, '\x86'},
      {"not a blank", [](std::string_view b) { return find_first_not_of(b, " \t\r"); },
       [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; }, '\t'},
      {"line feed", find_line_feed, [](unsigned char c) { return c == '\n'; }, 'x'},
      {"free-form run end", find_free_form_run_end,
       [](unsigned char c) { return c <= 32 || c >= 128 || c == ',' || c == '/'; }, '5'},
      {"non-digit", find_non_digit, [](unsigned char c) { return c < '0' || c > '9'; }, '0'},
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

// The run of whole UTF-8 characters that read as CP866 bytes 0x80 and above,
// as the decoder reads them: every byte value at every place of a run of such
// characters (Cyrillic letters, which go sixteen bytes a step, and others),
// and every second byte after each lead byte that starts one.
TEST(ByteScan, Utf8UpperHalfRunEndsWhereTheDecoderSaysSo) {
  // The decoder's answer: the bytes up to the first character that is cut
  // short, malformed or below 0x80.
  const auto decoded_run = [](std::string_view bytes) {
    Utf8Decoder decoder;
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      unsigned char c;
      bool refeed;
      if (!decoder.feed(static_cast<unsigned char>(bytes[i]), c, refeed)) continue;
      if (refeed || c < 0x80) break;
      run = i + 1;
    }
    return run;
  };
  const std::string letters = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  const std::string runs[] = {letters, "жЯ═ж\u00a0№·юё√░▀Ўє", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"};
  EXPECT_EQ(find_utf8_upper_half_end(std::string_view()), 0u);
  for (const std::string& run : runs) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t at = 0; at < run.size(); ++at) {
        std::string bytes = run;
        bytes[at] = static_cast<char>(value);
        ASSERT_EQ(find_utf8_upper_half_end(bytes), decoded_run(bytes))
            << run << ": byte " << value << " at " << at;
        // Cut short at every length.
        const std::string_view cut = std::string_view(bytes).substr(0, at);
        ASSERT_EQ(find_utf8_upper_half_end(cut), decoded_run(cut)) << run << ": " << at;
      }
    }
  }
  for (int lead = 0xC0; lead < 0xF0; ++lead) {
    for (int second = 0; second < 256; ++second) {
      for (const std::string& third : {std::string(), std::string("\x80"), std::string("\xbf")}) {
        std::string bytes = letters.substr(0, 20);
        bytes += static_cast<char>(lead);
        bytes += static_cast<char>(second);
        bytes += third + letters.substr(0, 20);
        ASSERT_EQ(find_utf8_upper_half_end(bytes), decoded_run(bytes))
            << "lead " << lead << ", second byte " << second;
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
