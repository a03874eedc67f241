// The dialogue of CRAWLGND run in-process on the in-memory platform.
#include <gtest/gtest.h>

#include <string>

#include "crawlgnd_in_process.h"

namespace {

using crawlgnd::kWorkedExample;
using crawlgnd::run_in_process;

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
}

}  // namespace
