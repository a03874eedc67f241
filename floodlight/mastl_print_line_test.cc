/*
 * A print line is driven on either device with its callbacks collecting the output in one string,
 * which is compared with the expected text. Most tests first use raw() to put the cursor at a
 * chosen column, because it makes no fit test, and then call the method under test. Screen and
 * listing are checked apart, since wrapping and moving to a new line belong to the screen alone.
 */
#include "mastl_print_line.h"

#include <gtest/gtest.h>

#include <string>

namespace mastl {
namespace {

// Both callbacks hold the address of this object and append to its text, so it must stay where it
// was built; a copy's line would still write into the original.
struct Printed {
  std::string text;
  PrintLine line;
  explicit Printed(PrintLine::Device device)
      : line(
            device, [this](const textio::ProgramText& piece) { text.append(piece.cp866()); },
            [this, device] {
              text.append(device == PrintLine::Device::kListing ? "\r\n" : "\n");
            }) {}
};

TEST(PrintLine, ZoneSeparatorsPadToTheNextMultipleOf14) {
  struct Case {
    int column;
    int blanks;
  };
  // A column already on a zone start, such as 14 or 56, gets 14 blanks and not 0. Column 100 is 2
  // past 98 and gets 12.
  const Case kCases[] = {{0, 14}, {1, 13}, {9, 5},   {13, 1}, {14, 14}, {20, 8},
                         {34, 8}, {55, 1}, {56, 14}, {69, 1}, {70, 14}, {100, 12}};
  for (const Case& c : kCases) {
    Printed listing(PrintLine::Device::kListing);
    listing.line.raw(std::string(static_cast<std::size_t>(c.column), 'x'));
    listing.line.zone();
    EXPECT_EQ(listing.text, std::string(static_cast<std::size_t>(c.column), 'x') +
                                std::string(static_cast<std::size_t>(c.blanks), ' '))
        << c.column;
    EXPECT_EQ(listing.line.column(), c.column + c.blanks);
  }
}

TEST(PrintLine, NumberEndingOnAZoneStartGetsAFullZone) {
  Printed listing(PrintLine::Device::kListing);
  listing.line.text("Width=xxx");  // nine characters, as "Ширина A="
  // The form " 100 " takes five columns, so with the nine before it the line stands at 14 and the
  // separator is a whole zone.
  listing.line.number(100);
  listing.line.zone();
  listing.line.text("B=");
  listing.line.number(200);
  listing.line.end();
  EXPECT_EQ(listing.text, "Width=xxx 100 " + std::string(14, ' ') + "B= 200 \r\n");
}

TEST(PrintLine, ScreenSeparatorBeforeTheLastZoneEndsTheLine) {
  struct Case {
    int column;
    std::string after;
  };
  const Case kCases[] = {
      {41, std::string(1, ' ')},  // to 42
      {55, std::string(1, ' ')},  // to 56: 56 + 14 stays within 80
      {56, "\n"},                 // the next zone would start at 70
      {60, "\n"},
      {69, "\n"},
  };
  for (const Case& c : kCases) {
    Printed screen(PrintLine::Device::kScreen);
    screen.line.raw(std::string(static_cast<std::size_t>(c.column), 'x'));
    screen.line.zone();
    EXPECT_EQ(screen.text, std::string(static_cast<std::size_t>(c.column), 'x') + c.after)
        << c.column;
  }
}

TEST(PrintLine, ScreenItemPassingColumn80StartsOnTheNextLine) {
  struct Case {
    int column;
    int length;
    bool moves;
  };
  // 70 + 10 fills the screen line exactly and stays, while 70 + 11 moves. The 85 characters at
  // column 0 have no better line to go to.
  const Case kCases[] = {
      {70, 10, false}, {70, 11, true}, {79, 1, false}, {79, 2, true}, {0, 85, false}};
  for (const Case& c : kCases) {
    Printed screen(PrintLine::Device::kScreen);
    const std::string before(static_cast<std::size_t>(c.column), 'x');
    const std::string item(static_cast<std::size_t>(c.length), 'y');
    screen.line.raw(before);
    screen.line.text(item);
    EXPECT_EQ(screen.text, before + (c.moves ? "\n" : "") + item) << c.column << " + " << c.length;
  }
  // A number item with its blanks: 0.1 takes 19 columns.
  for (const int column : {61, 62}) {
    Printed screen(PrintLine::Device::kScreen);
    screen.line.raw(std::string(static_cast<std::size_t>(column), 'x'));
    screen.line.number(0.1f);
    // The item ends at column 80 when it starts at 61, and would reach 81 from 62.
    EXPECT_EQ(screen.text.find('\n') != std::string::npos, column == 62) << column;
  }
  // The listing never moves an item.
  Printed listing(PrintLine::Device::kListing);
  // The same 79 + 2 columns make the item move on the screen.
  listing.line.raw(std::string(79, 'x'));
  listing.line.text("yy");
  EXPECT_EQ(listing.text, std::string(79, 'x') + "yy");
}

TEST(PrintLine, ListingLinesHaveNoWidthLimit) {
  Printed listing(PrintLine::Device::kListing);
  const std::string long_text(100, 'x');
  listing.line.text(long_text);
  listing.line.zone();
  listing.line.text("y");
  listing.line.end();
  // The zone after 100 columns starts at 112, hence 12 blanks.
  EXPECT_EQ(listing.text, long_text + std::string(12, ' ') + "y\r\n");
}

TEST(PrintLine, PromptsSkipTheFitTest) {
  Printed screen(PrintLine::Device::kScreen);
  screen.line.raw(std::string(75, 'x'));
  // The prompt's eight characters run to column 83, yet no line end is sent; the column wraps to 3
  // until end() sets it to 0.
  screen.line.raw("prompt? ");
  EXPECT_EQ(screen.text, std::string(75, 'x') + "prompt? ");
  screen.line.end();
  EXPECT_EQ(screen.line.column(), 0);
}

}  // namespace
}  // namespace mastl
