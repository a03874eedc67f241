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

// Each listing line, printed item by item, reaches the file in one write.
TEST(MastlDialogue, EachListingLineIsOneWrite) {
  textio::FakePlatform platform(kWorkedExample);
  run_in_process(platform);
  ASSERT_EQ(platform.err, "");
  const std::string& listing = platform.files["MASTL2.DOC"];
  ASSERT_EQ(listing.size() - listing.rfind("\r\n"), 2u);  // it ends with a line end
  int lines = 0;
  for (std::size_t at = listing.find("\r\n"); at != std::string::npos;
       at = listing.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(platform.file_writes["MASTL2.DOC"], lines);
}

}  // namespace
}  // namespace mastl
