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

}  // namespace
