// The dialogue of MASTL run in-process on the in-memory platform.
#include <gtest/gtest.h>

#include "mastl_in_process.h"

namespace mastl {
namespace {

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
