// The dialogue of CRAWLGND run in-process on the in-memory platform, against
// the real program on the same input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crawlgnd_in_process.h"
#include "program_runner.h"

namespace {

using crawlgnd::kWorkedExample;
using crawlgnd::run_in_process;

TEST(CrawlgndDialogue, InProcessRunGivesTheProgramsBytes) {
  for (const std::string qk : {"4", "5"}) {
    std::string input = kWorkedExample;
    input.replace(input.find("4 1 0.5"), 1, qk);
    textio::FakePlatform platform(input);
    EXPECT_EQ(run_in_process(platform), 0);
    testing_support::TempDir dir;
    const auto program = testing_support::run_program(PROGRAM_PATH, input, dir);
    EXPECT_EQ(program.exit_code, 0);
    EXPECT_EQ(platform.out, program.out) << qk;
    EXPECT_EQ(platform.err, program.err) << qk;
    EXPECT_EQ(platform.files["crane1.dat"], dir.read("crane1.dat")) << qk;
  }
}

// The program refuses a typed name holding a NUL as the in-process run does:
// run-time error 5, and no file is created or touched.
TEST(CrawlgndDialogue, TheProgramRefusesATypedNameHoldingANul) {
  std::string input = kWorkedExample;
  input.replace(input.find("crane1"), 6, std::string("notes.txt\0", 10));
  testing_support::TempDir dir;
  dir.write("notes.txt", "kept");
  const auto program = testing_support::run_program(PROGRAM_PATH, input, dir);
  EXPECT_EQ(program.exit_code, 5);
  EXPECT_EQ(dir.read("notes.txt"), "kept");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
