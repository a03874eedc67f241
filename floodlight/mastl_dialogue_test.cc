// The dialogue of MASTL run in-process on the in-memory platform, against the
// real program on the same input.
#include "mastl_dialogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fake_platform.h"
#include "program_runner.h"
#include "run_error.h"

namespace mastl {
namespace {

const char kWorkedExample[] = "2\n100 200\n20\n";

// The dialogue in-process; the error it stops with, if any.
std::optional<textio::RunError> run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  try {
    run(console);
  } catch (const textio::RunError& error) {
    console.error_line(error_line(error));
    return error;
  }
  return std::nullopt;
}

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

TEST(MastlDialogue, ListingFailuresNameTheLineBeingWritten) {
  textio::FakePlatform platform(kWorkedExample);
  // The first heading line is 57 characters and CR LF: the second one fails.
  platform.fail_writes("MASTL2.DOC", 60, textio::FileError::kDiskFull);
  const auto error = run_in_process(platform);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 61);
  EXPECT_EQ(error->where, 1002);

  textio::FakePlatform refused(kWorkedExample);
  refused.fail_create("MASTL2.DOC", textio::FileError::kPathNotFound);
  const auto refusal = run_in_process(refused);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->code, 76);
  EXPECT_EQ(refusal->where, 1000);
}

}  // namespace
}  // namespace mastl
