// The dialogue run in-process on the in-memory platform, against the real
// program on the same input.
#include <gtest/gtest.h>

#include "program_runner.h"
#include "slabfire_in_process.h"

namespace {

using slabfire::kWorkedExample;
using slabfire::run_in_process;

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

}  // namespace
