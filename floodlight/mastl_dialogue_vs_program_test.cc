// The dialogue of MASTL run in-process on the in-memory platform, against the
// real program on the same input.
#include <gtest/gtest.h>

#include "mastl_in_process.h"
#include "program_runner.h"

namespace mastl {
namespace {

TEST(MastlDialogue, InProcessRunGivesTheProgramsBytes) {
  // The second input finds no tilt and stops.
  for (const char* input : {kWorkedExample, "2\n100 200\n0\n"}) {
    textio::FakePlatform platform(input);
    run_in_process(platform);
    testing_support::TempDir dir;
    const auto program = testing_support::run_program(PROGRAM_PATH, input, dir);
    EXPECT_EQ(program.exit_code, 0);
    EXPECT_EQ(platform.out, program.out) << input;
    EXPECT_EQ(platform.err, program.err) << input;
    EXPECT_EQ(platform.files["MASTL2.DOC"], dir.read("MASTL2.DOC")) << input;
  }
}

}  // namespace
}  // namespace mastl
