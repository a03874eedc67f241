// The dialogue of MASTL run in-process on the in-memory platform.
#include <gtest/gtest.h>

#include "mastl_in_process.h"

namespace mastl {
namespace {

TEST(MastlDialogue, ListingFailuresNameTheLineBeingWritten) {
  textio::FakePlatform platform(kWorkedExample);
  // The first heading line is 57 characters and CR LF: the second one fails.
  platform.fail_writes("MASTL2.DOC", 60, textio::FileError::kDiskFull);
  EXPECT_EQ(run_in_process(platform), 0);
  EXPECT_EQ(platform.err, "Error 61  at pgm-ctr: 1002 \n");

  textio::FakePlatform refused(kWorkedExample);
  refused.fail_create("MASTL2.DOC", textio::FileError::kPathNotFound);
  EXPECT_EQ(run_in_process(refused), 0);
  EXPECT_EQ(refused.err, "Error 76  at pgm-ctr: 1000 \n");
}

}  // namespace
}  // namespace mastl
