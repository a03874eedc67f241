// The dialogue run in-process on the in-memory platform: on a console that
// speaks code page 866, as a terminal with an IBM866 locale does, and against
// the real program on the same input.
#include "slabfire_dialogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cp866.h"
#include "platform/fake_platform.h"
#include "program_runner.h"
#include "run_error.h"

namespace {

using textio::cp;

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const char kWorkedExample[] =
    "Иванов\nПётр\nРоссия\n12\n15 мая\n\nslab1\n2\n0.75\n3 2400\n0.62 0.5\n1.20 -3.5e-4\n"
    "0.71 8.4e-4\n390 2.1\n500\n1\n4 0.012\n0.02\n0.2\n\n1\n\n";

// The dialogue run in-process on `platform`; gives the code of a run-time
// error, 0 at the normal end.
int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  try {
    slabfire::run(console);
  } catch (const textio::RunError& error) {
    return error.code;
  }
  return 0;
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

TEST(SlabDialogue, InProcessRunGivesTheProgramsBytes) {
  textio::FakePlatform platform(kWorkedExample);
  EXPECT_EQ(run_in_process(platform), 0);
  testing_support::TempDir dir;
  const auto program = testing_support::run_program(PROGRAM_PATH, kWorkedExample, dir);
  EXPECT_EQ(program.exit_code, 0);
  EXPECT_EQ(platform.out, program.out);
  EXPECT_EQ(platform.err, program.err);
  EXPECT_EQ(platform.files["slab1.dat"], dir.read("slab1.dat"));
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
