// The dialogue run in-process on the in-memory platform, on a console that
// speaks code page 866, as a terminal with an IBM866 locale does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cp866.h"
#include "slabfire_in_process.h"

namespace {

using slabfire::kWorkedExample;
using slabfire::run_in_process;
using textio::cp;

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SlabDialogue, Cp866ConsoleRunsTheWorkedExample) {
  textio::FakePlatform platform(cp(kWorkedExample), textio::Encoding::kCp866);
  EXPECT_EQ(run_in_process(platform), 0);
  EXPECT_EQ(platform.out, cp(read_fixture("worked_example_screen.txt")));
  std::string expected_listing;
  std::istringstream lines(read_fixture("worked_example_listing.txt"));
  for (std::string line; std::getline(lines, line);) expected_listing += cp(line) + "\r\n";
  EXPECT_EQ(platform.files["slab1.dat"], expected_listing);
}

TEST(SlabDialogue, Cp866FileNameNamesTheFileAsTyped) {
  std::string input = kWorkedExample;
  input.replace(input.find("slab1"), 5, "плита");
  textio::FakePlatform platform(cp(input), textio::Encoding::kCp866);
  EXPECT_EQ(run_in_process(platform), 0);
  EXPECT_EQ(platform.files.count(cp("плита.dat")), 1u);
}

TEST(SlabDialogue, AFullDiskStopsWithTheLinesWrittenBefore) {
  textio::FakePlatform platform(kWorkedExample);
  platform.fail_writes("slab1.dat", 100, textio::FileError::kDiskFull);
  EXPECT_EQ(run_in_process(platform), 101);
  const std::string& listing = platform.files["slab1.dat"];
  EXPECT_EQ(listing.size(), 100u);
}

TEST(SlabDialogue, EachStopNamesItsStep) {
  // The worked example with one answer changed: the line of the answer and the
  // stop it gives.
  struct Case {
    int line;
    const char* answer;
    const char* error;
  };
  const Case kCases[] = {
      {3, "12а", "Runtime error 106 at 0000:0101.\n"},         // the group
      {7, "x", "Runtime error 106 at 0000:0201.\n"},           // the fire rating
      {9, "-100 2400", "Runtime error 200 at 0000:0205.\n"},   // the dry density
      {10, "1e40 0.5", "Runtime error 205 at 0000:0206.\n"},   // k_bet
      {11, "1e38 1e38", "Runtime error 205 at 0000:0301.\n"},  // the conductivity
      {14, "10", "Runtime error 207 at 0000:0305.\n"},         // the denominator
      {20, "1e38", "Runtime error 205 at 0000:0308.\n"},       // the margin
  };
  for (const Case& c : kCases) {
    std::istringstream lines(kWorkedExample);
    std::string input;
    int index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
      input += (index == c.line ? std::string(c.answer) : line) + "\n";
    }
    textio::FakePlatform platform(input);
    run_in_process(platform);
    EXPECT_EQ(platform.err, c.error) << c.answer;
  }
}

}  // namespace
