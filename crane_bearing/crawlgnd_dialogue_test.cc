// The dialogue of CRAWLGND run in-process on the in-memory platform, against
// the real program on the same input.
#include "crawlgnd_dialogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fake_platform.h"
#include "program_runner.h"
#include "run_error.h"

namespace {

const std::string kWorkedExample =
    "Иванов\nИван\nРоссия\n15 мая\n12\ncrane1\nРДК-25\n4 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1\n\n";

// The dialogue in-process; the code a stop would exit with, 0 at the normal end.
int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  try {
    crawlgnd::run(console);
  } catch (const textio::RunError& error) {
    return error.code;
  } catch (const textio::BreakRequested&) {
    return 255;
  }
  return 0;
}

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

TEST(CrawlgndDialogue, ListingFailuresStopWithTheirNumbers) {
  struct Case {
    textio::FileError error;
    bool on_create;
    int code;
  };
  const Case kCases[] = {
      {textio::FileError::kPathNotFound, true, 3},
      {textio::FileError::kAccessDenied, true, 5},
      {textio::FileError::kDiskFull, false, 101},
      {textio::FileError::kWriteProtected, false, 150},
  };
  for (const Case& c : kCases) {
    textio::FakePlatform platform(kWorkedExample);
    if (c.on_create) {
      platform.fail_create("crane1.dat", c.error);
    } else {
      platform.fail_writes("crane1.dat", 10, c.error);
    }
    EXPECT_EQ(run_in_process(platform), c.code);
    EXPECT_EQ(platform.files["crane1.dat"].size(), c.on_create ? 0u : 10u);
  }
}

TEST(CrawlgndDialogue, CtrlBreakAtAPromptEndsTheRun) {
  textio::FakePlatform platform(kWorkedExample);
  platform.interrupt_at(kWorkedExample.find("РДК"));
  EXPECT_EQ(run_in_process(platform), 255);
  EXPECT_EQ(platform.err, "");
}

// A typed name holding a NUL would be cut short there by the host and name
// another file: it is refused with run-time error 5, and no file is created
// or touched.
TEST(CrawlgndDialogue, ATypedNameHoldingANulIsRefused) {
  std::string input = kWorkedExample;
  input.replace(input.find("crane1"), 6, std::string("notes.txt\0", 10));
  textio::FakePlatform platform(input);
  platform.files["notes.txt"] = "kept";
  EXPECT_EQ(run_in_process(platform), 5);
  EXPECT_EQ(platform.files.size(), 1u);
  EXPECT_EQ(platform.files["notes.txt"], "kept");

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
