// The run of SOLE1 in-process on the in-memory platform, against the real
// program on the same task and keyboard.
#include <gtest/gtest.h>

#include "program_runner.h"
#include "sole1_in_process.h"

namespace sole1 {
namespace {

TEST(Sole1Run, InProcessRunGivesTheProgramsBytes) {
  textio::FakePlatform platform(kKeyboard);
  platform.files["SOLE1.DAN"] = kTask;
  EXPECT_EQ(run_in_process(platform), 0);
  testing_support::TempDir dir;
  dir.write("SOLE1.DAN", kTask);
  const auto program = testing_support::run_program(PROGRAM_PATH, kKeyboard, dir);
  EXPECT_EQ(program.exit_code, 0);
  EXPECT_EQ(platform.out, program.out);
  EXPECT_EQ(platform.err, program.err);
  EXPECT_EQ(platform.files["SOLE1.REZ"], dir.read("SOLE1.REZ"));
}

}  // namespace
}  // namespace sole1
